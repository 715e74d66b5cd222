#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <optional>

#include "Archive.h"
#include "Gdi.h"
#include "MapDC.h"
#include "MapRect.h"
#include "MapRuntime.h"

class QBuffer;

// The base of every object that stands on a map: rectangle, identity, tab
// page, colours and font, help texts, options, access level, visibility,
// scaling data and the virtual operations through which the map view draws
// it and the host drives it (what only some kinds of object do is in
// ObjectCapabilities.h). Writes and reads the common part of every map
// record.
class CLvObject : public ArchiveObject
{
public:
    CLvObject();
    ~CLvObject() override;

    // --- virtual operations, in the order every map class keeps ---
    const char* GetClassName() const override { return "CLvObject"; }
    void Serialize(Archive& ar) override;
    virtual int Create(IMapView* view, int visible);
    virtual void SerializeData(Archive& ar);
    virtual void Draw(MapDC& dc);
    virtual void DrawToDC(MapDC& dc);
    virtual void MakeBorderRegion(QRegion& /*region*/, const MapRect& /*rect*/, int /*width*/) {}
    virtual void SaveState() {}
    virtual void GetBoundsRect(MapRect& out);
    virtual void MakeOutlineRegion(QRegion& /*region*/) {}
    virtual int HitTestHandles(int x, int y);
    virtual int HitTest(int /*x*/, int /*y*/) { return -1; }
    // Design time: the rectangle coordinates a resize handle moves (none: null).
    virtual void GetModifyPointers(int /*handle*/, int** x, int** y) { *x = *y = nullptr; }
    virtual int EditProperties() { return 0; }
    virtual int SetText(const QByteArray& text, int mode);
    virtual int SetColors(ColorRef fore, ColorRef back, ColorRef third, int flags);
    virtual int GetColors(ColorRef* fore, ColorRef* back, ColorRef* third);
    virtual void Enable(int on);
    virtual void Show(int on, int containerChange);
    virtual int GetPageVisible() { return pageVisible; }
    virtual void SetPageVisible(int on) { pageVisible = on; }
    virtual std::unique_ptr<QBuffer> GetNextImageRequest(QByteArray* name, int* type, int* option);
    virtual int OnImageData(std::unique_ptr<QBuffer> file);
    virtual void MatchPaletteColors(const QList<ColorRef>& palette);
    virtual void SetView(IMapView* newView) { view = newView; }
    virtual void Rescale(int /*fromX*/, int /*fromY*/, int /*toX*/, int /*toY*/) {}
    virtual void SetVisibleState(int on, int containerChange);
    virtual void OnVisibilityChanged(int /*visible*/) {}
    virtual void ApplyFont();
    virtual void SetFont(const LogFont* from);
    virtual QByteArray GetDescription();
    virtual void SetAccess(int level);
    virtual void SetDrawSuspended(int on);
    virtual void OverrideAccess(int on);
    virtual int SetMouseOver(int /*state*/) { return 1; }
    virtual QByteArray GetTypeName() const { return "Object"; }
    virtual QByteArray GetXmlAttributes() const;
    virtual QByteArray GetXmlElements() const { return {}; }
    virtual QByteArray GetValue() { return {}; }

    // Tracker part: the rectangle changed; moves the window there.
    virtual void OnChangedRect();

