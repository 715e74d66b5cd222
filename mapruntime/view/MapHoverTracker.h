#pragma once

#include <QPoint>
#include <QTimer>

class CLvEditDoc;
class CLvEditView;
class CLvObject;
class MapToolTip;
class QEvent;
class QObject;
class QWidget;

// The map view's mouse-over side: follows the pointer over the objects
// (their mouse-over look), runs the per-object mouse-over timer, reports
// mouse-overs and the pointer's leaving the map to the host, and shows the
// objects' help texts in the tip or the help popup.
class MapHoverTracker
{
public:
    MapHoverTracker(CLvEditView& view, CLvEditDoc& doc, QWidget& canvas);
    ~MapHoverTracker();

    // The pointer moved to the point (canvas coordinates).
    void TrackMouseOver(const QPoint& at);
    // Pointer moves over an object's own window count as moves over the
    // object; its help request shows the object's help.
    void WatchWindowEvent(QObject* watched, QEvent* event);
    // The mouse-over timer fired.
    void OnHoverTimer();
    // Stops the running mouse-over timer (before the view closes or is
    // reused).
    void KillHoverTimer();
    // Shows the help text of the object at the point (canvas coordinates).
    void ShowObjectHelp(const QPoint& at);
    // From the view's first layout on, help shows in the tip rather than
    // in the help popup.
    void CreateToolTip();
    // While on, the pointer's leaving the map area is reported (event 17).
    void SetHoverTracking(bool on) { m_hoverTracking = on; }

    const QTimer& HoverTimer() const { return m_hoverTimer; }
    CLvObject* HoverObject() const { return m_hoverObject; }
    MapToolTip* ToolTip() const { return m_toolTip; }
    // The help-text option's delay before help shows (none: no timer).
    static int HoverDelay(int helpTextOption);

private:
    bool isObjectOnMap(const CLvObject* object) const;
    bool focusInEditField() const;
    void trackPointer(const QPoint& at, CLvObject* found);
    // Event 17 when the pointer left the band inside the view's edges.
    void trackLeaving(const QPoint& at);
    void showHelp(const CLvObject* object, const QPoint& at);
    void reportMouseOver(CLvObject* object);

    CLvEditView& m_view;
    CLvEditDoc& m_doc;
    QWidget& m_canvas;
    MapToolTip* m_toolTip = nullptr;
    QTimer m_hoverTimer;
    QPoint m_lastMouse{-1, -1};
    CLvObject* m_hoverObject = nullptr;
    const CLvObject* m_helpObject = nullptr;
    bool m_hoverTabDeferred = false;
    bool m_pointerInside = false;
    bool m_hoverTracking = false;
};
