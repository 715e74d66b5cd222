/*
 * Holds a map button's caption, colours and per-state pictures, and drives the push-button widget
 * that shows them. A record is loaded first, then Create copies the colours into look and makes
 * the widget; later changes go to look and ask the widget to repaint. Pictures arrive
 * asynchronously: GetNextImageRequest hands out one buffer per named picture, and OnImageData
 * collects them and loads them together once the last is back. Arrays per state share one index,
 * with the fifth picture stored apart from the first four in the record.
 */
#include "LvButton.h"

#include "CaptionText.h"
#include "Cp1252.h"
#include "ItemNames.h"
#include "ObjectPropertyTables.h"
#include "SmallHelpers.h"

#include <QPainter>

namespace {

// Indexed by state, in the same order as imageFiles and the other per-state arrays.
const char* const kPictureElements[kStateCount] = {"bitmapup", "bitmapdown", "bitmapfocus", "bitmapdisabled",
                                                   "bitmapmouseover"};

} // namespace

CLvButton::CLvButton()
{
    kindText = "button";
    focusable = 1;
    color = kButtonTextColor;
    bgcolor = kButtonFaceColor;
}

CLvButton::~CLvButton()
{
    // The QPointer is null if the parent widget has already destroyed the control, and deleting
    // null does nothing.
    delete ctrl.data();
}

void CLvButton::dropImageData()
{
    for (auto& file : imageData)
        file.reset();
    // Forgotten along with the buffers, so that a later buffer at a reused address cannot match an
    // old request.
    requested.fill(nullptr);
}

void CLvButton::SerializeData(Archive& ar)
{
    CLvRect::SerializeData(ar);
    const qint64 block = ar.OpenBlock();
    if (ar.IsStoring())
        StoreButtonRecord(ar);
    else
        LoadButtonRecord(ar);
    ar.CloseBlock(block);
}

// The order must mirror LoadButtonRecord read at the newest version. Fields that came to be kept
// per state are split: state 0 goes in the old single slot and states 1 to 4 further on, so the
// earlier part of the record keeps its layout.
void CLvButton::StoreButtonRecord(Archive& ar) const
{
    const ButtonLook& k = look;
    ar.WriteInt(kLvButtonVersion);
    ar.WriteString(caption);
    ar.WriteInt(k.bitmapbutton);
    for (int i = 0; i < 4; ++i)
        ar.WriteString(imageFiles[i]);
    ar.WriteInt(resolutuionopt);
    ar.WriteString(imageFiles[4]);
    ar.WriteInt(k.drawborders[0]);
    ar.WriteInt(k.upraised);
    for (int i = 0; i < kStateCount; ++i) {
        ar.WriteInt(k.transparent[i]);
        ar.WriteInt(std::int32_t(k.transcolor[i]));
    }
    ar.WriteInt(k.transparentbt);
    ar.WriteInt(k.defaultbutton);
    ar.WriteInt(scalelarger[0]);
    for (int i = 1; i < kStateCount; ++i) {
        ar.WriteInt(scalelarger[i]);
        ar.WriteInt(k.drawborders[i]);
    }
    for (int i = 0; i < kStateCount; ++i) {
        ar.WriteInt(scalesmaller[i]);
        ar.WriteInt(originalres[i].x());
        ar.WriteInt(originalres[i].y());
        ar.WriteInt(k.filltransparency[i]);
        ar.WriteInt(std::int32_t(k.fillcolor[i]));
    }
    ar.WriteInt(usehighres);
    ar.WriteInt(sendmouseover);
    ar.WriteInt(sendhovertabs);
}

