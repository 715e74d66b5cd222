#include "LvEditDoc.h"

#include "LvObject.h"
#include "MapCache.h"
#include "MapCommandCodes.h"
#include "MapHistory.h"
#include "MapObjectFactory.h"
#include "MapOptions.h"
#include "MapReference.h"
#include "MapSecurityApplication.h"
#include "MapEvent.h"
#include "MapServerClient.h"
#include "MessageBox.h"
#include "TrafficLog.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <cstring>

using namespace MapServerProtocol;

namespace {

LogFont defaultMapFont()
{
    LogFont font;
    font.height = -13;
    font.weight = -400;
    font.pitchAndFamily = 0x22;
    std::strcpy(font.faceName, "Arial");
    return font;
}

std::unique_ptr<QBuffer> memoryFile()
{
    auto file = std::make_unique<QBuffer>();
    file->open(QIODevice::ReadWrite);
    return file;
}

} // namespace

CLvEditDoc::CLvEditDoc(MapClientContext& context, QObject* parent)
    : QObject(parent), m_context(context)
{
    m_header.mapRect = {};
    m_header.mapFont = defaultMapFont();
    m_designFont = m_zoomBaseFont = m_header.mapFont;
}

CLvEditDoc::~CLvEditDoc()
{
    m_checkedNames.clear();
    // The frame hears nothing from a document that goes.
    blockSignals(true);
    DeleteContents();
}

void CLvEditDoc::DeleteContents()
{
    m_objects.RemoveAll();
    m_header.helpoption = 14;
    m_header.helpserver.clear();
    UpdateFrameHelp();
    m_header.notifyfocus = 0;
    m_header.savePS = 0;
    m_header.psfile.clear();
    m_header.backdropWidth = m_header.backdropHeight = 0;
    m_header.printoption = 0;
    m_modified = false;
}

void CLvEditDoc::SetHostTransfer(bool viaHost, bool pending)
{
    m_hostTransfer = viaHost;
    m_transferPending = pending;
}

void CLvEditDoc::SetBusy(bool on)
{
    if (on) {
        ++m_busyCount;
        m_busyFlag = true;
    } else if (--m_busyCount <= 0) {
        m_busyFlag = false;
    }
}

bool CLvEditDoc::OnOpenDocument(const QByteArray& reference)
{
    m_checkedNames.clear();
    if (m_transferPending) {
        LoadMap(reference);
        return m_loadSucceeded != 0;
    }
    if (m_context.trafficLog)
        m_context.trafficLog->LogTraffic(TrafficLog::In, MapCommandCode::OpenMap, 0, reference);
    m_modified = true;
    const MapReference ref = ParseMapReference(reference);
    auto file = memoryFile();
    if (!ref.name.isEmpty() && !fetchMap(ref, *file, true))
        return false;
    m_pathName = ref.name;
    m_header.appcode.clear();
    m_header.custcode.clear();
    m_header.torv = 0;
    if (ref.name.isEmpty()) {
        m_modified = false;
        return true;
    }
    Serialize(*file);
    if (m_loadSucceeded == 0)
        return false;
    MapServerClient& server = m_context.server;
    if (server.GetServerVersion() == 0 && !server.IsLocalServer())
        server.QueryServerVersion(m_hostTransfer);
    m_securityEnabled = server.GetServerVersion() > 3;
    if (m_securityEnabled) {
        m_securityRecords.clear();
        addSecurityRecord(ref.name, 0);
        if (IMapSecurityApplication* app = GetMapSecurityApplication())
            app->UpdateMapSecurityMenu(IsSecurityActive());
    }
    CheckCachedVersions(0);
    m_modified = false;
    return true;
}

bool CLvEditDoc::LoadMap(const QByteArray& reference)
{
    // The view holds every text from here on until the host asks for it.
    const bool hold = m_view && m_view->GetEventHold(0);
    if (m_view) {
        m_view->SetEventHold(0, true);
        m_view->SetEventHold(1, true);
    }
    const MapReference ref = ParseMapReference(reference);
    if (!ref.name.isEmpty()) {
        auto file = memoryFile();
        // In host-transfer mode this reads the cache only; a map that is not
        // there comes later through the host session.
        if (!fetchMap(ref, *file, !m_transferPending))
            return m_loadSucceeded != 0;
        m_pathName = ref.name;
        Serialize(*file);
    }
    FetchImagesThroughHost(0);
    if (m_view)
        m_view->SetEventHold(0, hold);
    return m_loadSucceeded != 0;
}

