/*
 * Holds what map objects have in common: the stored record, access and visibility, text and font,
 * and painting through an optional child widget. Serialize frames the common part and the derived
 * class's SerializeData in one block; Create then attaches the view and settles the running
 * states. The stored enabled and visible settings are kept apart from enabledNow, visibleNow and
 * requestedVisible, which change at run time under the access level. Many methods also work
 * without a view or a window and skip the part that needs it.
 */
#include "LvObject.h"

#include "Cp1252.h"
#include "DefaultFonts.h"
#include "FontFaces.h"
#include "ObjectColors.h"
#include "ObjectXml.h"
#include "ObjectPropertyTables.h"

#include <QBuffer>
#include <QPainter>
#include <QVariant>
#include <cctype>
#include <cmath>
#include <cstring>

namespace {

IMapApplication* theMapApplication = nullptr;

// Without an application object this is false, so access levels apply.
bool settingSecurity()
{
    return theMapApplication && theMapApplication->IsSettingSecurity();
}

} // namespace

void SetMapApplication(IMapApplication* application)
{
    theMapApplication = application;
}

IMapApplication* GetMapApplication()
{
    return theMapApplication;
}

CLvObject::CLvObject() : logFont(MapLogFont())
{
    appliedFont = logFont;
}

CLvObject::~CLvObject() = default;

// --- the record ---

namespace {

// The common part of a record, in the order the format keeps: version,
// rectangle, line weight, colour, then the inner block of the settings that
// later versions added.
void StoreCommonPart(const CLvObject& o, Archive& ar)
{
    ar.WriteInt(kLvObjectVersion);
    ar.WriteInt(o.rect.left);
    ar.WriteInt(o.rect.top);
    ar.WriteInt(o.rect.right);
    ar.WriteInt(o.rect.bottom);
    ar.WriteInt(o.weight);
    ar.WriteInt(std::int32_t(o.color));
    // The fields from here on must be written in the order LoadVersionedSettings reads them. A new
    // one goes at the end, with a higher kLvObjectVersion and a matching version test in the
    // reader.
    const qint64 inner = ar.OpenBlock();
    for (int v : {o.ID, o.group, o.tabctrlid, o.tabctrlindex, o.clickoption})
        ar.WriteInt(v);
    ar.WriteString(o.helptext);
    for (int v : {o.printoption, o.helptextoption, o.checkserver, o.origresX, o.origresY,
                  o.neighbor.left, o.neighbor.top, o.neighbor.right, o.neighbor.bottom,
                  o.bordercolor, o.mouseovercolor})
        ar.WriteInt(v);
    ar.WriteString(o.description);
    for (int v : {o.securityexempt, o.tabstop, o.mochangetext, o.enabled, o.visible})
        ar.WriteInt(v);
    ar.CloseBlock(inner);
}

// The settings each version added, as far as the record's version has them;
// the newer ones keep their defaults.
void LoadVersionedSettings(CLvObject& o, Archive& ar, int version)
{
    // The tests build on each other: a version 5 record gives ID, group, the two tab control
    // fields and clickoption, and nothing more is read from it.
    o.ID = ar.ReadInt();
    if (version >= 3)
        o.group = ar.ReadInt();
    if (version >= 4) {
        o.tabctrlid = ar.ReadInt();
        o.tabctrlindex = ar.ReadInt();
    }
    if (version >= 5)
        o.clickoption = ar.ReadInt();
    if (version >= 6)
        o.helptext = ar.ReadString();
    if (version >= 8)
        o.printoption = ar.ReadInt();
    if (version >= 9)
        o.helptextoption = ar.ReadInt();
    if (version >= 10)
        o.checkserver = ar.ReadInt();
    // Records before version 11 get 800 x 600 here. Left at 0 x 0 they would take on the display's
    // resolution in Create.
    o.origresX = 800;
    o.origresY = 600;
    if (version >= 11) {
        o.origresX = ar.ReadInt();
        o.origresY = ar.ReadInt();
    }
    if (version >= 12) {
        o.neighbor.left = ar.ReadInt();
        o.neighbor.top = ar.ReadInt();
        o.neighbor.right = ar.ReadInt();
        o.neighbor.bottom = ar.ReadInt();
    }
    if (version >= 13) {
        o.bordercolor = ar.ReadInt();
        o.mouseovercolor = ar.ReadInt();
        ApplyNamedColor(o.bordercolor, o.color);
        ApplyNamedColor(o.mouseovercolor, o.mouseOverColor);
    }
    if (version >= 14)
        o.description = ar.ReadString();
    if (version >= 15) {
        o.securityexempt = ar.ReadInt();
        if (o.securityexempt)
            o.accessLevel = 2;
    }
    // With no application or no security groups there is nothing to restrict by, so the object
    // gets level 2, which the tests for levels 0 and 1 let through.
    if (!theMapApplication || !theMapApplication->HasSecurityGroups())
        o.accessLevel = 2;
    if (version >= 16)
        o.tabstop = ar.ReadInt();
    if (version >= 17)
        o.mochangetext = ar.ReadInt();
    if (version >= 18) {
        o.enabled = ar.ReadInt();
        o.visible = ar.ReadInt();
    }
}

// Reads what StoreCommonPart writes, of any version: records before
// version 7 carry the tracker style where later ones open the inner block.
void LoadCommonPart(CLvObject& o, Archive& ar)
{
    const int version = ar.ReadInt();
    o.rect.left = ar.ReadInt();
    o.rect.top = ar.ReadInt();
    o.rect.right = ar.ReadInt();
    o.rect.bottom = ar.ReadInt();
    o.weight = ar.ReadInt();
    o.color = ColorRef(ar.ReadInt());
    // Stays -1 for records before version 7, which have no inner block to close; their settings
    // follow the tracker style directly.
    qint64 inner = -1;
    if (version < 7)
        o.trackerStyle = ar.ReadInt();
    else
        inner = ar.OpenBlock();
    LoadVersionedSettings(o, ar, version);
    // The running states start from the stored settings, and must be set after these are read;
    // records before version 18 pass on the defaults.
    o.enabledNow = o.enabled;
    o.requestedVisible = o.visibleNow = o.visible;
    if (inner >= 0)
        ar.CloseBlock(inner);
}

} // namespace