// Each test covers the fields that version added, and later fields keep the values they had. A
// version 6 record, for instance, yields the caption, bitmapbutton, all five picture names and
// resolutuionopt, then stops before the borders. A new field needs a new version number and a
// place at the end, in both methods.
void CLvButton::LoadButtonRecord(Archive& ar)
{
    ButtonLook& k = look;
    const int v = ar.ReadInt();
    caption = ar.ReadString();
    if (v >= 4) {
        k.bitmapbutton = ar.ReadInt();
        for (int i = 0; i < 4; ++i)
            imageFiles[i] = ar.ReadString();
    }
    if (v >= 5)
        resolutuionopt = ar.ReadInt();
    if (v >= 6)
        imageFiles[4] = ar.ReadString();
    // Up to version 13 one value serves all states. From version 14 the loop below replaces it for
    // states 1 to 4, and state 0 keeps this one. scalelarger works the same way.
    if (v >= 7)
        k.drawborders.fill(ar.ReadInt());
    if (v >= 8)
        k.upraised = ar.ReadInt();
    if (v >= 9) {
        for (int i = 0; i < kStateCount; ++i) {
            k.transparent[i] = ar.ReadInt();
            k.transcolor[i] = ColorRef(ar.ReadInt());
        }
    }
    if (v >= 10)
        k.transparentbt = ar.ReadInt();
    if (v >= 11)
        k.defaultbutton = ar.ReadInt();
    if (v < 12)
        color = kButtonTextColor;
    // Applies to every version: the record carries no face colour of its own.
    bgcolor = kButtonFaceColor;
    if (v >= 13)
        scalelarger.fill(ar.ReadInt());
    // Gives each state the object's single resolution first; only version 14 and later replace it.
    originalres.fill(QPoint(origresX, origresY));
    if (v >= 14) {
        for (int i = 1; i < kStateCount; ++i) {
            scalelarger[i] = ar.ReadInt();
            k.drawborders[i] = ar.ReadInt();
        }
        for (int i = 0; i < kStateCount; ++i) {
            scalesmaller[i] = ar.ReadInt();
            // Read into a local first, because C++ does not fix the order in which two arguments
            // of one call are evaluated, and x comes before y in the record.
            const int x = ar.ReadInt();
            originalres[i] = QPoint(x, ar.ReadInt());
            k.filltransparency[i] = ar.ReadInt();
            k.fillcolor[i] = ColorRef(ar.ReadInt());
        }
    } else if (k.drawborders[0]) {
        // Older records with borders keep only the picture of state 0.
        for (int i = 1; i < kStateCount; ++i)
            imageFiles[i].clear();
    }
    if (v >= 15)
        usehighres = ar.ReadInt();
    if (v >= 16)
        sendmouseover = ar.ReadInt();
    if (v >= 17)
        sendhovertabs = ar.ReadInt();
}

int CLvButton::Create(IMapView* newView, int visibleState)
{
    CLvObject::Create(newView, visibleState);
    // isNull means both coordinates are 0, so only a resolution that was never set is filled in.
    for (QPoint& res : originalres)
        if (res.isNull())
            res = QPoint(origresX, origresY);
    look.textColor = color;
    // A transparent button has no face colour whatever bgcolor holds; bgcolor itself is left as it
    // was.
    look.faceColor = look.transparentbt ? kNoColor : bgcolor;
    QWidget* parent = view ? view->GetObjectParent() : nullptr;
    if (!parent)
        return 0;
    ctrl = new CLvButtonCtrl(look, parent);
    ctrl->setText(FromCp1252(caption));
    AttachWindow(ctrl, visibleNow);
    // The handlers capture this, which is sound because the destructor deletes the control, and
    // the connections end with it.
    QObject::connect(ctrl, &QAbstractButton::clicked, ctrl, [this] {
        if (IsEnabled())
            SendEvent(1);
    });
    QObject::connect(ctrl, &CLvButtonCtrl::focusChanged, ctrl, [this](bool in) {
        // Gaining focus reports this button's ID, losing it reports 0. The second argument is 1
        // here and 0 for the stored default set below.
        if (view)
            view->SetDefaultButton(in ? ID : 0, 1);
    });
    ctrl->FitToPicture();
    if (look.defaultbutton && view)
        view->SetDefaultButton(ID, 0);
    return 1;
}

void CLvButton::Draw(MapDC& dc)
{
    if (drawSuspended || !ctrl)
        return;
    dc.painter.save();
    dc.painter.setFont(ctrl->font());
    // On paper only the forced state and the disabled state count; on screen the control's current
    // state is drawn.
    const int state = dc.printing ? ChooseButtonState(look.forcedState, false, false, !ctrl->isEnabled(), false)
                                  : ctrl->CurrentState();
    look.Draw(dc.painter, rect.ToQRect(), state, FromCp1252(caption), false);
    dc.painter.restore();
}

