/*
 * Makes links in a text edit react to a click. OpenLinksOnClick puts an event filter on the edit's
 * viewport; the filter turns the release point into a text block and a position in it, and LinkAt
 * finds the link there.
 */
#include "LinkClicks.h"

#include <ShellOpen.h>

#include <QMouseEvent>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextEdit>

namespace {

// Opens the link under a left click on the edit's viewport.
class LinkClickWatch : public QObject
{
public:
    explicit LinkClickWatch(QTextEdit& edit) : QObject(&edit), m_edit(edit) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A release that ends a drag over text leaves a selection, and then no link opens.
        if (mouse->button() != Qt::LeftButton || m_edit.textCursor().hasSelection())
            return false;
        const QTextCursor at = m_edit.cursorForPosition(mouse->position().toPoint());
        const QString link = LinkAt(at.block().text(), at.positionInBlock());
        if (!link.isEmpty())
            OpenWebLink(link.toLatin1());
        // False lets the edit handle the release as well.
        return false;
    }

private:
    QTextEdit& m_edit;
};

} // namespace

QString LinkAt(const QString& text, int position)
{
    static const QRegularExpression link(QStringLiteral(R"((?:\b[A-Za-z][A-Za-z0-9+.-]*://|\bmailto:)\S+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (QRegularExpressionMatchIterator it = link.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (position >= match.capturedStart() && position < match.capturedEnd())
            return match.captured();
    }
    return {};
}

void OpenLinksOnClick(QTextEdit& edit)
{
    // The edit is the filter's parent and deletes it, so m_edit stays valid for the filter's life.
    edit.viewport()->installEventFilter(new LinkClickWatch(edit));
}
