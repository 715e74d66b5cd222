#include "TextEditorCommand.h"

#include "HostArguments.h"
#include "HostCommandLog.h"
#include "HostDialogs.h"
#include "HostEditorText.h"
#include "PointsDialog.h"

#include <HalvaneDoc.h>
#include <HalvaneView.h>
#include <MessageBox.h>
#include <SmallHelpers.h>

#include <QCursor>
#include <QFile>
#include <QSaveFile>

namespace {

std::optional<QByteArray> ReadFile(const std::optional<QString>& path)
{
    if (!path)
        return std::nullopt;
    QFile f(*path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

bool WriteFile(const std::optional<QString>& path, const QByteArray& content)
{
    if (!path)
        return false;
    QSaveFile f(*path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size() && f.commit();
}

void CutTrailingWhiteSpace(QByteArray& text)
{
    while (!text.isEmpty() && QByteArrayView(" \t\r\n").contains(text.back()))
        text.chop(1);
}

} // namespace

int TextEditorCommand::handleHostCommand(CHalvaneDoc&, unsigned char)
{
    return OnHostCmdEditor();
}

int TextEditorCommand::OnHostCmdEditor()
{
    CHalvaneDoc& doc = m_context.doc;
    const std::optional<HostEditorText::Request> request = HostEditorText::Parse(doc.pendingInput);
    if (!request)
        return Continue;
    doc.pendingInput.remove(0, request->consumed);
    if (request->titleUnclosed)
        MessageBox::show(QStringLiteral("Missing title closing quote."));

    const QByteArray fileName = doc.GetSessionParameter(FileParameter, true);
    const std::optional<QString> path = HostArguments::ConfinedPath(fileName);
    if (!path)
        qCWarning(lcHostCommand, "editor file %s refused (outside the current folder)", fileName.constData());
    QByteArray text = request->text;
    if (request->fileMode()) {
        // A file that cannot be read is said so in a box; the edit starts
        // empty, so the message never becomes the file's content.
        const std::optional<QByteArray> content = ReadFile(path);
        if (content)
            text = HostEditorText::FileText(*content);
        else
            MessageBox::show(QStringLiteral("Could not open ") + QString::fromLocal8Bit(MakeCurrentDirPath(fileName)));
    }
    CutTrailingWhiteSpace(text);
    if (m_context.view)
        QCursor::setPos(m_context.view->window()->geometry().center());

    // What the session would send while the editor is open waits behind its
    // reply. A hold someone else set stays theirs to release.
    const bool heldBefore = doc.output().isHeld();
    doc.output().hold();
    const TextEditorAnswer answer = m_context.dialogs.runTextEditor(
        {HostEditorText::WindowTitle(*request), text, request->maxLines, request->width});
    if (answer.result == PointsDialog::EndedBySignOff) {
        // The session is being signed off: what it held was meant for it.
        if (!heldBefore)
            doc.output().drop();
        return EndPass;
    }
    const QByteArray lines = HostEditorText::FixedLines(answer.text, request->width, request->maxLines);
    QByteArray reply;
    if (request->fileMode())
        reply = WriteFile(path, lines) ? "X" : "FAIL";
    else
        reply = HostEditorText::TextReply(lines, request->noMaximum());
    doc.Send(reply, true, true);
    if (!heldBefore)
        doc.ReleaseHeldOutput();
    return Continue;
}
