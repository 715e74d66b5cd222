#include "FrameGeometry.h"

#include <algorithm>

QRect GetFullScreenRect(const FullScreenRequest& request)
{
    const FrameMetrics& m = request.metrics;
    const int screenWidth = request.screen.width();
    const int screenHeight = request.screen.height();

    QRect full(-m.edgeX - m.frameX, -m.frameY, screenWidth + 2 * (m.edgeX + m.frameX),
               screenHeight + 2 * m.frameY);
    if (request.mode == 2) {
        const int hidden = m.menu + m.caption;
        full.setTop(full.top() - hidden);
    }
    if (request.mode != 0 || request.grid.isEmpty())
        return full;

    const int width = request.grid.width() + 2 * m.edgeX + 2 * m.frameX;
    const int height = request.grid.height() + 2 * m.edgeY + m.bars + m.menu + m.caption
                       + 2 * m.frameY;
    if (request.grid.width() > screenWidth || width > full.width() || height > full.height())
        return full;
    const QPoint position = request.secondary
                                ? QPoint((screenWidth - width) / 2, (screenHeight - height) / 2)
                                : request.maxPosition;
    return QRect(position, QSize(width, height));
}

QRect FitWindowRect(const QRect& current, const QRect& target, bool maximised)
{
    if (maximised)
        return target;
    return QRect(current.topLeft(), current.size().boundedTo(target.size()));
}

int NextScreenMode(int mode)
{
    return (mode + 1) % 3;
}

int LabelPaneCountFor(int columns)
{
    return columns == 132 ? 16 : 10;
}

int LabelPaneWidth(int clientWidth, int count)
{
    return std::max(25, (clientWidth - count * 7) / count);
}
