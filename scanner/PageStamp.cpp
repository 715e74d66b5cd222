/*
 * Builds the date line and draws it into a copy of the page image.
 */
#include "PageStamp.h"

#include "PageImage.h"

#include <QFontMetrics>
#include <QPainter>

QString stampLine(const QDateTime& when, const QString& text)
{
    return when.toString(QStringLiteral("MM/dd/yyyy HH:mm")) + QLatin1Char(' ') + text;
}

QImage stamped(const QImage& image, const QString& line, bool transparent)
{
    if (image.isNull())
        return image;
    // Painting needs a 32-bit surface; the result keeps the page's form.
    QImage canvas = image.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&canvas);
    painter.setPen(QColor(128, 128, 128));
    painter.setBackgroundMode(transparent ? Qt::TransparentMode : Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    const QFontMetrics metrics(painter.font());
    // drawText takes the baseline, not the top: on a canvas 1000 high, a line height of 20 and an
    // ascent of 16 put it at 996, which keeps the descenders inside the image.
    painter.drawText(QPoint(0, canvas.height() - metrics.height() + metrics.ascent()), line);
    painter.end();
    return pageImageForMode(canvas, colourModeOf(image));
}
