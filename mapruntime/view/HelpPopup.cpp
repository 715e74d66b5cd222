/*
 * Shows one help text in a frameless window that sizes itself, paints its own frame and shadow,
 * and closes on the first input or loss of focus. Open closes the popup before it, places the new
 * one with PopupRect and gives it the focus, without which keys and focus loss would not reach it.
 * s_open follows the current popup, and Qt deletes a popup after it closes.
 */
#include "HelpPopup.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

QPointer<CHelpWnd2> CHelpWnd2::s_open;

namespace {

constexpr QColor kBackground(255, 255, 224);

} // namespace

CHelpWnd2::CHelpWnd2(const QString& text, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_text(text)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    if (owner)
        setFont(owner->font());
    setWindowTitle(text);
}

CHelpWnd2::~CHelpWnd2()
{
    // A closed popup may be deleted after its successor has opened, so it clears the pointer only
    // if that is still its own.
    if (s_open == this)
        s_open = nullptr;
}

CHelpWnd2* CHelpWnd2::Open(const QString& text, const QPoint& screenPos, QWidget* owner)
{
    CloseHelpWindow();
    auto* popup = new CHelpWnd2(text, owner);
    s_open = popup;
    QRect ownerRect;
    if (owner)
        ownerRect = QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    popup->setGeometry(PopupRect(text, popup->font(), screenPos, ownerRect));
    popup->show();
    popup->raise();
    popup->activateWindow();
    popup->setFocus(Qt::PopupFocusReason);
    return popup;
}

void CHelpWnd2::CloseHelpWindow()
{
    if (CHelpWnd2* open = s_open) {
        // Cleared before close, so that Current no longer returns this popup while its close
        // events run.
        s_open = nullptr;
        open->close();
    }
}

CHelpWnd2* CHelpWnd2::Current()
{
    return s_open;
}

QRect CHelpWnd2::PopupRect(const QString& text, const QFont& font, const QPoint& screenPos, const QRect& ownerRect)
{
    const QRect textRect = QFontMetrics(font).boundingRect(QRect(0, 0, kWrapWidth, 0x7FFF), Qt::TextWordWrap, text);
    // Both insets, both frame lines and the shadow add 6 + 1 + 6 + 1 = 14, so a text of 100 by 20
    // needs 114 by 34. paintEvent takes the same 14 off again, so the two have to change together.
    const int extra = 2 * kInset + kFrame + kShadow + kFrame;
    QRect r(screenPos, QSize(textRect.width() + extra, textRect.height() + extra));
    if (ownerRect.isValid()) {
        const int ownerRight = ownerRect.x() + ownerRect.width();
        const int ownerBottom = ownerRect.y() + ownerRect.height();
        // With an owner ending at 500, a popup 114 wide opened at 450 moves to 386. One larger
        // than the owner sticks out at the left or top.
        if (r.x() + r.width() >= ownerRight)
            r.moveLeft(ownerRight - r.width());
        if (r.y() + r.height() >= ownerBottom)
            r.moveTop(ownerBottom - r.height());
    }
    return r;
}

void CHelpWnd2::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width();
    const int h = height();
    // Client area inside the frame, then the frame itself.
    const QRect client(kFrame, kFrame, w - kFrame - kShadow - kFrame, h - kFrame - kShadow - kFrame);
    p.fillRect(client, kBackground);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, hence the extra
    // 1.
    p.drawRect(0, 0, w - kShadow - 1, h - kShadow - 1);
    // Dotted shadow along the right and bottom edges.
    const QBrush dots(Qt::black, Qt::Dense4Pattern);
    p.fillRect(QRect(w - kShadow, kShadow, kShadow, h - kShadow), dots);
    p.fillRect(QRect(kShadow, h - kShadow, w - 2 * kShadow, kShadow), dots);
    p.setPen(Qt::black);
    p.drawText(client.adjusted(kInset, kInset, -kInset, -kInset), Qt::TextWordWrap, m_text);
}

void CHelpWnd2::mousePressEvent(QMouseEvent*)
{
    close();
}

void CHelpWnd2::keyPressEvent(QKeyEvent*)
{
    close();
}

void CHelpWnd2::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    close();
}

bool CHelpWnd2::event(QEvent* event)
{
    // Covers a switch to another window; the base class handles the event before the popup closes.
    if (event->type() == QEvent::WindowDeactivate) {
        const bool handled = QWidget::event(event);
        close();
        return handled;
    }
    return QWidget::event(event);
}