void CLvObject::Serialize(Archive& ar)
{
    // The outer block spans both parts, so SerializeData must read and write after the common part
    // and before the block is closed.
    const qint64 outer = ar.OpenBlock();
    if (ar.IsStoring())
        StoreCommonPart(*this, ar);
    else
        LoadCommonPart(*this, ar);
    SerializeData(ar);
    ar.CloseBlock(outer);
}

void CLvObject::SerializeData(Archive&)
{
}

QByteArray CLvObject::GetXmlAttributes() const
{
    QByteArray out;
    AppendXmlAttributes(out, ObjectPropertyTable(), *this);
    return out;
}

// --- attachment, access and visibility ---

int CLvObject::Create(IMapView* newView, int visibleState)
{
    view = newView;
    if (origresX == 0 && origresY == 0 && view) {
        const QSize res = view->GetDisplayResolution();
        origresX = res.width();
        origresY = res.height();
    }
    // Passed as a container change, so an object whose record says hidden stays hidden even when
    // visibleState is 1.
    SetVisibleState(visibleState, 1);
    // Looks redundant, but runs the loaded state through the access check, which clears it at
    // levels 0 and 1.
    SetEnabledState(enabledNow);
    return 1;
}

int CLvObject::CreateWindowOnce(IMapView* newView, int visibleState)
{
    if (windowCreated)
        return 0;
    // Set before Create runs, so a nested or later call returns 0 and does not create a second
    // time.
    windowCreated = 1;
    visibleNow = visibleState;
    return Create(newView, visibleState);
}

bool CLvObject::IsUnrestricted() const
{
    return accessOverride || settingSecurity();
}

