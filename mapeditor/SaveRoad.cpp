#include "SaveRoad.h"

#include "EditDocument.h"
#include "EditorServerLink.h"
#include "MapServerClient.h"
#include "MapServerProtocol.h"
#include "MessageBox.h"
#include "Neighbors.h"
#include "PostScriptWriter.h"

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
    if (!link.UploadFile(name, document.Serialize(), MapServerProtocol::Map))
        return false;
    link.PutDescription(name, header.view.description, header.appcode, header.custcode,
                        header.torv != 0);
    // The PostScript copy is reported but does not fail the save.
    if (header.savePS && !header.psfile.isEmpty() &&
        !link.UploadFile(header.psfile, WriteMapPostScript(document, name),
                         MapServerProtocol::PostScript))
        MessageBox::show(QString::fromLatin1(kPostScriptFailed));
    document.SetModifiedFlag(false);
    return true;
}