bool CLvEditDoc::fetchMap(const MapReference& ref, QIODevice& file, bool recordHistory)
{
    if (!FetchItem(ref.name, file, Map, 0))
        return false;
    const QByteArray displayed = ComputeChecksum(file);
    if (recordHistory)
        m_context.history.AddMapHistory(ref.name, displayed, ref.onSite, 1);
    return true;
}

int CLvEditDoc::MergeSubMap(const QByteArray& reference, const MapRect& rect)
{
    const int first = MergeSubMapIndex(reference, rect);
    return first < 0 ? 0 : m_objects.GetCount() - first;
}

void CLvEditDoc::RemoveMapSecurity(const QByteArray& name)
{
    std::erase_if(m_securityRecords, [&name](const CMapSecuritySetting& r) { return r.GetName() == name; });
}

int CLvEditDoc::MergeSubMapIndex(const QByteArray& reference, MapRect rect)
{
    if (m_transferPending) {
        requestSubMap(reference);
        return -1;
    }
    rect = rect.Normalized();
    RemoveObjectsInRect(rect);
    const int before = m_objects.GetCount();
    if (!m_hostTransfer && !m_context.server.ConnectMapServer(false)) {
        MessageBox::show(QString::fromLatin1(kErrorConnecting));
        return -1;
    }
    const MapReference ref = ParseMapReference(reference);
    auto file = memoryFile();
    if (!fetchMap(ref, *file, true))
        return -1;
    m_pathName = ref.name;
    const MapRect mapRect = m_header.mapRect;
    Serialize(*file);
    if (m_loadSucceeded == 0)
        return -1;
    m_header.mapRect = mapRect;
    if (m_objects.GetCount() == before)
        return -1;
    CheckCachedVersions(before);
    if (before > 0)
        renumberDuplicates();
    // Built from the renumbered IDs, so that each record names its object.
    if (m_securityEnabled)
        addSecurityRecord(ref.name, before);
    emit subMapMerged();
    return before;
}

void CLvEditDoc::renumberDuplicates()
{
    for (int a = 0; a < m_objects.GetCount(); ++a) {
        for (int b = a + 1; b < m_objects.GetCount(); ++b) {
            CLvObject* later = m_objects.GetAt(b);
            if (later->ID != m_objects.GetAt(a)->ID)
                continue;
            const int fresh = FindFreeId(1);
            MessageBox::show(QStringLiteral("Duplicate ID, changing %1 to %2").arg(later->ID).arg(fresh));
            later->ID = fresh;
        }
    }
}

void CLvEditDoc::Serialize(QIODevice& device)
{
    m_loadSucceeded = 1;
    const MapReadResult result = ReadMapArchive(device, m_objects, m_header);
    if (!result.objects.warning.isEmpty())
        MessageBox::show(QString::fromLatin1(result.objects.warning));
    m_loadSucceeded = result.objects.ok ? 1 : 0;
    if (!result.objects.ok) {
        m_context.cache.DeleteCachedFile(m_pathName);
        queueEscapeForHost();
        return;
    }
    if (result.headerComplete)
        applyHeaderRules();
}

void CLvEditDoc::UpdateFrameHelp()
{
    emit frameHelpChanged(m_header.helpserver, m_header.helpoption);
}

void CLvEditDoc::queueEscapeForHost()
{
    if (!m_view)
        return;
    const bool hold = m_view->GetEventHold(0);
    const bool outstanding = m_view->GetEventHold(1);
    m_view->SetEventHold(0, true);
    m_view->SetEventHold(1, true);
    m_view->SendToHost(MapEvent::kEscape);
    m_view->SetEventHold(1, outstanding);
    m_view->SetEventHold(0, hold);
}