// Changes the state alone; Enable is the one that also updates the widget. At level 1 a request to
// enable leaves enabledNow at 0 unless access is unrestricted.
void CLvObject::SetEnabledState(int on)
{
    if (!IsUnrestricted() && (accessLevel == 0 || accessLevel == 1))
        enabledNow = 0;
    else
        enabledNow = on;
}

void CLvObject::Enable(int on)
{
    // The same test as in SetEnabledState, made early so that the widget gets the restricted value
    // too.
    if (!IsUnrestricted() && (accessLevel == 0 || accessLevel == 1))
        on = 0;
    if (window) {
        window->setEnabled(on != 0);
        if (view)
            view->InvalidateObject(this, true);
    }
    SetEnabledState(on);
}

void CLvObject::Show(int on, int /*containerChange*/)
{
    // A locked session ignores the request altogether, so it is not remembered for later.
    // SetVisibleState has no such test.
    if (theMapApplication && theMapApplication->IsSessionLocked())
        return;
    if (!IsUnrestricted() && accessLevel == 0)
        requestedVisible = on = 0;
    requestedVisible = on;
    // While the object's page is not visible the wish is just kept in requestedVisible and the
    // window stays as it is.
    if (pageVisible)
        visibleNow = on;
    if (window)
        window->setVisible(visibleNow != 0);
    SetVisibleState(on, 0);
}

// With containerChange 0 the object itself is shown or hidden, and the wish is recorded. Otherwise
// its container is: hiding gives visibleNow 0 but keeps requestedVisible, so showing the container
// again brings back only objects that were wanted. At level 0 both end up 0, unless access is
// unrestricted.
void CLvObject::SetVisibleState(int on, int containerChange)
{
    if (!IsUnrestricted() && accessLevel == 0)
        requestedVisible = on = 0;
    if (!containerChange) {
        requestedVisible = on;
        if (pageVisible)
            visibleNow = on;
    } else {
        visibleNow = on ? requestedVisible : 0;
    }
    if (window)
        window->setVisible(visibleNow != 0);
    // Called on every pass, even when visibleNow has not changed, so overrides must cope with
    // repeats.
    OnVisibilityChanged(visibleNow);
}

void CLvObject::SetAccess(int level)
{
    // Must be stored before the switch, since Enable and Show test accessLevel. An exempt object
    // gets level 2 whatever is asked for.
    accessLevel = securityexempt ? 2 : level;
    const bool viaHost = view && view->GetDocument() && view->GetDocument()->IsHostTransfer();
    switch (accessLevel) {
    case 0:
        Enable(0);
        Show(0, 0);
        // Set directly as well, because Show returns without effect while the session is locked.
        enabledNow = visibleNow = requestedVisible = 0;
        if (pageVisible && viaHost) {
            Enable(0);
            Show(0, 0);
        }
        break;
    case 1:
        if (enabledNow)
            Enable(0);
        enabledNow = 0;
        // Level 1 means visible but not usable.
        visibleNow = requestedVisible = 1;
        if (pageVisible && viaHost) {
            Enable(0);
            Show(1, 0);
        }
        break;
    default:
        if (pageVisible) {
            if (viaHost) {
                if (enabled)
                    Enable(1);
                Show(1, 0);
            }
            visibleNow = 1;
        }
        // Full access does not enable an object whose own setting is off: with enabled 0 it stays
        // as it was.
        if (enabled)
            Enable(1);
        requestedVisible = 1;
        break;
    }
}

void CLvObject::OverrideAccess(int on)
{
    // Lifts the access test for the two state calls below and is cleared again before returning.
    // There is one saved pair of states, so each call with on set needs its closing call before
    // the next; a second one in a row would save the forced states.
    accessOverride = 1;
    if (on) {
        savedVisible = visibleNow;
        savedEnabled = enabledNow;
        SetEnabledState(1);
        SetVisibleState(1, 0);
    } else {
        SetEnabledState(savedEnabled);
        SetVisibleState(savedVisible, 0);
    }
    accessOverride = 0;
}

int CLvObject::UpdateMouseOver(int state)
{
    if (state == mouseOverState)
        return 0;
    // Stored before SetMouseOver runs, and repeated reports of the same state are dropped above,
    // so the handler sees changes only.
    mouseOverState = state;
    return SetMouseOver(state);
}

