/*
 * Works out the scroll extent of the map view and converts points between client and map
 * coordinates. UpdateScrollSizes sets the extent from margins and content; centring, the scroll
 * limit and both conversions then read it, so it has to be current before they are called. Sums
 * that include margins are done in long long and brought back to int at the end.
 */
#include "ViewLayout.h"

#include <algorithm>

#include "LvObList.h"
#include "LvObject.h"

void AlternateMapAndBackdrop(ViewOptions& options)
{
    // Equal settings are first made to differ, then both flip: 1/1 becomes map 0, backdrop 1, and
    // ends as map 1, backdrop 0.
    if (options.showMap == options.showBackdrop)
        options.showMap = !options.showMap;
    options.showBackdrop = !options.showBackdrop;
    options.showMap = !options.showMap;
}

bool ViewLayout::UpdateScrollSizes(const CLvObList& objects, QSize backdrop,
                                   const QPoint* draggedTo)
{
    const long long marginX = (long long)margins.left + margins.right;
    const long long marginY = (long long)margins.top + margins.bottom;
    long long w = 0, h = 0;
    if (draggedTo) {
        // A drag can only enlarge the extent: with margins of 10 and 10 and an extent of 320, x
        // 350 gives 370 while x 200 keeps 320.
        w = std::max<long long>(draggedTo->x(), extent.width() - marginX);
        h = std::max<long long>(draggedTo->y(), extent.height() - marginY);
    } else {
        for (const auto& object : objects) {
            const MapRect n = object->rect.Normalized();
            w = std::max<long long>(w, n.right);
            h = std::max<long long>(h, n.bottom);
        }
        w = std::max<long long>(w, backdrop.width());
        h = std::max<long long>(h, backdrop.height());
    }
    // Negative margins may outweigh the content, hence the floor at 0.
    const QSize next(MapRect::QtCoord(std::max<long long>(0, w + marginX)),
                     MapRect::QtCoord(std::max<long long>(0, h + marginY)));
    const bool changed = next != extent;
    extent = next;
    return changed;
}

QPoint ViewLayout::CenteringOffset() const
{
    const int x = std::max(0, (clientSize.width() - extent.width()) / 2);
    const int y = centreVertically ? std::max(0, (clientSize.height() - extent.height()) / 2) : 0;
    return {x, y};
}

QPoint ViewLayout::MaxScrollPosition() const
{
    return {std::max(0, extent.width() - clientSize.width()),
            std::max(0, extent.height() - clientSize.height())};
}

namespace {

// Margins come from the map and may be anything an int holds.
QPoint Shifted(QPoint p, long long dx, long long dy)
{
    return {MapRect::Clamp(p.x() + dx), MapRect::Clamp(p.y() + dy)};
}

} // namespace

QPoint ViewLayout::ClientToMap(QPoint client) const
{
    // Client 100 with scroll 50, left margin 20 and no centring is map 130; MapToClient turns 130
    // back into 100.
    const QPoint c = CenteringOffset();
    return Shifted(client, (long long)scrollPosition.x() - margins.left - c.x(),
                   (long long)scrollPosition.y() - margins.top - c.y());
}

QPoint ViewLayout::MapToClient(QPoint map) const
{
    const QPoint c = CenteringOffset();
    return Shifted(map, -(long long)scrollPosition.x() + margins.left + c.x(),
                   -(long long)scrollPosition.y() + margins.top + c.y());
}

MapRect ViewLayout::ExtentInMap() const
{
    return {MapRect::Clamp(-(long long)margins.left), MapRect::Clamp(-(long long)margins.top),
            MapRect::Clamp((long long)extent.width() - margins.left),
            MapRect::Clamp((long long)extent.height() - margins.top)};
}

MapRect ViewLayout::MapAreaInMap() const
{
    return {0, 0, MapRect::Clamp((long long)extent.width() - margins.left - margins.right),
            MapRect::Clamp((long long)extent.height() - margins.top - margins.bottom)};
}

AutoScroll AutoScrollAt(QPoint client, QSize clientSize)
{
    AutoScroll out{client, {}};
    // Client points run from 0 to width - 1, so x = width is already outside: at width 200, both
    // 200 and 260 become 209 with step 10.
    if (client.x() >= clientSize.width()) {
        out.point.setX(clientSize.width() + 9);
        out.step.setX(10);
    } else if (client.x() < 0) {
        out.point.setX(-10);
        out.step.setX(-10);
    }
    if (client.y() >= clientSize.height()) {
        out.point.setY(clientSize.height() + 9);
        out.step.setY(10);
    } else if (client.y() < 0) {
        out.point.setY(-10);
        out.step.setY(-10);
    }
    return out;
}

QPoint ScrolledPosition(QPoint position, QPoint step, QPoint maximum)
{
    // std::clamp needs an upper bound no less than the lower one, so a negative maximum counts as
    // 0.
    return {std::clamp(position.x() + step.x(), 0, std::max(0, maximum.x())),
            std::clamp(position.y() + step.y(), 0, std::max(0, maximum.y()))};
}
