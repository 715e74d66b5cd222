/*
 * Shows a help tip as a frameless label in fixed colours and hides it by a single-shot timer.
 * ShowAt restarts the timer, so each new tip gets the full display time, and Hide stops it.
 */
#include "MapToolTip.h"

#include <QPalette>

MapToolTip::MapToolTip(QWidget* parent) : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setMaximumWidth(kMaxWidth);
    setMargin(2);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 225));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);
    setForegroundRole(QPalette::WindowText);
    m_autoPop.setSingleShot(true);
    m_autoPop.setInterval(kDisplayTime);
    connect(&m_autoPop, &QTimer::timeout, this, &MapToolTip::OnDisplayTimeOver);
}

void MapToolTip::ShowAt(const QString& text, const QPoint& screenPos)
{
    setText(text);
    // A tip stands just below the pointer, as tips do.
    const QSize size = sizeHint().boundedTo(QSize(kMaxWidth, QWIDGETSIZE_MAX));
    // The width cap can wrap the text onto more lines: a hint of 400 by 20 becomes 305 wide, and
    // the height for that width is taken if greater.
    const int height = std::max(size.height(), heightForWidth(size.width()));
    setGeometry(QRect(screenPos + QPoint(0, 20), QSize(size.width(), height)));
    show();
    raise();
    m_autoPop.start();
}

void MapToolTip::Hide()
{
    m_autoPop.stop();
    hide();
}