QByteArray CLvObject::GetDescription()
{
    return description.isEmpty() ? helptext : description;
}

// --- host-driven operations ---

int CLvObject::SetText(const QByteArray& text, int mode)
{
    // Text may come in pieces. Mode bit 1 starts collecting, plain calls then append a line each,
    // and bit 2 ends it; the text passed with either bit is ignored. Start, "a", "b", end collects
    // "a\nb\n" and shows "a\nb" once the trailing white space is cut.
    QByteArray value = text;
    if (mode & 1) {
        collecting = 1;
        return 0;
    }
    if (mode & 2) {
        collecting = 0;
        value = collectedText;
        // The cast matters: isspace is undefined for negative values, which accented CP1252
        // letters give where char is signed.
        while (!value.isEmpty() && std::isspace(static_cast<unsigned char>(value.back())))
            value.chop(1);
        collectedText.clear();
    } else if (collecting) {
        collectedText += text;
        collectedText += '\n';
        return 0;
    }
    if (window) {
        // Rich edit windows hold their text as plainText.
        const bool rich = window->metaObject()->indexOfProperty("plainText") >= 0;
        window->setProperty(rich ? "plainText" : "text", FromCp1252(value));
    }
    return 0;
}

int CLvObject::SetColors(ColorRef fore, ColorRef, ColorRef, int flags)
{
    // Returns 1 only when the colour really changed; the other two colours are not used at this
    // level.
    if ((flags & 1) && color != fore) {
        color = fore;
        return 1;
    }
    return 0;
}

// Writes through fore without a test, so it must not be null; the other two are left untouched.
int CLvObject::GetColors(ColorRef* fore, ColorRef*, ColorRef*)
{
    *fore = color;
    return 1;
}

void CLvObject::SetFontFromHost(int size, int newWeight, int styleFlags, const QByteArray& face)
{
    // Zero, or an empty face name, means leave that part of the font alone. Size 12 is kept as
    // height 120.
    if (size != 0) {
        logFont.height = size * 10;
        fontInPoints = 1;
    }
    if (newWeight != 0)
        logFont.weight = newWeight;
    // Each style has a bit to set it and one to clear it, and neither keeps it: flags 9 (1 + 8)
    // turn italic on, underline off and leave strikeout. With both bits given, clearing wins.
    auto style = [styleFlags](std::uint8_t& member, int setBit, int clearBit) {
        if (styleFlags & setBit)
            member = 1;
        if (styleFlags & clearBit)
            member = 0;
    };
    style(logFont.italic, 1, 2);
    style(logFont.underline, 4, 8);
    style(logFont.strikeOut, 16, 32);
    if (!face.isEmpty()) {
        // Zeroing the whole array first and copying at most one byte less than its size keeps the
        // name terminated; longer names are cut.
        std::memset(logFont.faceName, 0, sizeof logFont.faceName);
        std::memcpy(logFont.faceName, face.constData(),
                    std::min<size_t>(face.size(), sizeof logFont.faceName - 1));
    }
    ApplyFont();
}

void CLvObject::ApplyFont()
{
    if (window && font)
        window->setFont(*font);
    appliedFont = logFont;
}

void CLvObject::SetFont(const LogFont* from)
{
    // Null keeps the current logFont and just rebuilds font from it. That has to come before
    // ApplyFont, which hands the widget font and not logFont.
    if (from)
        logFont = *from;
    font = FontFromLogFont(logFont);
    ApplyFont();
}

void CLvObject::SetDrawSuspended(int on)
{
    drawSuspended = on;
    // Suspending has no immediate effect on the screen; resuming asks the document to update its
    // views for this object, as a partial update.
    if (on || !view)
        return;
    view->SetPartialUpdate(true);
    if (IMapDocument* doc = view->GetDocument())
        doc->UpdateAllViews(this);
    view->SetPartialUpdate(false);
}

std::unique_ptr<QBuffer> CLvObject::GetNextImageRequest(QByteArray*, int*, int*)
{
    return nullptr;
}