int CLvButton::SetText(const QByteArray& text, int)
{
    if (text == caption)
        return 0;
    caption = text;
    if (ctrl)
        ctrl->setText(FromCp1252(caption));
    return 1;
}

// Bit 1 of flags selects the text colour and bit 2 the face; the third colour is ignored. Returns
// 1 only if a selected colour differs. With flags 2 and kNoColor as back, the face turns
// transparent and the text colour stays.
int CLvButton::SetColors(ColorRef fore, ColorRef back, ColorRef, int flags)
{
    bool changed = false;
    if ((flags & 1) && color != fore) {
        color = fore;
        changed = true;
    }
    if ((flags & 2) && bgcolor != back) {
        bgcolor = back;
        changed = true;
    }
    if (!changed)
        return 0;
    if (flags & 1)
        look.textColor = color;
    if (flags & 2) {
        look.transparentbt = back == kNoColor;
        look.faceColor = back;
    }
    if (ctrl)
        ctrl->update();
    return 1;
}

int CLvButton::GetColors(ColorRef* fore, ColorRef* back, ColorRef*)
{
    *fore = color;
    *back = bgcolor;
    // Both bits, in the numbering of SetColors' flags: text and face are given.
    return 3;
}

void CLvButton::SetDefault(int on)
{
    if (look.defaultbutton == on)
        return;
    look.defaultbutton = on;
    if (ctrl)
        ctrl->update();
}

// Called repeatedly until it returns null, which also rewinds nextImage for another round. States
// without a usable picture name are passed over: with names for states 0 and 3 only, two calls
// give buffers and the third gives null. The caller owns the buffer; requested keeps its bare
// address just to recognise it later.
std::unique_ptr<QBuffer> CLvButton::GetNextImageRequest(QByteArray* name, int* type, int* option)
{
    if (!look.bitmapbutton)
        return nullptr;
    do
        ++nextImage;
    while (nextImage < kStateCount && ConfinedItemName(imageFiles[nextImage]).isEmpty());
    if (nextImage >= kStateCount) {
        nextImage = -1;
        return nullptr;
    }
    const QByteArray file = ConfinedItemName(imageFiles[nextImage]);
    if (usehighres && IsLargeScreen(view)) {
        *name = HighResItemName(file);
        // Rescale divides by this resolution, so it has to match the picture actually asked for.
        originalres[kStateUp] = QPoint(1024, 768);
    } else {
        *name = file;
    }
    *type = 2;
    *option = resolutuionopt;
    ++pendingImages;
    auto buffer = std::make_unique<QBuffer>();
    buffer->open(QIODevice::ReadWrite);
    // The map fills the file and hands it back through OnImageData.
    requested[nextImage] = buffer.get();
    return buffer;
}

int CLvButton::OnImageData(std::unique_ptr<QBuffer> file)
{
    for (int i = 0; i < kStateCount; ++i)
        if (file && requested[i] == file.get()) {
            requested[i] = nullptr;
            imageData[i] = std::move(file);
        }
    // A null or unknown buffer counts too, so a request that failed must still be reported or the
    // pictures are never loaded. With three requests the first two calls return here and the third
    // goes on to load.
    if (--pendingImages > 0)
        return 1;
    pendingImages = 0;
    std::array<QBuffer*, kStateCount> files{};
    // Empty buffers are left as null entries.
    for (int i = 0; i < kStateCount; ++i)
        if (imageData[i] && imageData[i]->size() > 0)
            files[i] = imageData[i].get();
    look.LoadBitmaps(files);
    // Only after LoadBitmaps, since files points into these buffers.
    dropImageData();
    if (ctrl)
        ctrl->FitToPicture();
    return 1;
}

