/*
 * Fetches a map from the server, reads it into a separate document and only then replaces the
 * contents of the open one, so a failed fetch or a corrupt map leaves the open document untouched.
 * A map the server lacks goes the same way with an empty document and gets its starting font and
 * background. The backdrop is a second item, fetched after the header that announces it is in
 * place.
 */
#include "OpenRoad.h"

#include <QBuffer>
#include <QImageReader>

#include "DefaultColors.h"
#include "EditDocument.h"
#include "EditorServerLink.h"
#include "FontConversion.h"
#include "LvObject.h"
#include "MapReference.h"
#include "MapServerProtocol.h"
#include "MessageBox.h"

OpenResult OpenMapFromServer(EditDocument& document, const QByteArray& reference,
                             EditorServerLink& link, QByteArray* name)
{
    *name = ParseMapReference(reference).name;
    QByteArray bytes;
    bool missing = false;
    const bool fetched =
        !name->isEmpty() && link.FetchItem(*name, MapServerProtocol::Map, &bytes, &missing);
    // An empty name is not a failure: nothing is fetched and it opens as a new map.
    if (!fetched && !missing && !name->isEmpty())
        return OpenResult::Failed;
    EditDocument fresh;
    fresh.Ids() = document.Ids();
    if (fetched && !fresh.Deserialize(bytes)) {
        MessageBox::show(QString::fromLatin1(kCorruptMapMessage));
        return OpenResult::Failed;
    }
    document.DeleteContents();
    document.Header() = fresh.Header();
    // Taking from the front and adding at the tail keeps the objects in their order while they
    // change lists.
    while (!fresh.Objects().IsEmpty())
        document.Objects().AddTail(fresh.Objects().RemoveAt(0));
    if (document.Header().backdropPresent)
        LoadBackdrop(document, *name, link);
    if (!fetched)
        StartNewMap(document.Header());
    // Comes last, so that the map counts as unmodified whatever the steps before did to the flag.
    document.SetModifiedFlag(false);
    return fetched ? OpenResult::Opened : OpenResult::NewMap;
}

void StartNewMap(MapHeader& header)
{
    header.mapFont = SystemLogFont();
    // Without named colours the header keeps the background it came with.
    if (theDefaultColors.isEmpty())
        return;
    header.view.backgroundColorIndex = 0;
    header.view.backgroundColor = theDefaultColors.first().GetColor();
}

void LoadBackdrop(EditDocument& document, const QByteArray& name, EditorServerLink& link)
{
    QByteArray bytes;
    // The result is not looked at: the bytes must decode as an image, or the map stays open
    // without a backdrop.
    link.FetchItem(name, MapServerProtocol::Backdrop, &bytes);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull()) {
        document.SetBackdrop({});
        MessageBox::show(QStringLiteral("Error %1 loading image").arg(int(reader.error())));
        return;
    }
    document.SetBackdrop(image.convertToFormat(QImage::Format_RGB888));
    document.SetBackdropServer(link.Host());
    document.SetBackdropChanged(false);
}
