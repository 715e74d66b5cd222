#pragma once

#include <PropertyPage.h>

#include <QByteArray>
#include <QSize>

class CAppOptions;
class CMapOptions;
class IniFile;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QButtonGroup;

// What the "Maps" page of the Options sheet shows and stores: the shared
// map settings and the application's map scaling. Without shared map
// settings (no map options) only the scaling is read and stored.
struct MapPageValues
{
    bool graphicsEnabled = true; // New Maps Enabled
    bool useLoginServer = true;  // ServerOption 1
    QByteArray server;
    int port = 0;
    QByteArray cacheDir;
    int cacheSize = 0;    // kilobytes
    int checkVersion = 0; // 0 once per session, 1 every time, 2 never
    bool scaleMaps = true;
    QSize resolution; // empty: the screen's ("default")

    static MapPageValues Read(CMapOptions* maps, const CAppOptions& app, const IniFile& ini);
    // Writes every value back and saves the map settings into the INI file:
    // false when the scaling could not be written.
    bool Store(CMapOptions* maps, CAppOptions& app, IniFile& ini) const;

    bool operator==(const MapPageValues&) const = default;
};

// The "Maps" page: its controls carry their ids as object names. The page
// counts as changed while its values differ from the ones it opened with.
class CMapPage : public CPropertyPage
{
    Q_OBJECT
public:
    enum ControlId {
        IdGraphics = 1173,
        IdUseLoginServer = 1256,
        IdServer = 1239,
        IdPort = 1240,
        IdScaleMaps = 1402,
        IdResolution = 1403,
        IdCache = 1243,
        IdCacheDir = 1241,
        IdCacheSize = 1242,
        IdClear = 1245,
        IdOncePerSession = 1247,
        IdEveryTime = 1248,
        IdNever = 1249,
    };
    // The port and cache size the page accepts.
    static constexpr int MinPort = 2000, MaxPort = 2048, MaxCacheSize = 1024000;

    CMapPage(const MapPageValues& values, QWidget* parent = nullptr);
    MapPageValues Values() const;
    // A port the user typed is one of the map server ports (the one the
    // site wrote stays as it is): false, after telling the user, when not.
    bool Validate() const;

private:
    void Edited();
    void UpdateEnabling();
    // "Clear": after the user's yes, the cache folder and all below it go.
    void OnClear();

    MapPageValues m_values;
    QCheckBox* m_graphics;
    QCheckBox* m_useLoginServer;
    QLineEdit* m_server;
    QLineEdit* m_port;
    QCheckBox* m_scale;
    QComboBox* m_resolution;
    QCheckBox* m_cache;
    QLineEdit* m_cacheDir;
    QLineEdit* m_cacheSize;
    QWidget* m_clear;
    QButtonGroup* m_checkVersion;
};