// Sizes the button in one of two ways. With equal from values it fetches the pictures again and
// scales the remembered scaledSize; otherwise it works from the picture of the up state and the
// resolution it was made for, and remembers the result. The top left corner stays put in both.
void CLvButton::Rescale(int fromX, int fromY, int toX, int toY)
{
    rect = rect.Normalized();
    QSize size(rect.Width(), rect.Height());
    if (fromX == fromY) {
        std::array<QBuffer, kStateCount> files;
        std::array<QBuffer*, kStateCount> given{};
        for (int i = 0; i < kStateCount; ++i) {
            const QByteArray file = ConfinedItemName(imageFiles[i]);
            files[i].open(QIODevice::ReadWrite);
            if (FetchObjectImage(files[i], file, nullptr))
                given[i] = &files[i];
        }
        // If no picture could be fetched, the ones already loaded are kept.
        if (std::any_of(given.begin(), given.end(), [](QBuffer* b) { return b; }))
            look.LoadBitmaps(given);
        // From 100 to 150, a remembered 80 by 20 becomes 120 by 30. Zero from values would divide
        // by zero, so they leave the rectangle's size alone.
        if (fromX != 0 && fromY != 0 && !scaledSize.isNull())
            size = QSize(scaledSize.width() * toX / fromX, scaledSize.height() * toY / fromY);
    } else {
        const QImage& up = look.bitmaps[kStateUp];
        const QPoint res = originalres[kStateUp];
        if (!up.isNull()) {
            size = up.size();
            // A 200 by 100 picture made for 1024 by 768 becomes 250 by 125 at 1280 by 960. Without
            // a picture the rectangle keeps its size.
            if ((toX != res.x() || toY != res.y()) && res.x() != 0 && res.y() != 0)
                size = QSize(size.width() * toX / res.x(), size.height() * toY / res.y());
        }
        // A difference of one unit is taken as rounding, so the rectangle does not creep when it
        // is rescaled again.
        if (std::abs(size.width() - rect.Width()) == 1)
            size.setWidth(rect.Width());
        if (std::abs(size.height() - rect.Height()) == 1)
            size.setHeight(rect.Height());
        scaledSize = size;
    }
    // Added in 64 bits and then clamped, so a large size cannot overflow the coordinate.
    rect.right = MapRect::Clamp(std::int64_t(rect.left) + size.width());
    rect.bottom = MapRect::Clamp(std::int64_t(rect.top) + size.height());
    if (size.width() < 1 || size.height() < 1)
        return;
    for (int i = 0; i < kStateCount; ++i)
        if (!look.bitmaps[i].isNull())
            FitBitmap(look.bitmaps[i], size.width(), size.height(), scalelarger[i], scalesmaller[i],
                      look.filltransparency[i], ToQColor(look.fillcolor[i]));
}

QByteArray CLvButton::GetDescription()
{
    if (!description.isEmpty())
        return description;
    if (!helptext.isEmpty())
        return helptext;
    return WithoutMnemonics(caption);
}

void CLvButton::SetAccess(int level)
{
    // An exempt button gets full access whatever level is passed. Levels below 2 all end as 1.
    accessLevel = securityexempt ? 2 : level;
    if (accessLevel >= 2) {
        visibleNow = enabledNow = 1;
        // The flags are set even on a page that is not showing; the window itself is touched only
        // when the page is.
        if (pageVisible) {
            Enable(1);
            Show(1, 0);
        }
        return;
    }
    // A button is never hidden by security: it stays visible and disabled.
    accessLevel = 1;
    if (enabledNow)
        Enable(0);
    enabledNow = 0;
    visibleNow = 1;
    const bool viaHost = view && view->GetDocument() && view->GetDocument()->IsHostTransfer();
    if (pageVisible && viaHost) {
        Enable(0);
        Show(1, 0);
    }
}

int CLvButton::SetMouseOver(int state)
{
    if (look.mouseOverState == state)
        return 0;
    look.mouseOverState = state;
    if (ctrl)
        ctrl->update();
    return 1;
}

QByteArray CLvButton::GetXmlAttributes() const
{
    QByteArray out = CLvRect::GetXmlAttributes() + " ";
    AppendXmlAttributes(out, ButtonPropertyTable(), *this);
    return out;
}

QByteArray CLvButton::GetXmlElements() const
{
    if (!look.bitmapbutton)
        return {};
    QByteArray out;
    // Every state gets an element, even one without a picture, so the number and order of elements
    // are fixed.
    for (int i = 0; i < kStateCount; ++i) {
        out += "\t\t\t<";
        out += kPictureElements[i];
        out += ' ';
        AppendStateXmlAttributes(out, ButtonStatePropertyTable(), *this, i);
        out.chop(1); // the element's last attribute closes the tag
        out += ">\n</";
        out += kPictureElements[i];
        out += ">\n";
    }
    return out;
}
