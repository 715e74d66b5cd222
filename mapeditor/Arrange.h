#pragma once

#include <QRect>
#include <vector>

#include "MapRect.h"

class CLvObject;
class CLvObList;

// The Layout commands on a selection whose last element is the dominant
// object. Each returns true when an object moved or changed size.
enum class AlignEdge { Left, Right, Top, Bottom };
enum class Axis { Horizontal, Vertical };
enum class CenterReference { Window = 0, Map = 1, Dominant = 2 };
enum class SameSize { Width, Height, Both };

bool AlignSelection(const std::vector<CLvObject*>& selection, AlignEdge edge);
// reference: the window's client area or the map's extent from the map
// origin, or the dominant object (which then stays).
bool CenterSelection(const std::vector<CLvObject*>& selection, Axis axis,
                     CenterReference option, QSize reference);
// fixedGap: the gap with the fixed rule; none spaces evenly.
bool SpaceSelection(const std::vector<CLvObject*>& selection, Axis axis, const int* fixedGap);
bool MakeSameSize(const std::vector<CLvObject*>& selection, SameSize what);
bool NudgeSelection(const std::vector<CLvObject*>& selection, int dx, int dy);
// Shifts every object so that the map's smallest left and top are 0.
bool Renormalize(const CLvObList& objects);

// Tab-order mode: numbered labels over the focusable, visible objects in
// document order; clicks put objects in the order clicked.
class TabOrderMode
{
public:
    static constexpr int kLabelSize = 20;

    bool active = false;
    int nextNumber = 1;
    bool orderChanged = false;

    void Enter();
    // The labelled objects in document order (numbers count from 1).
    static std::vector<CLvObject*> Labelled(const CLvObList& objects);
    static MapRect LabelSquare(const CLvObject& object);
    // A press at the map point; ctrl continues after the clicked label. The
    // list is reordered in place. False when the press ends the mode.
    bool Click(CLvObList& objects, QPoint point, bool ctrl);
};
