#pragma once

#include <QByteArrayList>
#include <QString>
#include <utility>

#include "LvRect.h"
#include "MapCommandView.h"
#include "MapSession.h"
#include "ObjectCapabilities.h"

// A map object that writes down every host operation it receives.
class RecordingObject : public CLvRect,
                        public IStringSelection,
                        public ICurrentSelection,
                        public IItemSelection,
                        public IItemList,
                        public IRowCells,
                        public ICellFormats,
                        public IInputRules,
                        public IModifiedFlag,
                        public IHtmlContent
{
public:
    // Entries are in order of arrival, written as the name and its arguments with no spaces.
    // Commas inside a text argument are not escaped.
    QByteArrayList calls;
    // What GetValue hands back. A test may change it before sending a query.
    QByteArray value = "VALUE";

    void note(const QByteArray& what) { calls.append(what); }
    // Only the note is made: the rectangle keeps its old text, and the caller is told 1 in every
    // case.
    int SetText(const QByteArray& t, int mode) override
    {
        note("SetText(" + t + "," + QByteArray::number(mode) + ")");
        return 1;
    }
    // Colours appear in upper-case hex without leading zeros, with red in the lowest byte. Red 10,
    // green 20, blue 30 reads 1E140A, and a zero colour reads 0.
    int SetColors(ColorRef a, ColorRef b, ColorRef c, int flags) override
    {
        note(QString::asprintf("SetColors(%X,%X,%X,%d)", a, b, c, flags).toLatin1());
        return 1;
    }
    // Unlike the other operations this one also reaches the real rectangle, so an object disabled
    // by a test is truly disabled when its state is queried.
    void Enable(int on) override { note("Enable(" + QByteArray::number(on) + ")"); CLvRect::Enable(on); }
    // The second argument is left out of the note, and the rectangle's own visibility does not
    // change.
    void Show(int on, int) override { note("Show(" + QByteArray::number(on) + ")"); }
    void SelectString(const QByteArray& t) override { note("SelectString(" + t + ")"); }
    void SelectItem(const QByteArray& t, int on) override
    {
        note("SelectItem(" + t + "," + QByteArray::number(on) + ")");
    }
    void SetSel(int i, int on) override { note(QString::asprintf("SetSel(%d,%d)", i, on).toLatin1()); }
    void SetCurSel(int v) override { note("SetCurSel(" + QByteArray::number(v) + ")"); }
    void AddItem(int p, const QByteArray& t) override { note("AddItem(" + QByteArray::number(p) + "," + t + ")"); }
    void DeleteItem(int p, const QByteArray& t) override
    {
        note("DeleteItem(" + QByteArray::number(p) + "," + t + ")");
    }
    void ScrollToBottom() override { note("ScrollToBottom"); }
    void SetHtml(int m, const QByteArray& t) override { note("SetHtml(" + QByteArray::number(m) + "," + t + ")"); }
    void SetCellColors(const QByteArray& t) override { note("SetCellColors(" + t + ")"); }
    void SetCellAttribute(const QByteArray& t) override { note("SetCellAttribute(" + t + ")"); }
    void SetDrawSuspended(int on) override { note("SetDrawSuspended(" + QByteArray::number(on) + ")"); }
    void SetReadOnly(int on) override { note("SetReadOnly(" + QByteArray::number(on) + ")"); }
    void SetInputMask(const QByteArray& t) override { note("SetInputMask(" + t + ")"); }
    void SetCellText(const QByteArray& t) override { note("SetCellText(" + t + ")"); }
    void SetCellCombo(const QByteArray& t) override { note("SetCellCombo(" + t + ")"); }
    void SetModified(int on) override { note("SetModified(" + QByteArray::number(on) + ")"); }
    void SetOption(const QByteArray& t) override { note("SetOption(" + t + ")"); }
    // Reading the value leaves no note, so a query does not disturb a comparison of calls.
    QByteArray GetValue() override { return value; }
};

// The view side of host commands, written down.
class RecordingCommandView : public IMapCommandView
{
public:
    QByteArrayList calls;
    // The object is noted by its ID, so the pointer must be to a live object.
    void RefreshObject(CLvObject* o) override { calls.append("Refresh(" + QByteArray::number(o->ID) + ")"); }
    // The bool is written as 0 or 1.
    void FocusObject(CLvObject* o, bool all) override
    {
        calls.append("Focus(" + QByteArray::number(o->ID) + "," + QByteArray::number(all) + ")");
    }
    void MakeDefaultButton(int id) override { calls.append("Default(" + QByteArray::number(id) + ")"); }
    void SetRedraw(bool on) override { calls.append("Redraw(" + QByteArray::number(on) + ")"); }
    void ZoomObjects(int p) override { calls.append("Zoom(" + QByteArray::number(p) + ")"); }
    void MoveFrameToOrigin() override { calls.append("MoveToOrigin"); }
    // Reports that the job started, so a caller that checks the result goes on to print.
    bool StartPrintJob(int flags) override
    {
        calls.append("StartPrintJob(" + QByteArray::number(flags) + ")");
        return true;
    }
    void PrintPage() override { calls.append("PrintPage"); }
    void EndPrintJob() override { calls.append("EndPrintJob"); }
    void PostFrameCommand(int id) override { calls.append("FrameCommand(" + QByteArray::number(id) + ")"); }
};

// The session's side: what was sent and shown.
class RecordingSession : public IMapSession
{
public:
    // One entry for each Send, including any carriage return that ends the text.
    QByteArrayList sent;
    QByteArrayList status;
    bool showEvents = false;
    void Send(const QByteArray& t) override { sent.append(t); }
    bool IsShowMapEvents() const override { return showEvents; }
    void SetStatusText(const QByteArray& t) override { status.append(t); }
    void PutTransferText(const QByteArray& t) override { transferText = t; }
    // Hands the file over once: the exchange leaves nothing behind, so a second call gets no
    // value. An empty file is still a value and differs from none.
    std::optional<QByteArray> TakeHostFile() override { return std::exchange(hostFile, std::nullopt); }
    void SignOffNow() override { ++signOffs; }
    // A count rather than a flag, so signing off twice can be told from once.
    int signOffs = 0;
    // Holds the last text only, as each new one replaces it.
    QByteArray transferText;
    std::optional<QByteArray> hostFile;
};
