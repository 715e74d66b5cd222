/*
 * Opens a map, merges further maps into it and keeps the resulting objects, header and fonts. A
 * reference is parsed into a name, fetchMap fills a memory file and can note the map in the
 * history, and Serialize reads that file into the object list and header. m_pathName has to be set
 * before Serialize, which uses it to drop a cached copy that cannot be read and to normalize the
 * appcode. While m_transferPending is set, opening goes through LoadMap, and merging only sends
 * the host a request.
 */
#include "LvEditDoc.h"

#include "LvObject.h"
#include "MapCache.h"
#include "MapCommandCodes.h"
#include "MapHistory.h"
#include "MapObjectFactory.h"
#include "MapReference.h"
#include "MapSecurityApplication.h"
#include "MapEvent.h"
#include "MapServerClient.h"
#include "MessageBox.h"
#include "TrafficLog.h"

#include <QBuffer>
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
    : QObject(parent), m_context(context), m_items(context)
{
    m_header.mapRect = {};
    m_header.mapFont = defaultMapFont();
    m_designFont = m_zoomBaseFont = m_header.mapFont;
}

CLvEditDoc::~CLvEditDoc()
{
    // The frame hears nothing from a document that goes.
    blockSignals(true);
    // This emits frameHelpChanged by way of UpdateFrameHelp, so the signals must be blocked before
    // it.
    DeleteContents();
}

// Resets the objects, the help target and some header options; the map rectangle, fonts, path name
// and security records stay as they are.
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

// The two states are separate: viaHost decides where items are fetched from, pending decides
// whether opening and merging wait for the host.
void CLvEditDoc::SetHostTransfer(bool viaHost, bool pending)
{
    m_items.SetViaHost(viaHost);
    m_transferPending = pending;
}

// Calls nest: after two with true and one with false the count is 1 and the document is still
// busy.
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
    m_items.ForgetChecked();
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
    // Cleared before the empty-name return, so an empty map does not keep the codes of the map
    // before it.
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
    // Version 0 means not known yet. The query has to come before the test below, which turns
    // security on from version 4.
    if (server.GetServerVersion() == 0 && !server.IsLocalServer())
        server.QueryServerVersion(IsHostTransfer());
    m_securityEnabled = server.GetServerVersion() > 3;
    if (m_securityEnabled) {
        m_securityRecords.clear();
        addSecurityRecord(ref.name, 0);
        if (IMapSecurityApplication* app = GetMapSecurityApplication())
            app->UpdateMapSecurityMenu(IsSecurityActive());
    }
    m_items.CheckCachedVersions(m_objects, 0);
    m_modified = false;
    return true;
}

// Unlike the full open, this neither asks for the server version nor builds security records, and
// it requests the images through the host.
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

// The history entry holds the checksum of the bytes just fetched, so it is made before Serialize
// reads the file; a failed fetch records nothing.
bool CLvEditDoc::fetchMap(const MapReference& ref, QIODevice& file, bool recordHistory)
{
    if (!FetchItem(ref.name, file, Map, 0))
        return false;
    const QByteArray displayed = ComputeChecksum(file);
    if (recordHistory)
        m_context.history.AddMapHistory(ref.name, displayed, ref.onSite, 1);
    return true;
}

// With 10 objects left after clearing the rectangle and 3 appended, the index is 10, the list
// holds 13 and the result is 3.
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
    // Counted after the rectangle is cleared, so it is the index the first appended object will
    // get. The cleared objects do not come back if a later step fails.
    const int before = m_objects.GetCount();
    if (!IsHostTransfer() && !m_context.server.ConnectMapServer(false)) {
        MessageBox::show(QString::fromLatin1(kErrorConnecting));
        return -1;
    }
    const MapReference ref = ParseMapReference(reference);
    auto file = memoryFile();
    if (!fetchMap(ref, *file, true))
        return -1;
    m_pathName = ref.name;
    // Serialize reads the sub-map's header over this one; the outer map's rectangle is saved here
    // and put back afterwards.
    const MapRect mapRect = m_header.mapRect;
    Serialize(*file);
    if (m_loadSucceeded == 0)
        return -1;
    m_header.mapRect = mapRect;
    if (m_objects.GetCount() == before)
        return -1;
    m_items.CheckCachedVersions(m_objects, before);
    if (before > 0)
        renumberDuplicates();
    // Built from the renumbered IDs, so that each record names its object.
    if (m_securityEnabled)
        addSecurityRecord(ref.name, before);
    emit subMapMerged();
    return before;
}

// The object earlier in the list keeps its ID, so the existing map wins over the appended one. IDs
// 1, 2, 2 become 1, 2, 3, since 3 is the lowest free one.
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

// Objects are appended, so a caller that merges must take the object count first. Success is
// reported only through m_loadSucceeded, which callers check after each call.
void CLvEditDoc::Serialize(QIODevice& device)
{
    m_loadSucceeded = 1;
    const MapReadResult result = ReadMapArchive(device, m_objects, m_header);
    if (!result.objects.warning.isEmpty())
        MessageBox::show(QString::fromLatin1(result.objects.warning));
    m_loadSucceeded = result.objects.ok ? 1 : 0;
    if (!result.objects.ok) {
        // An archive that cannot be read leaves the cache, so that the next fetch does not meet
        // the same copy again.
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

// Both hold flags are on for the send and then go back to their saved values, so a failed load
// does not change the view's hold state.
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
    // Taken before scaling, while m_zoomBaseFont is taken after it: one keeps the font as
    // designed, the other the size that zooming starts from.
    m_designFont = m_header.mapFont;
    const QSize display = m_context.scaleResolution;
    const int designW = m_header.view.designWidth;
    const int designH = m_header.view.designHeight;
    if (m_context.scaleNewMaps && designW > 0 && designH > 0 && display.width() > 0 &&
        display.height() > 0 && (designW != display.width() || designH != display.height())) {
        // A height of -13 designed for 600 lines and shown on 900 gives -11700 / 600, cut to -19.
        // The 64-bit product keeps large values from overflowing before the division.
        m_header.mapFont.height = int(qint64(m_header.mapFont.height) * display.height() / designH);
        m_header.mapFont.width = int(qint64(m_header.mapFont.width) * display.width() / designW);
    }
    m_zoomBaseFont = m_header.mapFont;
}

bool CLvEditDoc::FetchItem(const QByteArray& name, QIODevice& out, int type, int option)
{
    if (type == Image && option == 1)
        return m_items.CopyLocalFile(name, out);
    // A file the host has delivered must be in the cache before the fetch below looks for it.
    // Local images have returned above and leave the delivered file alone.
    if (m_items.IsViaHost())
        storeHostFile(name, type);
    return m_items.FetchItem(name, out, type);
}

// Valid IDs run from 1 to 9999; others give null without a search. If an ID occurs twice, the
// first in the list is found.
CLvObject* CLvEditDoc::FindObject(int id) const
{
    if (id <= 0 || id > 9999)
        return nullptr;
    for (const auto& object : m_objects)
        if (object->ID == id)
            return object.get();
    return nullptr;
}

// Returns the lowest unused ID from start on, or 0 when none is left up to 9999. A start below 1
// counts as 1.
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

// An object goes only if both its corners lie inside, with the right and bottom edges excluded: in
// a rectangle from 0 to 100, one that ends at 100 stays.
void CLvEditDoc::RemoveObjectsInRect(MapRect rect)
{
    rect = rect.Normalized();
    auto inside = [&rect](int x, int y) {
        return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
    };
    // Runs backwards because a removal shifts the objects behind it, which have been checked by
    // then.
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