void CLvEditDoc::applyHeaderRules()
{
    m_header.appcode = NormalizeAppCode(m_header.appcode, m_pathName);
    UpdateFrameHelp();
    m_designFont = m_header.mapFont;
    const QSize display = m_context.scaleResolution;
    const int designW = m_header.view.designWidth;
    const int designH = m_header.view.designHeight;
    if (m_context.scaleNewMaps && designW > 0 && designH > 0 && display.width() > 0 &&
        display.height() > 0 && (designW != display.width() || designH != display.height())) {
        m_header.mapFont.height = int(qint64(m_header.mapFont.height) * display.height() / designH);
        m_header.mapFont.width = int(qint64(m_header.mapFont.width) * display.width() / designW);
    }
    m_zoomBaseFont = m_header.mapFont;
}

int CLvEditDoc::knownWithoutAsking(const QByteArray& name, int type, int cachedVersion, int policy)
{
    if (m_checkedNames.contains(name))
        policy = SharedMapOptions::CheckNever;
    else
        m_checkedNames.append(name);
    if (policy == SharedMapOptions::CheckNever)
        return cachedVersion;
    // The item counts as checked once its version was asked for (see
    // noteChecked), so the connect that the question makes, which forgets
    // the checked items, does not forget it.
    if (cachedVersion != 0 && policy == SharedMapOptions::CheckOncePerSession &&
        m_context.options.IsCheckedThisSession(m_context.cache.GetCachePath(name, type)))
        return cachedVersion;
    return 0;
}

void CLvEditDoc::noteChecked(const QByteArray& name, int type)
{
    m_context.options.CheckedThisSession(m_context.cache.GetCachePath(name, type));
}

bool CLvEditDoc::FetchItem(const QByteArray& name, QIODevice& out, int type, int option)
{
    if (type == Image && option == 1)
        return CopyLocalFile(name, out);
    if (m_hostTransfer)
        storeHostFile(name, type);
    MapServerClient& server = m_context.server;
    const int policy = m_context.options.GetCheckVersion();
    const int cachedVersion = m_context.cache.ReadCachedVersion(name, type);
    int knownVersion = knownWithoutAsking(name, type, cachedVersion, policy);
    const bool local = server.IsLocalServer();
    if (cachedVersion != 0 && knownVersion == 0) {
        if (!server.HasConnection() && !server.ConnectMapServer(m_hostTransfer) && !m_hostTransfer &&
            !local)
            return false;
        if (!m_hostTransfer && !local) {
            knownVersion = server.QueryItemVersion(name, type);
            noteChecked(name, type);
        }
    }
    if (m_hostTransfer || local)
        return m_context.cache.ReadCachedFile(name, out, type);
    if (cachedVersion != 0 && knownVersion == cachedVersion &&
        m_context.cache.ReadCachedFile(name, out, type))
        return true;
    if (!server.HasConnection() && !server.ConnectMapServer(m_hostTransfer))
        return false;
    return RequestItem(name, out, type, knownVersion);
}

bool CLvEditDoc::RequestItem(const QByteArray& name, QIODevice& out, int type, int knownVersion)
{
    MapServerClient& server = m_context.server;
    if (!server.HasConnection())
        return false;
    QByteArray data;
    const bool whole = server.FetchItem(name, type, &data);
    out.write(data);
    if (whole)
        WriteCacheFile(name, data, type, knownVersion);
    out.seek(0);
    return whole;
}

void CLvEditDoc::WriteCacheFile(const QByteArray& name, const QByteArray& data, int type, int version)
{
    if (type != Security && version == 0)
        version = m_context.server.QueryItemVersion(name, type);
    m_context.cache.WriteCacheFile(name, data, type, version);
}

bool CLvEditDoc::UploadFile(const QByteArray& name, const QByteArray& data)
{
    if (!m_context.server.UploadSecurity(name, data))
        return false;
    WriteCacheFile(name, data, Security, 0);
    return true;
}

bool CLvEditDoc::CopyLocalFile(const QByteArray& name, QIODevice& out)
{
    const QByteArray confined = MapCache::ConfineName(name);
    if (confined.isEmpty())
        return false;
    for (const QString& folder : m_context.multimediaPath) {
        QFile file(QDir(folder).filePath(QString::fromLocal8Bit(confined)));
        if (file.open(QIODevice::ReadOnly)) {
            out.write(file.readAll());
            out.seek(0);
            return true;
        }
    }
    return false;
}