int CLvObject::OnImageData(std::unique_ptr<QBuffer>)
{
    return 0;
}

int CLvObject::FetchObjectImage(QIODevice& file, const QByteArray& name, IMapDocument* document)
{
    if (name.isEmpty())
        return 0;
    // The caller's document has priority; the view's is the fallback.
    if (!document && view)
        document = view->GetDocument();
    if (!document)
        return 0;
    return document->FetchItem(name, file, 2, resolutuionopt) ? 1 : 0;
}

// --- painting ---

void CLvObject::Draw(MapDC& dc)
{
    if (drawSuspended || !window)
        return;
    // On a widget the window is a child that paints itself; rendering it
    // into the parent's paint as well would draw it twice.
    if (dc.painter.device() && dc.painter.device()->devType() == QInternal::Widget)
        return;
    // A copy, since the conversion works in place and rect must stay in logical units. It serves
    // only the test against the paint area; rendering uses the logical corner.
    MapRect device = rect.Normalized();
    if (view) {
        view->LogicalToDeviceRect(device);
        const QRect paint = view->GetPaintRect().ToQRect();
        if (!paint.intersects(device.ToQRect()))
            return;
    }
    dc.painter.save();
    const QPoint corner(rect.Normalized().left, rect.Normalized().top);
    if (view)
        view->SetObjectErase(true);
    window->render(&dc.painter, corner, QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    if (view)
        view->SetObjectErase(false);
    dc.painter.restore();
}

void CLvObject::DrawToDC(MapDC& dc)
{
    // Unlike Draw, this renders the window whatever the device, the paint area or drawSuspended;
    // objects without a window draw themselves.
    if (!window) {
        Draw(dc);
        return;
    }
    const MapRect n = rect.Normalized();
    dc.painter.save();
    window->render(&dc.painter, QPoint(n.left, n.top), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    dc.painter.restore();
}

void CLvObject::DrawIfVisible(MapDC& dc)
{
    if (visibleNow)
        Draw(dc);
}

void CLvObject::PrintTo(MapDC& dc)
{
    if (!visibleNow || !printoption)
        return;
    const int saved = mouseOverState;
    // Keeps the hover look off the paper. The field is set directly so that SetMouseOver is not
    // called, and is put back afterwards.
    mouseOverState = 0;
    DrawToDC(dc);
    mouseOverState = saved;
}

void CLvObject::SendEvent(int code, const QByteArray& data, const char* ending)
{
    if (view)
        view->SendToHost(MapEventText(ID, code, data, ending));
}

QRect CLvObject::WindowRect()
{
    // Normalizes the object's own rect, not just the result, so calling this can swap its edges.
    // Without a view the result is in logical units.
    rect = rect.Normalized();
    MapRect device = rect;
    if (view)
        view->LogicalToDeviceRect(device);
    return device.ToQRect();
}

// The widget must not be null. It gets its place, state and font before it is shown, and
// visibleState is used as given, without an access check.
void CLvObject::AttachWindow(QWidget* newWindow, int visibleState)
{
    window = newWindow;
    newWindow->setObjectName(QString::number(ID));
    newWindow->setGeometry(WindowRect());
    // Without tabstop the object can still get the focus by a click, but not by the Tab key.
    newWindow->setFocusPolicy(tabstop ? Qt::StrongFocus : Qt::ClickFocus);
    newWindow->setEnabled(enabledNow != 0);
    if (!font)
        font = FontFromLogFont(logFont);
    newWindow->setFont(*font);
    newWindow->setVisible(visibleState != 0);
}

void CLvObject::OnChangedRect()
{
    if (!window || !view)
        return;
    // Converts a copy so that rect keeps its logical units; without a view there is no conversion,
    // so the window is left alone.
    MapRect device = rect;
    view->LogicalToDeviceRect(device);
    window->setGeometry(device.ToQRect());
}

void CLvObject::ScrollIntoView()
{
    if (view)
        view->ScrollToPosition(rect.left, rect.top);
}
