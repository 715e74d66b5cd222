// The map document's security: records, access requests and answers, and
// the security files.
#include "LvEditDoc.h"

#include "LvObject.h"
#include "MapCache.h"
#include "MapOptions.h"
#include "MapSecurityApplication.h"
#include "MapServerClient.h"
#include "MessageBox.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace MapServerProtocol;

namespace {

constexpr int kSecurityQueryEvent = 145;
constexpr int kSecurityFileEvent = 137;
constexpr int kSecurityWrittenEvent = 138;
constexpr int kGroupsEvent = 141;

QString LocalPath(const QByteArray& path)
{
    return QString::fromLocal8Bit(path);
}

} // namespace

// Takes the objects from index first to the end: with 12 objects and first 10, those at 10 and 11.
// The record starts with enabled 0 and empty lists, which ReadSecurityFile can fill later.
void CLvEditDoc::addSecurityRecord(const QByteArray& mapName, int first)
{
    CMapSecuritySetting record(0, mapName, m_header.view.description);
    for (int i = first; i < m_objects.GetCount(); ++i) {
        CLvObject* o = m_objects.GetAt(i);
        if (!o->IsSecurityExempt())
            record.AddSetting(CSecuritySetting(o->ID, o->GetDescription()));
    }
    m_securityRecords.push_back(std::move(record));
}

// The callers check m_view before they come here. Hold 0 covers just the send and then gets back
// its earlier value; hold 1, raised when an answer is outstanding, is not lowered here.
void CLvEditDoc::sendHeldSecurityEvent(const QByteArray& text, bool outstanding)
{
    const bool hold = m_view->GetEventHold(0);
    m_view->SetEventHold(0, true);
    if (outstanding)
        m_view->SetEventHold(1, true);
    m_view->SendToHost(text);
    m_view->SetEventHold(0, hold);
}

void CLvEditDoc::SetGroupList(const QByteArray& text)
{
    m_groupList = MapSecurity::ParseGroupList(text);
}

void CLvEditDoc::RequestGroups()
{
    if (IsHostTransfer()) {
        if (m_view && m_view->IsInitialized())
            sendHeldSecurityEvent(MapEventText(1, kGroupsEvent), false);
        return;
    }
    QByteArray groups;
    // An empty reply keeps the list already held.
    if (m_context.server.RequestGroups(&groups) && !groups.isEmpty())
        SetGroupList(groups);
}

void CLvEditDoc::RequestAllSecurity()
{
    if (!m_securityEnabled)
        return;
    IMapSecurityApplication* app = GetMapSecurityApplication();
    // Without an application the groups are empty, and RequestSecurity then asks nobody.
    const QByteArrayList groups = app ? app->CurrentSecurityGroups() : QByteArrayList();
    // A request may apply an answer, which leaves the records as they are.
    for (size_t i = 0; i < m_securityRecords.size(); ++i)
        RequestSecurity(m_securityRecords[i].GetName(), groups);
}

// Returns false only when there is no view to send through or no server connection. True does not
// mean that access was granted or even that an answer came.
bool CLvEditDoc::RequestSecurity(const QByteArray& mapName, const QByteArrayList& groups)
{
    // A user without groups causes no request: object access stays as it is and only the two flags
    // change.
    if (groups.isEmpty()) {
        m_securityDataExpected = true;
        m_securityActive = false;
        return true;
    }
    if (IsHostTransfer()) {
        if (!m_view)
            return false;
        // Each group is padded to five characters and closed by a colon, so ADMIN and QA go out as
        // "ADMIN:QA   :".
        sendHeldSecurityEvent(MapEventText(0, kSecurityQueryEvent,
                                           mapName + ' ' + FormatSecurityGroups(groups, ":"), "\r"),
                              true);
        return true;
    }
    MapServerClient& server = m_context.server;
    if (!server.ConnectMapServer(false))
        return false;
    // A refused request shows the server's text and leaves access as it was.
    QByteArray answer;
    if (server.RequestSecurity(mapName, groups, &answer) && !answer.isEmpty())
        AnswerSecurityQuery({}, answer);
    return true;
}

void CLvEditDoc::applyAccessToAll(int level)
{
    for (const auto& o : m_objects)
        o->SetAccess(level);
}

