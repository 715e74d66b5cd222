#pragma once

#include <QPoint>
#include <QSize>

#include "MapRect.h"

class CLvObList;

// The view settings of the editing view's profile section "Options".
struct ViewOptions
{
    int showMargins = 1;
    int showBackdrop = 1;
    int showMap = 1;
    int units = 0;
};

// View / Alternate: from both shown to the map only, from neither to the
// backdrop only, then between the two.
void AlternateMapAndBackdrop(ViewOptions& options);

// Where the map lies in the editing view: the map origin sits at the left
// and top margin plus the centring offset, scrolled. Client points are the
// view's device points.
class ViewLayout
{
public:
    MapRect margins;          // left, top, right, bottom
    QSize clientSize;
    bool centreVertically = false;
    QSize extent;             // the scroll extent, margins included
    QPoint scrollPosition;

    // The extent from the objects' and the backdrop's far corners or, with
    // a point (an edge being dragged), grown to hold it. True when it
    // changed.
    bool UpdateScrollSizes(const CLvObList& objects, QSize backdrop,
                           const QPoint* draggedTo = nullptr);
    // Half of what the client is wider (and, when centring vertically,
    // taller) than the extent; never negative.
    QPoint CenteringOffset() const;
    // The largest scroll position of each axis.
    QPoint MaxScrollPosition() const;
    QPoint ClientToMap(QPoint client) const;
    QPoint MapToClient(QPoint map) const;
    // The map area and the whole extent in map coordinates, as the margin
    // outlines show them.
    MapRect ExtentInMap() const;
    MapRect MapAreaInMap() const;
};

// One auto-scroll step of a drag at a client point: beyond the right or
// bottom edge the point becomes the edge + 9 and the step +10, before the
// left or top edge -10 and -10.
struct AutoScroll
{
    QPoint point;
    QPoint step;
    bool Scrolls() const { return !step.isNull(); }
};
AutoScroll AutoScrollAt(QPoint client, QSize clientSize);
// The scroll position after a step, within 0..maximum.
QPoint ScrolledPosition(QPoint position, QPoint step, QPoint maximum);

inline constexpr int kAutoScrollMs = 10;
