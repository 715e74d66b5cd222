/*
 * Fetches the pictures that buttons and image objects show in the editor and hands them to those
 * objects. The name is settled first, with the high-resolution prefix where it applies, then the
 * caller's fetch function supplies the bytes. A missing name, a failed fetch or empty data ends
 * the attempt before the object is touched.
 */
#include "DesignImages.h"

#include <QBuffer>

#include "ItemNames.h"
#include "LvButton.h"
#include "LvImage.h"
#include "LvObList.h"

QByteArray DesignImageName(const QByteArray& file, bool highRes, bool largeScreen)
{
    const QByteArray confined = ConfinedItemName(file);
    if (confined.isEmpty() || !highRes || !largeScreen || confined.startsWith("1024/"))
        return confined;
    return "1024/" + confined;
}

QByteArray StoredImageName(const QByteArray& entered, bool highRes)
{
    QByteArray name = entered;
    // A loop, so that "1024/1024/a.bmp" also comes down to "a.bmp".
    while (highRes && name.startsWith("1024/"))
        name.remove(0, 5);
    return name;
}

namespace {

void LoadButtonImage(CLvButton& button, const DesignImageFetch& fetch, bool largeScreen)
{
    if (!button.look.bitmapbutton)
        return;
    const QByteArray name = DesignImageName(button.imageFiles[kStateUp], button.usehighres, largeScreen);
    QByteArray data;
    if (name.isEmpty() || !fetch(name, button.resolutuionopt, &data) || data.isEmpty())
        return;
    QBuffer up(&data);
    up.open(QIODevice::ReadOnly);
    // Only the up entry is filled; the other states stay null pointers.
    std::array<QBuffer*, kStateCount> files{};
    files[kStateUp] = &up;
    if (!button.look.LoadBitmaps(files) || button.look.bitmaps[kStateUp].isNull())
        return;
    const QSize size = button.look.bitmaps[kStateUp].size();
    // Normalised first so that the top-left corner stays fixed while the far sides follow the
    // picture: a left of 10 and a width of 64 give a right of 74.
    button.rect = button.rect.Normalized();
    button.rect.right = button.rect.left + size.width();
    button.rect.bottom = button.rect.top + size.height();
}

void LoadImagePicture(CLvImage& image, const DesignImageFetch& fetch, bool largeScreen)
{
    const QByteArray name = DesignImageName(image.imagename, image.usehighres, largeScreen);
    QByteArray data;
    if (name.isEmpty() || !fetch(name, image.resolutuionopt, &data) || data.isEmpty())
        return;
    // The buffer is handed over with its own copy of the bytes, so it does not depend on the local
    // array.
    auto file = std::make_unique<QBuffer>();
    file->setData(data);
    file->open(QIODevice::ReadOnly);
    image.OnImageData(std::move(file));
}

} // namespace

void LoadDesignImage(CLvObject& object, const DesignImageFetch& fetch, bool largeScreen)
{
    if (auto* button = dynamic_cast<CLvButton*>(&object))
        LoadButtonImage(*button, fetch, largeScreen);
    else if (auto* image = dynamic_cast<CLvImage*>(&object))
        LoadImagePicture(*image, fetch, largeScreen);
}

void LoadDesignImages(const CLvObList& objects, const DesignImageFetch& fetch, bool largeScreen)
{
    for (int i = 0; i < objects.GetCount(); ++i)
        LoadDesignImage(*objects.GetAt(i), fetch, largeScreen);
}
