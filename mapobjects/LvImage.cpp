/*
 * Obtains an image file, decodes it, fits it to the object and paints it through a region that
 * leaves out the transparent colour. The bytes come either by GetNextImageRequest, whose filled
 * buffer goes to OnImageData, or by SetText, which fetches the file itself and then calls Rescale.
 * The region is derived from the bitmap and the transparency settings, so a change to any of these
 * needs BuildRegion before the next Draw.
 */
#include "LvImage.h"

#include "ItemNames.h"
#include "ObjectPropertyTables.h"
#include "PictureRegion.h"
#include "SmallHelpers.h"
#include "SystemColors.h"

#include <QPainter>

CLvImage::CLvImage()
{
    kindText = "image";
    securityexempt = 1;
}

// Fields are read in the order they are written, each group from the version that introduced it;
// an older archive leaves the later ones unchanged.
void CLvImage::SerializeData(Archive& ar)
{
    CLvRect::SerializeData(ar);
    const qint64 block = ar.OpenBlock();
    if (ar.IsStoring()) {
        ar.WriteInt(kLvImageVersion);
        ar.WriteInt(resolutuionopt);
        ar.WriteString(imagename);
        for (int v : {transparency, int(transparentcolor), delayload, scalelarger, scalesmaller, fillonexpand,
                      int(fillcolor), usehighres})
            ar.WriteInt(v);
        ar.CloseBlock(block);
        return;
    }
    const int v = ar.ReadInt();
    if (v >= 1) {
        resolutuionopt = ar.ReadInt();
        imagename = ar.ReadString();
    }
    if (v >= 2) {
        transparency = ar.ReadInt();
        transparentcolor = ColorRef(ar.ReadInt());
    }
    if (v >= 3)
        delayload = ar.ReadInt();
    if (v >= 4)
        scalelarger = ar.ReadInt();
    if (v >= 5) {
        scalesmaller = ar.ReadInt();
        fillonexpand = ar.ReadInt();
        fillcolor = ColorRef(ar.ReadInt());
    }
    if (v >= 6)
        usehighres = ar.ReadInt();
    ar.CloseBlock(block);
    // Not stored but derived: a picture that is not delayed is requested at the first call of
    // GetNextImageRequest, while a delayed one answers that call with null.
    requestToken = delayload ? 0 : 1;
}

bool CLvImage::ViaHostSession() const
{
    return view && view->IsInitialized() && view->GetDocument() && view->GetDocument()->IsHostTransfer();
}

// The token alternates. At 1 it is set to 0 and a request is made; at 0 it is set back to 1 and
// null is returned. A caller that asks until it gets null thus receives one request, and the
// object is ready for another round. The output arguments are written only when a buffer is
// returned.
std::unique_ptr<QBuffer> CLvImage::GetNextImageRequest(QByteArray* name, int* type, int* option)
{
    if (!requestToken) {
        requestToken = 1;
        return nullptr;
    }
    requestToken = 0;
    const QByteArray file = ConfinedItemName(imagename);
    if (file.isEmpty())
        return nullptr;
    if (usehighres && IsLargeScreen(view)) {
        *name = HighResItemName(file);
        // Rescale then treats the picture as drawn for a 1024 by 768 screen.
        origresX = 1024;
        origresY = 768;
    } else {
        *name = file;
    }
    *type = 2;
    *option = resolutuionopt;
    auto buffer = std::make_unique<QBuffer>();
    buffer->open(QIODevice::ReadWrite);
    return buffer;
}

// The old picture is dropped first, so a null buffer or undecodable data leaves the object empty
// and returns 0. The RGB32 format has no alpha channel; transparency comes from the colour alone.
int CLvImage::OnImageData(std::unique_ptr<QBuffer> file)
{
    bitmap = QImage();
    region = QRegion();
    if (!file)
        return 0;
    QImage image;
    if (!image.loadFromData(file->data()))
        return 0;
    bitmap = image.convertToFormat(QImage::Format_RGB32);
    BuildRegion();
    return 1;
}

// The region is in bitmap coordinates, and Draw moves it to the object's place. A null clip means
// no clipping.
void CLvImage::BuildRegion(const QRect& clip)
{
    if (bitmap.isNull()) {
        region = QRegion();
        return;
    }
    region = transparency ? OpaqueRegion(bitmap, transparentcolor) : QRegion(bitmap.rect());
    if (!clip.isNull())
        region &= clip;
}

