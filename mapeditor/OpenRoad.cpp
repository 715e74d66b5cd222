#include "OpenRoad.h"

#include "EditDocument.h"
#include "EditorServerLink.h"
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
    while (!fresh.Objects().IsEmpty())
        document.Objects().AddTail(fresh.Objects().RemoveAt(0));
    document.SetModifiedFlag(false);
    return fetched ? OpenResult::Opened : OpenResult::NewMap;
}