void CLvEditDoc::AnswerSecurityQuery(const QByteArray& fileName, const QByteArray& text)
{
    QByteArray answer = text;
    if (!fileName.isEmpty()) {
        // The host names a file below the start-in folder.
        const QByteArray confined = MapCache::ConfineName(fileName.trimmed());
        QFile file(LocalPath(confined));
        // A name that ConfineName empties or a file that does not open leaves only the text. If
        // that is empty too, the answer is Nothing and no access changes.
        if (!confined.isEmpty() && file.open(QIODevice::ReadOnly)) {
            while (!file.atEnd()) {
                // Each line gets exactly one LF, also a last line that had none, because
                // ParseSecurityAnswer ignores what follows the last LF.
                QByteArray line = file.readLine();
                while (line.endsWith('\n') || line.endsWith('\r'))
                    line.chop(1);
                answer += line + '\n';
            }
        }
    }
    m_securityDataExpected = false;
    const MapSecurity::SecurityAnswer parsed = MapSecurity::ParseSecurityAnswer(answer);
    switch (parsed.kind) {
    case MapSecurity::SecurityAnswer::Nothing:
        break;
    case MapSecurity::SecurityAnswer::NoSecurity:
        applyAccessToAll(FullAccess);
        break;
    case MapSecurity::SecurityAnswer::NoFile:
        applyAccessToAll(ReadOnlyAccess);
        break;
    case MapSecurity::SecurityAnswer::Levels:
        m_securityDataExpected = true;
        m_securityActive = true;
        m_securityPermission = parsed.permission;
        if (IMapSecurityApplication* app = GetMapSecurityApplication()) {
            app->SetMapSecurityTarget(parsed.permission);
            app->UpdateMapSecurityMenu(true);
        }
        // Objects the answer does not name keep their access, an ID with no object is ignored, and
        // of several objects with one ID the first is set.
        for (const auto& [id, level] : parsed.levels) {
            for (const auto& o : m_objects) {
                if (o->ID == id) {
                    o->SetAccess(level);
                    break;
                }
            }
        }
        break;
    }
    // Views are refreshed for every kind of answer, with the partial flag up only while that
    // update runs.
    if (m_view)
        m_view->SetPartialUpdate(true);
    UpdateAllViews(nullptr);
    if (m_view)
        m_view->SetPartialUpdate(false);
}

// In host-transfer mode with a ready view the work takes two calls. The first asks for each
// record's file and returns without reading; the one made while m_transferPending is set ends the
// wait and reads the files.
void CLvEditDoc::LoadAllSecurity()
{
    if (!m_securityEnabled)
        return;
    if (IsHostTransfer() && m_view && m_view->IsInitialized() && !m_transferPending) {
        // The host puts the files into the cache and sends code 131 again.
        SetHostTransfer(true, true);
        for (const CMapSecuritySetting& record : m_securityRecords)
            sendHeldSecurityEvent(MapEventText(1, kSecurityFileEvent, record.GetName(), "\r"), false);
        return;
    }
    if (IsHostTransfer() && m_transferPending)
        SetHostTransfer(true, false);
    for (CMapSecuritySetting& record : m_securityRecords)
        ReadSecurityFile(&record);
}

void CLvEditDoc::ReadSecurityFile(CMapSecuritySetting* record)
{
    if (!m_securityEnabled)
        return;
    // FetchItem needs a device to write to, but the record is filled from the cache file below and
    // not from this buffer.
    QBuffer fetched;
    fetched.open(QIODevice::ReadWrite);
    if (!FetchItem(record->GetName(), fetched, Security, 0)) {
        // When the fetch fails the record counts as enabled and its lists stay as they are.
        record->SetEnabled(1);
        return;
    }
    QFile file(LocalPath(m_context.cache.GetCachePath(record->GetName(), Security)));
    if (!file.open(QIODevice::ReadOnly))
        return;
    // addObjects stays false, so objects in the file that the record does not hold are dropped.
    MapSecurity::ParseSecurityFile(file.readAll(), record);
}

void CLvEditDoc::SaveSecurity()
{
    if (!m_securityEnabled)
        return;
    // Works on a copy, so records changed while a message box or a transfer runs cannot upset the
    // loop.
    for (const CMapSecuritySetting& record : std::vector<CMapSecuritySetting>(m_securityRecords)) {
        const QByteArray path = m_context.cache.GetCachePath(record.GetName(), Security);
        if (path.isEmpty())
            continue;
        // The cache file comes first in both modes: the host is told of it by an event, and the
        // upload sends the bytes read back from it.
        if (!m_context.cache.WriteCacheFile(record.GetName(), MapSecurity::FormatSecurityFile(record), Security, 0))
            continue;
        QFile file(LocalPath(path));
        if (IsHostTransfer()) {
            // The host fetches the file itself.
            if (m_view && m_view->IsInitialized())
                m_view->SendToHost(MapEventText(0, kSecurityWrittenEvent, record.GetName(), "\r"));
            continue;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            MessageBox::show(QStringLiteral("Error generating security"));
            continue;
        }
        const QByteArray written = file.readAll();
        file.close();
        if (!m_items.UploadFile(record.GetName(), written))
            MessageBox::show(QStringLiteral("Error saving security"));
        // The next read fetches the server's copy.
        file.remove();
        m_context.options.RemoveCacheEntry(path, true);
    }
}
