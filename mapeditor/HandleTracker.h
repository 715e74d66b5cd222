#pragma once

#include <QPoint>
#include <vector>

#include "MapRect.h"

class CLvObject;
class GridSnapper;

// One drag of a handle of an object (and of the objects moving with it),
// fed mouse positions in map coordinates.
class HandleTracker
{
public:
    // coMoving: the selection dragged as a group (the object among them);
    // empty for a single object.
    HandleTracker(CLvObject& object, int handle, QPoint start, const GridSnapper& snapper,
                  std::vector<CLvObject*> coMoving = {});

    // A mouse position: the object's rectangle follows it, snapped.
    void Move(QPoint mapPoint);
    // The left button came up there; true when the object moved (a total
    // travel of 3 or less is a click and restores the rectangle).
    bool Release(QPoint mapPoint);
    // Escape or the right button: the start rectangle comes back.
    void Cancel();

    const MapRect& StartRect() const { return m_start; }
    // The outlines drawn while dragging: the object's rectangle and those
    // of the co-moving objects offset by the same change.
    std::vector<MapRect> Outlines() const;

private:
    void Finish(bool moved);

    CLvObject& m_object;
    int m_moveHandle;
    int m_handle;
    QPoint m_startPoint;
    QPoint m_lastPoint;
    const GridSnapper& m_snapper;
    std::vector<CLvObject*> m_coMoving;
    MapRect m_start;
    int* m_px = nullptr;
    int* m_py = nullptr;
    int m_grabX = 0;
    int m_grabY = 0;
    long long m_width = 0;
    long long m_height = 0;
    bool m_moved = false;
};

// Drags out a new rectangle from a point: starts at the point snapped with
// every edge, then follows the mouse with the top-left handle's rules.
HandleTracker StartRubberBand(CLvObject& object, QPoint start, const GridSnapper& snapper);