    // --- operations for the map runtime and the object classes ---
    int CreateWindowOnce(IMapView* newView, int visible);
    int UpdateMouseOver(int state);
    int GetClickOption() const { return clickoption; }
    void SetClickOption(int bits) { clickoption = bits & 3; }
    int IsEnabled() const { return enabledNow; }
    int IsVisible() const { return visibleNow; }
    void GetTabPosition(int* id, int* index) const { *id = tabctrlid; *index = tabctrlindex; }
    void SetTabPosition(int id, int index) { tabctrlid = id; tabctrlindex = index; }
    int GetHelpTextOption() const { return helptextoption; }
    int GetPrintOption() const { return printoption; }
    int GetCheckServer() const { return checkserver; }
    int IsSecurityExempt() const { return securityexempt; }
    const QByteArray& GetHelpText() const { return helptext; }
    void SetHelpText(const QByteArray& text) { helptext = text; }
    // The editor's Copy Properties: the common settings of source and,
    // for each class this object is, that class's own settings when
    // source is of the class too. ID, rectangle, description, font and
    // the tab position, security, tab-stop, enabled and visible flags stay.
    void CopyProperties(const CLvObject& source);
    void DrawIfVisible(MapDC& dc);
    void PrintTo(MapDC& dc);
    QPoint GetCorner(bool bottomRight) const;
    void ScrollIntoView();
    void Offset(int dx, int dy);
    void SetFontFromHost(int size, int weight, int styleFlags, const QByteArray& face);
    void ScaleFontSize(int fromX, int fromY, int toX, int toY, int keep);
    void ScaleToResolution(int fromX, int fromY, int toX, int toY, int keep);
    void Zoom(int percent) { ScaleToResolution(100, 100, percent, percent, 0); }
    void SetEnabledState(int on);
    int FetchObjectImage(QIODevice& file, const QByteArray& name, IMapDocument* document);

    // --- fields (names as in the map's XML form where it has them) ---
    MapRect rect;
    MapRect designRect;
    int designFontWidth = 0;
    int designFontHeight = 0;
    int designSaved = 0;
    int ID = 1;
    QRegion outlineRegion;
    QPointer<QWidget> window;
    int clickoption = 0;
    int windowCreated = 0;
    int printoption = -1;
    std::optional<QFont> font;
    int checkserver = 0;
    int enabledNow = 1;
    int tabstop = 1;
    int securityexempt = 0;
    int accessOverride = 0;
    int accessLevel = 1;
    int drawSuspended = 0;
    LogFont appliedFont;
    int savedVisible = 1;
    int savedEnabled = 1;
    QByteArray description;
    int weight = 1;
    ColorRef color = 0;
    ColorRef mouseOverColor = 0x0000FF;
    int mochangetext = 1;
    int mouseovercolor = -1;
    int bordercolor = -1;
    int mouseOverState = 0;
    struct Handle
    {
        QRegion region;
        int cursorId = 0;
    };
    Handle handles[9];
    int handleCount = 0;
    int focusable = 0;
    int resolutuionopt = 0;
    LogFont logFont;
    int fontInPoints = 0;
    IMapView* view = nullptr;
    int group = 1;
    int visibleNow = 1;
    int pageVisible = 1;
    int tabctrlid = 0;
    int tabctrlindex = 0;
    QByteArray kindText = "object";
    QByteArray helptext;
    QByteArray collectedText;
    int collecting = 0;
    int helptextoption = 2;
    int origresX = 0;
    int origresY = 0;
    MapRect neighbor{-1, -1, -1, -1};
    int requestedVisible = 1;
    int sendhovertabs = 1;
    int enabled = 1;
    int visible = 1;
    // Rectangle tracker style: hatched border and resize inside; records
    // older than version 7 carry it.
    int trackerStyle = 12;

protected:
    // Runs inside ScaleToResolution once the rectangle is scaled, with the
    // rectangle before scaling (text areas fit their text here).
    virtual void AfterRectScaled(const MapRect& /*oldRect*/) {}
    // Not restricted by its access level right now.
    bool IsUnrestricted() const;
    // Sends a map event of this object through the view (MapEventText).
    void SendEvent(int code, const QByteArray& data = {}, const char* ending = "");
    // The normalised rectangle in the view's device coordinates, where the
    // object's window goes.
    QRect WindowRect();
    // Gives a new window of this object its id, place, font and states.
    void AttachWindow(QWidget* newWindow, int visibleState);
};

// The common record version written and the newest one read.
constexpr int kLvObjectVersion = 18;
