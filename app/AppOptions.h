#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QSize>

class IniFile;

// The application options read from halvane.ini at start-up.
class CAppOptions
{
public:
    void Read(const IniFile& ini, bool oldOperatingSystem = false);

    // Each setter writes its key; false when the write failed.
    bool SetStationFunction(IniFile& ini, int function);
    bool SetHelpServer(IniFile& ini, const QByteArray& server, bool write);
    bool SetScaleNewMaps(IniFile& ini, bool scale);
    // "%dx%d", or "default" for 0 x 0; only while maps are scaled.
    bool SetScaleResolution(IniFile& ini, QSize resolution);
    // The resolution maps are scaled to: "Scale New Maps Resolution" parsed
    // as width x height, or the given screen size for "default".
    QSize GetScaleResolution(const IniFile& ini, QSize screen) const;

    int stationFunction = 0;
    bool showSplash = true;
    bool disableAso = false; // automatic sign-off switched off for this PC
    QByteArray searchPath = ".\\";
    QByteArray terminalNumber = "000";
    bool rfReader = false;
    QByteArray timeClockPort = "COM1";
    bool materialsManagement = false;
    QByteArray helpServer;
    bool useLoginDialog = true;
    bool scaleNewMaps = true;
    bool disableAutoSignOff = false;
    int mapHistoryDepth = 0;
    // Text areas and hot spots drawn in a proportional font.
    bool usePropFont = false;
};

// The signed-on user's security groups: the trimmed text cut into fields of
// six characters, each without blanks.
QByteArrayList SplitSecurityGroups(const QByteArray& text);
// Time-clock ports: fields of six characters, each right-trimmed of blanks.
QByteArrayList SplitTimeClockPorts(const QByteArray& text);
// Creates every missing folder of a path separated by '\' or '/'.
bool CreateDirectoryPath(const QByteArray& path);