void CLvEditDoc::CheckCachedVersions(int first)
{
    struct CVCheckEntry
    {
        QByteArray name;
        CLvObject* object;
        std::unique_ptr<QBuffer> file;
        int type;
        int cachedVersion;
        int knownVersion;
        bool satisfied = false;
    };
    MapServerClient& server = m_context.server;
    const int policy = m_context.options.GetCheckVersion();
    std::vector<CVCheckEntry> entries;
    for (int i = first; i < m_objects.GetCount(); ++i) {
        CLvObject* object = m_objects.GetAt(i);
        for (;;) {
            QByteArray name;
            int type = Image;
            int localFlag = 0;
            std::unique_ptr<QBuffer> file = object->GetNextImageRequest(&name, &type, &localFlag);
            if (!file)
                break;
            if (localFlag == 1) {
                CopyLocalFile(name, *file);
                object->OnImageData(std::move(file));
                continue;
            }
            const int cached = m_context.cache.ReadCachedVersion(name, type);
            int known = 0;
            if (m_hostTransfer)
                known = cached;
            else if (!object->GetCheckServer())
                known = knownWithoutAsking(name, type, cached, policy);
            entries.push_back({name, object, std::move(file), type, cached, known});
        }
    }
    const bool local = server.IsLocalServer();
    // The version questions go out in one burst; the replies come in order.
    QList<int> asked;
    m_checkedNames.clear();
    if (!local && !m_hostTransfer) {
        for (int i = 0; i < int(entries.size()); ++i) {
            CVCheckEntry& e = entries[size_t(i)];
            if (m_checkedNames.contains(e.name))
                continue;
            m_checkedNames.append(e.name);
            if (e.cachedVersion != 0 && e.knownVersion == 0 &&
                (server.HasConnection() || server.ConnectMapServer(false)) &&
                server.RequestItemVersion(e.name, e.type))
                asked.append(i);
        }
    }
    for (CVCheckEntry& e : entries) {
        if (e.cachedVersion != 0 && e.knownVersion == e.cachedVersion &&
            m_context.cache.ReadCachedFile(e.name, *e.file, e.type)) {
            e.satisfied = true;
            e.object->OnImageData(std::move(e.file));
        }
    }
    for (int i : asked) {
        CVCheckEntry& e = entries[size_t(i)];
        e.knownVersion = server.ReadVersionReply();
        noteChecked(e.name, e.type);
        if (!e.satisfied && e.knownVersion == e.cachedVersion &&
            m_context.cache.ReadCachedFile(e.name, *e.file, e.type)) {
            e.satisfied = true;
            e.object->OnImageData(std::move(e.file));
        }
    }
    server.DropPendingReplies();
    m_checkedNames.clear();
    for (CVCheckEntry& e : entries) {
        if (e.satisfied)
            continue;
        if (!local && !m_hostTransfer && !m_checkedNames.contains(e.name)) {
            m_checkedNames.append(e.name);
            if (server.HasConnection() || server.ConnectMapServer(false))
                RequestItem(e.name, *e.file, e.type, e.knownVersion);
        }
        e.object->OnImageData(std::move(e.file));
    }
}

CLvObject* CLvEditDoc::FindObject(int id) const
{
    if (id <= 0 || id > 9999)
        return nullptr;
    for (const auto& object : m_objects)
        if (object->ID == id)
            return object.get();
    return nullptr;
}

int CLvEditDoc::FindFreeId(int start) const
{
    for (int id = qMax(1, start); id <= 9999; ++id)
        if (!FindObject(id))
            return id;
    return 0;
}

bool CLvEditDoc::RemoveObject(CLvObject* object)
{
    for (int i = 0; i < m_objects.GetCount(); ++i) {
        if (m_objects.GetAt(i) == object) {
            m_objects.RemoveAt(i);
            m_modified = true;
            return true;
        }
    }
    return false;
}

void CLvEditDoc::RemoveObjectsInRect(MapRect rect)
{
    rect = rect.Normalized();
    auto inside = [&rect](int x, int y) {
        return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
    };
    for (int i = m_objects.GetCount() - 1; i >= 0; --i) {
        const MapRect& r = m_objects.GetAt(i)->rect;
        if (inside(r.left, r.top) && inside(r.right, r.bottom))
            RemoveObject(m_objects.GetAt(i));
    }
}

bool CLvEditDoc::DeleteCachedMap()
{
    return m_context.cache.DeleteCachedFile(m_pathName);
}
