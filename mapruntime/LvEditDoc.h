#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QObject>
#include <memory>

#include "LvObList.h"
#include "MapArchive.h"
#include "MapClientContext.h"
#include "MapItemFetcher.h"
#include "MapRuntime.h"
#include "MapSecurity.h"

#include <vector>

class CLvObject;
class IMapView;
struct MapReference;
class QBuffer;
class QIODevice;

// The client's map document: fetches a map (from the cache or the map
// server), reads its archive into the object list and its header, records
// it in the map history, and fetches the objects' images.
class CLvEditDoc : public QObject, public IMapDocument
{
    Q_OBJECT

public:
    explicit CLvEditDoc(MapClientContext& context, QObject* parent = nullptr);
    ~CLvEditDoc() override;

    // Opens the map named by the reference (name, optionally 0x01 and the
    // host's checksum). An empty name gives an empty map.
    bool OnOpenDocument(const QByteArray& reference);
    // The loader while a host-session transfer is pending: only the cache.
    bool LoadMap(const QByteArray& reference);
    // Loads another map into a rectangle of this one: the objects inside the
    // rectangle go, the sub-map's objects are appended (duplicate IDs get
    // free ones, one message each). The index of the first appended object,
    // or -1 when nothing was appended.
    int MergeSubMapIndex(const QByteArray& reference, MapRect rect);
    // Map command 134: loads the map the host delivered into the cache,
    // appending its objects, and asks the host for their images. How many
    // of the appended objects the list keeps.
    int LoadMapFromHost(const QByteArray& reference);
    // The image requests of the objects from index first, through the host
    // session (local images from the multimedia folders).
    void FetchImagesThroughHost(int first);
    // The view that shows this document; none while none does.
    void SetMapView(IMapView* view) { m_view = view; }
    IMapView* GetMapView() const { return m_view; }
    // Reads a map archive: objects (appended), then the header.
    void Serialize(QIODevice& device);
    void DeleteContents();

    // IMapDocument
    bool IsHostTransfer() const override { return m_items.IsViaHost(); }
    bool FetchItem(const QByteArray& name, QIODevice& file, int type, int option) override;
    void UpdateAllViews(CLvObject* hint) override { emit viewsNeedUpdate(hint); }
    QByteArray GetPathName() const override { return m_pathName; }
    void SetHostTransfer(bool viaHost, bool pending) override;
    // How many objects the sub-map added.
    int MergeSubMap(const QByteArray& reference, const MapRect& rect) override;
    void RemoveMapSecurity(const QByteArray& name) override;
    void SetBusy(bool on) override;
    int GetBusyCount() const override { return m_busyCount; }
    LogFont GetDesignMapFont() const override { return m_designFont; }
    LogFont GetMapFontInUse() const override { return m_header.mapFont; }
    void SetMapFontInUse(const LogFont& font) override { m_header.mapFont = font; }

    CLvObject* FindObject(int id) const;
    int FindFreeId(int start) const;
    bool RemoveObject(CLvObject* object);
    void RemoveObjectsInRect(MapRect rect);

    bool IsHostTransferPending() const { return m_transferPending; }
    bool IsBusy() const { return m_busyFlag; }
    bool IsSecurityEnabled() const { return m_securityEnabled; }
    int GetLoadSucceeded() const { return m_loadSucceeded; }

    const CLvObList& GetObjects() const { return m_objects; }
    CLvObList& GetObjects() { return m_objects; }
    const MapHeader& GetHeader() const { return m_header; }
    // The display options the document was opened with.
    const MapClientContext& GetContext() const { return m_context; }
    const LogFont& GetMapFont() const { return m_header.mapFont; }
    const LogFont& GetDesignFont() const { return m_designFont; }
    const LogFont& GetZoomBaseFont() const { return m_zoomBaseFont; }
    // The zoom sets the map font from the zoom base font.
    void SetMapFont(const LogFont& font) { m_header.mapFont = font; }
    // Removes the cached copy of this document's map.
    bool DeleteCachedMap();
    bool IsModified() const { return m_modified; }
    QSize GetOriginalResolution() const { return {m_header.backdropWidth, m_header.backdropHeight}; }
    int GetScaleMode() const { return m_header.printoption; }

    // Map security (MapSecurityDoc.cpp); the security events go through the
    // map view (SetMapView).
    std::vector<CMapSecuritySetting>& GetSecurityRecords() { return m_securityRecords; }
    // An access answer with levels arrived for this map.
    bool IsSecurityActive() const { return m_securityActive; }
    // The user's set-security permission from the last answer with levels.
    int GetSecurityPermission() const { return m_securityPermission; }
    bool IsSecurityDataExpected() const { return m_securityDataExpected; }
    // The groups the security dialogs offer, one group-list line each.
    const QByteArrayList& GetGroupList() const { return m_groupList; }
    void SetGroupList(const QByteArray& text);
    // Asks the host (event 141) or the map server ("GetGrps") for them.
    void RequestGroups();
    // Asks for every record's access with the application's groups.
    void RequestAllSecurity();
    bool RequestSecurity(const QByteArray& mapName, const QByteArrayList& groups);
    // Applies an access answer: the file's lines (a host file in the start-in
    // folder) when fileName is given, else the text.
    void AnswerSecurityQuery(const QByteArray& fileName, const QByteArray& text);
    void LoadAllSecurity();
    void ReadSecurityFile(CMapSecuritySetting* record);
    // Writes every record's security file and hands it on (host or server).
    void SaveSecurity();

signals:
    void viewsNeedUpdate(CLvObject* hint);
    // A sub-map was merged: the view draws nothing until the host asks for
    // the next event.
    void subMapMerged();
    // The map's help target for the frame (UpdateFrameHelp): the help
    // server text and the help option flags.
    void frameHelpChanged(const QByteArray& name, int flags);

private:
    // Fetches the map into file and records it in the map history.
    bool fetchMap(const MapReference& ref, QIODevice& file, bool recordHistory);
    // A file the host's last transfer left in the memory file is the item
    // asked for in host-session mode: it becomes the item's cached copy.
    void storeHostFile(const QByteArray& name, int type);
    // Asks the host for a sub-map while the transfer is pending.
    void requestSubMap(const QByteArray& reference);
    void renumberDuplicates();
    void applyHeaderRules();
    // A security record for the map with the objects from index first.
    void addSecurityRecord(const QByteArray& mapName, int first);
    // Hands the map's help target to the frame.
    void UpdateFrameHelp();
    // A map that failed to load tells the host with the escape event, held
    // until the host asks for it.
    void queueEscapeForHost();
    // Sends a security event to the host with hold mode on for the send.
    void sendHeldSecurityEvent(const QByteArray& text, bool outstanding);
    void applyAccessToAll(int level);

    MapClientContext& m_context;
    IMapView* m_view = nullptr;
    CLvObList m_objects;
    MapHeader m_header;
    LogFont m_designFont;
    LogFont m_zoomBaseFont;
    QByteArray m_pathName;
    // The objects' images and the map itself come through it.
    MapItemFetcher m_items;
    int m_busyCount = 0;
    bool m_busyFlag = false;
    bool m_transferPending = false;
    bool m_securityEnabled = false;
    int m_loadSucceeded = 1;
    bool m_modified = false;
    std::vector<CMapSecuritySetting> m_securityRecords;
    QByteArrayList m_groupList;
    bool m_securityActive = false;
    int m_securityPermission = 0;
    bool m_securityDataExpected = false;
};
