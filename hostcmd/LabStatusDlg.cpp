/*
 * Paints a small caption-and-text window inside its parent view. The constructor leaves it hidden;
 * Create sets the title, places the window and works out the text area that SetStatusText repaints
 * and paintEvent draws in.
 */
#include "LabStatusDlg.h"

#include <Cp1252.h>
#include <FontFaces.h>

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

namespace {

QFont StatusFont(int weight)
{
    QFont font(LinuxFaceFor(QStringLiteral("MS Sans Serif")));
    font.setPixelSize(11); // 8 points
    font.setWeight(QFont::Weight(weight));
    return font;
}

} // namespace

CLabStatusDlg::CLabStatusDlg(QWidget* view) : QWidget(view)
{
    setObjectName(QString::number(WindowId));
    setFixedSize(Width, Height);
    hide();
}

bool CLabStatusDlg::Create(const QByteArray& title)
{
    m_title = title;
    setWindowTitle(FromCp1252(title));
    // The position is relative to the view: in one of 800 x 600 the window goes to (250, 250).
    if (QWidget* view = parentWidget())
        move((view->width() - Width) / 2, (view->height() - Height) / 2);
    m_textRect = QRect(0, CaptionHeight(), Width, Height - CaptionHeight());
    show();
    raise();
    return true;
}

void CLabStatusDlg::SetStatusText(const QByteArray& text)
{
    m_statusText = text;
    update(m_textRect);
}

int CLabStatusDlg::CaptionHeight() const
{
    // Create and paintEvent both take the height from here, so the text area begins exactly where
    // the caption strip ends.
    return QFontMetrics(StatusFont(700)).height() + 4;
}

void CLabStatusDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int caption = CaptionHeight();
    // The highlight colour fills the whole window first; the grey then covers all but the caption
    // strip.
    painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Highlight));
    painter.fillRect(QRect(0, caption, width(), height() - caption), QColor(0xC0, 0xC0, 0xC0));
    painter.setPen(Qt::white);
    painter.setFont(StatusFont(700));
    painter.drawText(QRect(1, 1, width() - 2, caption), Qt::AlignLeft | Qt::AlignTop, FromCp1252(m_title));
    if (m_statusText.isEmpty())
        return;
    painter.setPen(Qt::black);
    painter.setFont(StatusFont(400));
    painter.drawText(m_textRect, Qt::AlignCenter | Qt::TextSingleLine, FromCp1252(m_statusText));
}
