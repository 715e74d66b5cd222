/*
 * Loads the options from an ini file into plain members and writes single ones back, and holds a
 * few helpers that cut fixed-width text and create folders. Read() fills the members with a
 * default for each missing key. The setters change the member first and then the file, so a failed
 * write leaves the new value in force for this run. The map resolution has no member: it is
 * written to and parsed from the ini file on each call.
 */
#include "AppOptions.h"

#include "IniFile.h"
#include "SystemSettings.h"

#include <QDir>

namespace {
const QByteArray options = "Options Section";
const QByteArray scaleKey = "Scale New Maps Resolution";

// Cuts at fixed offsets; the last field may be shorter. "ABCDEFGH" gives "ABCDEF" and "GH", and
// empty text gives no field.
QByteArrayList fieldsOfSix(const QByteArray& text)
{
    QByteArrayList fields;
    for (int i = 0; i < text.size(); i += 6)
        fields.append(text.mid(i, 6));
    return fields;
}
} // namespace

void CAppOptions::Read(const IniFile& ini, bool oldOperatingSystem)
{
    stationFunction = ini.readInt(options, "Function", 0);
    showSplash = ini.readInt(options, "ShowSplash", 1) != 0;
    disableAso = ini.readInt(options, "DisableASO", 0) != 0;
    searchPath = ini.readString("Multi Media", "Search Path", ".\\").left(260);
    terminalNumber = ini.readString("TTY Configuration", "TTYREAL", "000").left(3);
    rfReader = ini.readInt("TimeClock", "RFReader", 0) != 0;
    timeClockPort = ini.readString("TimeClock", "ComPort", "COM1");
    materialsManagement = ini.readInt("Interface", "MM", 0) != 0;
    helpServer = ini.readString(options, "Help server",
                                SystemSettings::value("DefaultHelpServer", "helpserver"));
    // On an old operating system the login dialog stays off whatever the key says.
    useLoginDialog = !oldOperatingSystem && ini.readInt(options, "Use Login Dialog", 1) != 0;
    scaleNewMaps = ini.readInt(options, "Scale New Maps", 1) != 0;
    disableAutoSignOff = ini.readInt(options, "DisableASO", 0) != 0;
    mapHistoryDepth = ini.readInt(options, "Map History Depth", 0);
    usePropFont = ini.readInt(options, "UsePropFont", 0) != 0;
}

bool CAppOptions::SetStationFunction(IniFile& ini, int function)
{
    stationFunction = function;
    return ini.writeInt(options, "Function", function);
}

bool CAppOptions::SetHelpServer(IniFile& ini, const QByteArray& server, bool write)
{
    helpServer = server;
    // Without write the server changes in memory only, and that counts as success.
    return !write || ini.writeString(options, "Help server", server);
}

bool CAppOptions::SetScaleNewMaps(IniFile& ini, bool scale)
{
    scaleNewMaps = scale;
    return ini.writeInt(options, "Scale New Maps", scale ? 1 : 0);
}

bool CAppOptions::SetScaleResolution(IniFile& ini, QSize resolution)
{
    // While scaling is off the stored resolution is left alone, and the skipped write counts as
    // success.
    if (!scaleNewMaps)
        return true;
    // A width or height of zero or less makes the size empty and stores "default"; 800 by 600 is
    // stored as "800x600".
    const QByteArray value = resolution.isEmpty()
                                 ? QByteArray("default")
                                 : QByteArray::number(resolution.width()) + 'x'
                                       + QByteArray::number(resolution.height());
    return ini.writeString(options, scaleKey, value);
}

QSize CAppOptions::GetScaleResolution(const IniFile& ini, QSize screen) const
{
    const QByteArray value = ini.readString(options, scaleKey, "default");
    const int x = value.indexOf('x');
    bool okWidth = false, okHeight = false;
    // For "1024x768" x is 4, so the halves are "1024" and "768". "default" has no 'x', both
    // conversions fail, and the screen size is returned, as it is for a zero or negative side.
    const QSize size(value.left(x).toInt(&okWidth), value.mid(x + 1).toInt(&okHeight));
    if (x < 0 || !okWidth || !okHeight || size.isEmpty())
        return screen;
    return size;
}

QByteArrayList SplitSecurityGroups(const QByteArray& text)
{
    // Trimming comes before cutting, so leading blanks do not shift the fields: "  ABC   DEF"
    // gives "ABC" and "DEF". A field of blanks in the middle stays in the list as an empty group.
    QByteArrayList groups = fieldsOfSix(text.trimmed());
    for (QByteArray& g : groups)
        g.replace(' ', "");
    return groups;
}

QByteArrayList SplitTimeClockPorts(const QByteArray& text)
{
    // The text is not trimmed first, so the offsets count from its very start: "COM1  COM12" gives
    // "COM1" and "COM12".
    QByteArrayList ports = fieldsOfSix(text);
    for (QByteArray& p : ports)
        while (p.endsWith(' '))
            p.chop(1);
    return ports;
}

bool CreateDirectoryPath(const QByteArray& path)
{
    QByteArray p = path;
    p.replace('\\', '/');
    // mkpath also succeeds when the folder is already there.
    return QDir().mkpath(QString::fromLocal8Bit(p));
}
