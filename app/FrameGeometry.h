#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The sizes around a frame's view that the screen modes take into account.
struct FrameMetrics
{
    int frameX = 0;  // window border, left and right each
    int frameY = 0;  // window border, top and bottom each
    int caption = 0; // title bar
    int menu = 0;    // menu bar; 0 for a window without menu
    int edgeX = 0;   // the view's own edge, left and right each
    int edgeY = 0;   // the view's own edge, top and bottom each
    int bars = 0;    // tool and status bars above and below the view
};

struct FullScreenRequest
{
    QSize screen;           // resolution of the monitor
    FrameMetrics metrics;
    QSize grid;             // terminal grid in pixels; empty without a view
    int mode = 1;           // screen mode 0, 1 or 2
    bool secondary = false; // a secondary window is centred in mode 0
    QPoint maxPosition;     // where a primary window sits when maximised in mode 0
};

// The window rectangle (borders included) of a maximised frame, relative to
// the monitor's top-left corner. Modes 1 and 2 put the window's borders
// outside the screen, mode 2 also its caption and menu; mode 0 sizes the
// window to the terminal grid when that window fits the mode-1 rectangle.
QRect GetFullScreenRect(const FullScreenRequest& request);

// Where a window at `current` goes for the target rectangle: a maximised
// window takes the target; any other keeps its top-left corner and is shrunk
// to at most the target's size.
QRect FitWindowRect(const QRect& current, const QRect& target, bool maximised);

// Screen modes cycle 0, 1, 2, 0.
int NextScreenMode(int mode);

// Function-key label panes: 16 at 132 columns, else 10; each as wide as the
// client width allows after 7 pixels of spacing per pane, at least 25.
int LabelPaneCountFor(int columns);
int LabelPaneWidth(int clientWidth, int count);
