#include "SaveRoad.h"

#include "EditDocument.h"
#include "EditorServerLink.h"
#include "LvUnknown.h"
#include "MapServerClient.h"
#include "MapServerProtocol.h"
#include "MessageBox.h"
#include "Neighbors.h"
#include "PostScriptWriter.h"

#include <QBuffer>
#include <QImageWriter>

namespace {

// Sends the backdrop as PNG when it changed or came from another server;
// after an attempt it counts as sent to this server. A failure is reported
// and does not fail the save.
void SaveBackdrop(EditDocument& document, const QByteArray& name, EditorServerLink& link)
{
    if (link.Host() != document.BackdropServer())
        document.SetBackdropChanged(true);
    if (document.Backdrop().isNull() || !document.IsBackdropChanged())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(document.Backdrop()))
        MessageBox::show(QString::fromLatin1(kBackdropSaveFailed).arg(int(writer.error())));
    else if (!link.UploadFile(name, png, MapServerProtocol::Backdrop))
        MessageBox::show(QString::fromLatin1(kBackdropUploadFailed));
    document.SetBackdropChanged(false);
    document.SetBackdropServer(link.Host());
}

// An object of a class this program cannot show whose record the last
// store could not write back unchanged.
const CLvUnknown* FirstRecordNotKept(const CLvObList& objects)
{
    for (int i = 0; i < objects.GetCount(); ++i)
        if (const auto* unknown = dynamic_cast<const CLvUnknown*>(objects.GetAt(i)))
            if (!unknown->LastStoreIntact())
                return unknown;
    return nullptr;
}

} // namespace

bool SaveMapToServer(EditDocument& document, const QByteArray& name, EditorServerLink& link,
                     QSize screen)
{
    if (screen.width() > 800 || screen.height() > 600) {
        if (MessageBox::show(QString::fromLatin1(kResolutionQuestion), MessageBox::YesNo,
                             MessageBox::Error) != MessageBox::IdYes)
            return true;
    }
    if (name.isEmpty()) {
        MessageBox::show(QString::fromLatin1(kNeedMapName));
        return false;
    }
    const MapHeader& header = document.Header();
    if (header.view.description.isEmpty()) {
        MessageBox::show(QString::fromLatin1(kNeedDescription));
        return false;
    }
    if (header.appcode.isEmpty()) {
        MessageBox::show(QString::fromLatin1(kNeedAppCode));
        return false;
    }
    if (!link.Connect())
        return false;
    ComputeNeighbors(document.Objects());
    const QByteArray archive = document.Serialize();
    if (const CLvUnknown* kept = FirstRecordNotKept(document.Objects())) {
        MessageBox::show(QString::fromLatin1(kRecordNotKept).arg(kept->ID).arg(QString::fromLatin1(kept->StoredClass())));
        return false;
    }
    if (!link.UploadFile(name, archive, MapServerProtocol::Map))
        return false;
    link.PutDescription(name, header.view.description, header.appcode, header.custcode,
                        header.torv != 0);
    // The PostScript copy is reported but does not fail the save.
    if (header.savePS && !header.psfile.isEmpty() &&
        !link.UploadFile(header.psfile, WriteMapPostScript(document, name),
                         MapServerProtocol::PostScript))
        MessageBox::show(QString::fromLatin1(kPostScriptFailed));
    SaveBackdrop(document, name, link);
    document.SetModifiedFlag(false);
    return true;
}
