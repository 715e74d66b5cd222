// The map document's side of a host-session transfer: the host delivers
// maps and images through the session's file transfer into the cache, the
// document asks for them with event texts and tells the host with "done\n"
// when a stage is complete.
#include "LvEditDoc.h"

#include "LvObject.h"
#include "MapCache.h"
#include "MapReference.h"
#include "MapServerProtocol.h"

#include <QBuffer>

namespace {

// A cached copy that came through the host session carries no map-server
// version, so that it never passes for one.
constexpr int kHostCopyVersion = -1;

constexpr char kDone[] = "done\n";

} // namespace

void CLvEditDoc::storeHostFile(const QByteArray& name, int type)
{
    if (!m_view)
        return;
    const std::optional<QByteArray> data = m_view->TakeHostFile();
    if (data && !data->isEmpty())
        m_context.cache.WriteCacheFile(name, *data, type, kHostCopyVersion);
}

void CLvEditDoc::requestSubMap(const QByteArray& reference)
{
    if (!m_view)
        return;
    const bool hold = m_view->GetEventHold(0);
    m_view->SetEventHold(0, true);
    m_view->SendToHost("get\n");
    m_view->SendToHost(reference + '\n');
    m_view->SetEventHold(0, hold);
    m_view->SetEventHold(1, true);
}

void CLvEditDoc::FetchImagesThroughHost(int first)
{
    const bool laidOut = m_view && m_view->IsInitialized();
    const bool hold = m_view && m_view->GetEventHold(0);
    if (m_view)
        m_view->SetEventHold(0, true);
    for (int i = qMax(0, first); i < m_objects.GetCount();) {
        CLvObject* object = m_objects.GetAt(i);
        QByteArray name;
        int type = MapServerProtocol::Image;
        int local = 0;
        while (std::unique_ptr<QBuffer> file = object->GetNextImageRequest(&name, &type, &local)) {
            if (local == 1) {
                m_items.CopyLocalFile(name, *file);
            } else {
                if (m_view) {
                    m_view->SendToHost("getimg\n");
                    m_view->SendToHost(name + '\n');
                }
                // The cache is the only source in this mode; a copy the host
                // delivered before shows at once.
                m_context.cache.ReadCachedFile(name, *file, type);
            }
            object->OnImageData(std::move(file));
        }
        // While a sub-map is pending after the layout its objects only carry
        // the image requests; the embedded map merges the map itself.
        if (m_transferPending && laidOut)
            RemoveObject(object);
        else
            ++i;
    }
    if (m_busyFlag && m_view)
        m_view->QueueHeldEvent(kDone);
    if (m_view)
        m_view->SetEventHold(0, hold);
}

int CLvEditDoc::LoadMapFromHost(const QByteArray& reference)
{
    const int before = m_objects.GetCount();
    const MapReference ref = ParseMapReference(reference);
    if (ref.name.isEmpty())
        return 0;
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    if (!fetchMap(ref, file, !m_transferPending))
        return 0;
    m_pathName = ref.name;
    const MapRect mapRect = m_header.mapRect;
    Serialize(file);
    if (m_loadSucceeded == 0)
        return 0;
    m_header.mapRect = mapRect;
    if (m_objects.GetCount() == before)
        return 0;
    FetchImagesThroughHost(before);
    if (!m_busyFlag) {
        if (m_view) {
            const bool hold = m_view->GetEventHold(0);
            m_view->SetEventHold(0, true);
            m_view->SetEventHold(1, true);
            m_view->QueueHeldEvent(kDone);
            m_view->SetEventHold(0, hold);
        }
        m_transferPending = false;
    }
    // Objects that arrive after the layout get their windows now.
    const int kept = m_objects.GetCount() - before;
    if (kept > 0 && m_view && m_view->IsInitialized())
        m_view->ShowMergedObjects(kept, {});
    return kept;
}