int CLvImage::SetText(const QByteArray& text, int)
{
    const bool viaHost = ViaHostSession();
    if (viaHost) {
        // In a host session the calls alternate: one asks the host for the picture, the next one
        // loads it.
        awaitingHostImage = !awaitingHostImage;
        view->GetDocument()->SetHostTransfer(true, awaitingHostImage);
    }
    // An unchanged name needs no work, unless it belongs to a delayed picture that has not been
    // loaded yet.
    if (text == imagename && !(bitmap.isNull() && delayload))
        return 0;
    imagename = usehighres && IsLargeScreen(view) ? HighResItemName(text) : text;
    if (usehighres && IsLargeScreen(view)) {
        origresX = 1024;
        origresY = 768;
    }
    if (viaHost && awaitingHostImage) {
        SendEvent(135, imagename, "\r");
        // Emptied so that the next call, bringing the same name, is not taken as unchanged.
        imagename.clear();
        return 1;
    }
    auto file = std::make_unique<QBuffer>();
    file->open(QIODevice::ReadWrite);
    // A failed fetch returns before OnImageData, so the old picture stays.
    if (!FetchObjectImage(*file, ConfinedItemName(imagename), nullptr))
        return 0;
    if (view)
        view->InvalidateObject(this, true);
    OnImageData(std::move(file));
    rect = rect.Normalized();
    if (view) {
        const QSize design = view->GetDesignResolution();
        const QSize display = view->GetDisplayResolution();
        Rescale(design.width(), design.height(), display.width(), display.height());
    }
    return 1;
}

// kNoColor turns transparency off but keeps the stored colour; any other value turns it on.
// Returns 1 when the colour or the transparency changed.
int CLvImage::SetColors(ColorRef fore, ColorRef, ColorRef, int)
{
    const int wasTransparent = transparency;
    transparency = fore != kNoColor;
    if (fore == transparentcolor || fore == kNoColor) {
        if (transparency != wasTransparent)
            BuildRegion();
        return transparency != wasTransparent;
    }
    transparentcolor = fore;
    BuildRegion();
    return 1;
}

// Equal from values mean a plain zoom: 200 by 100 pixels from 100 to 50 become 100 by 50.
// Otherwise the picture is scaled from its original resolution to the new one.
void CLvImage::Rescale(int fromX, int fromY, int toX, int toY)
{
    rect = rect.Normalized();
    QSize size = bitmap.size();
    if (fromX == fromY) {
        // After a resolution change the zoom starts again from the file, not from pixels already
        // fitted once, and from the size that change gave. Zeros for both from values restore that
        // size without zooming.
        if (!scaledSize.isNull()) {
            auto file = std::make_unique<QBuffer>();
            file->open(QIODevice::ReadWrite);
            if (FetchObjectImage(*file, ConfinedItemName(imagename), nullptr))
                OnImageData(std::move(file));
            size = scaledSize;
        }
        if (fromX != 0 && fromY != 0)
            size = QSize(int(std::int64_t(size.width()) * toX / fromX), int(std::int64_t(size.height()) * toY / fromY));
    } else if ((toX != origresX || toY != origresY) && origresX != 0 && origresY != 0) {
        const int width = int(std::int64_t(toX) * size.width() / origresX);
        // A square picture stays square. At 32 by 32, going from 640 by 480 to 1280 by 1024, it
        // becomes 64 by 64, not 64 by 68.
        const int height = size.width() == size.height() ? width : int(std::int64_t(toY) * size.height() / origresY);
        size = QSize(width, height);
        scaledSize = size;
    }
    // A difference of one pixel is taken as rounding, and the object keeps its size.
    if (std::abs(size.width() - rect.Width()) == 1)
        size.setWidth(rect.Width());
    if (std::abs(size.height() - rect.Height()) == 1)
        size.setHeight(rect.Height());
    if (bitmap.isNull() || size.width() < 1 || size.height() < 1)
        return;
    rect.right = MapRect::Clamp(std::int64_t(rect.left) + size.width());
    rect.bottom = MapRect::Clamp(std::int64_t(rect.top) + size.height());
    const QRect centred = FitBitmap(bitmap, size.width(), size.height(), scalelarger, scalesmaller, fillonexpand,
                                    ToQColor(fillcolor));
    // Follows the fitting because the region is built from the bitmap's pixels.
    BuildRegion(centred);
}

void CLvImage::Draw(MapDC& dc)
{
    if (drawSuspended || bitmap.isNull())
        return;
    MapRect device = rect.Normalized();
    if (view)
        view->LogicalToDeviceRect(device);
    const QRect target = device.ToQRect();
    QPainter& p = dc.painter;
    p.save();
    p.setClipRegion(region.translated(target.topLeft()), Qt::IntersectClip);
    // Printing stretches the picture to the device rectangle; the screen gets it pixel for pixel,
    // since Rescale has done the fitting.
    if (dc.printing)
        p.drawImage(target, bitmap);
    else
        p.drawImage(target.topLeft(), bitmap);
    p.restore();
}

QByteArray CLvImage::GetXmlAttributes() const
{
    QByteArray out = CLvRect::GetXmlAttributes() + " ";
    AppendXmlAttributes(out, ImagePropertyTable(), *this);
    return out;
}
