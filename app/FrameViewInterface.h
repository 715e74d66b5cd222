#pragma once

#include <QSize>

// What the main frame asks of the view it shows.
class FrameViewInterface
{
public:
    virtual ~FrameViewInterface() = default;

    // The terminal grid in pixels at the view's current font.
    virtual QSize gridPixelSize() const = 0;
    virtual int columns() const = 0;
    virtual bool isKeyboardLocked() const = 0;
    // The session runs through the secure tunnel.
    virtual bool isSecureSession() const = 0;
    // The terminal font is computed again: fitted to the view's size while
    // fitToWindow (a maximised frame in screen mode 1 or 2), else the stored
    // cell size.
    virtual void recalcFont(bool fitToWindow) = 0;
};
