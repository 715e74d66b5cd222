#pragma once

class CLvObject;

// What the host's map commands do through the view that shows the map.
class IMapCommandView
{
public:
    virtual ~IMapCommandView() = default;
    // Repaints the object (partial update).
    virtual void RefreshObject(CLvObject* object) = 0;
    // Shows the tab page the object sits on and gives its window the focus;
    // an edit's whole text is selected when selectAll is set.
    virtual void FocusObject(CLvObject* object, bool selectAll) = 0;
    // The button with this ID becomes the map's designated default.
    virtual void MakeDefaultButton(int id) = 0;
    // Redrawing on or off; the whole view is updated.
    virtual void SetRedraw(bool on) = 0;
    // Every object zoomed to the percent and the view updated.
    virtual void ZoomObjects(int percent) = 0;
    // Moves the session's main window to the screen's top-left corner.
    virtual void MoveFrameToOrigin() = 0;
    // Host print jobs: a job opened (flags bit 0: both sides where the
    // printer can; false when none was opened), a page printed (a job of its
    // own when none is open), the job ended.
    virtual bool StartPrintJob(int flags) = 0;
    virtual void PrintPage() = 0;
    virtual void EndPrintJob() = 0;
    // Runs a command of the session's main frame.
    virtual void PostFrameCommand(int id) = 0;
};
