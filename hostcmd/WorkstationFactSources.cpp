/*
 * Gathers the values of the workstation report from the session document, the application, the
 * frame, the INI file, the registry and the office suite. CollectWorkstationFacts() fills one
 * WorkstationFacts and leaves wording and sending to the report code. Several values have a
 * fallback, so the order in which their sources are asked decides what is reported.
 */
#include "WorkstationFactSources.h"

#include "HostApplication.h"
#include "HostFrame.h"
#include "OfficeProbes.h"
#include "StationConnection.h"
#include "WorkstationVariables.h"

#include <HalvaneDoc.h>
#include <IniFile.h>
#include <Monitors.h>
#include <Registry.h>
#include <SmallHelpers.h>

#include <QDir>
#include <algorithm>

namespace {

const QByteArray BiometricsKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\TORV\\TORV Biometric Validation";
// The value is read into a buffer of 256 bytes.
constexpr int BiometricsVersionMax = 255;

std::optional<QByteArray> BiometricsVersion(const Registry& registry)
{
    // A missing value stays nullopt and is not turned into an empty text; the caller needs the
    // difference to know when to ask the machine's registry.
    std::optional<QByteArray> version = registry.value(BiometricsKey, "Version");
    if (version)
        version->truncate(BiometricsVersionMax);
    return version;
}

} // namespace

QByteArray StationAddress(const CHalvaneDoc& doc, const StationConnection* connection)
{
    if (!doc.options.ipAddress.isEmpty())
        return doc.options.ipAddress;
    return connection ? connection->localAddress() : QByteArray("0.0.0.0");
}

WorkstationFacts CollectWorkstationFacts(const WorkstationFactSources& s)
{
    const IniFile& ini = s.ini ? *s.ini : IniFile::profile();
    // A value of the user's registry comes first, then the site-wide one.
    const Registry& user = Registry::user();
    const Registry machine = Registry::machine();

    WorkstationFacts f;
    f.stationAddress = StationAddress(s.doc, s.connection);
    f.terminalNumber = ini.readString("TTY Configuration", "TTYREAL", "000");
    f.version = BP_VERSION;
    f.windowId = s.app.windowId();
    f.startIn = QDir::currentPath().toLocal8Bit();
    // Without an entry the default 1 applies, so automatic update counts as on unless the INI file
    // says 0.
    f.autoUpdate = ini.readInt("Options Section", "AutoUpdate", 1) != 0;
    // Versions the site registered come first, then the office suite here.
    f.accessVersion = std::max(GetInstalledAccessVersion(user), GetInstalledAccessVersion(machine));
    if (f.accessVersion == 0)
        f.accessVersion = GetSuiteAccessVersion();
    f.wordVersion = std::max(GetInstalledWordVersion(user), GetInstalledWordVersion(machine));
    if (f.wordVersion == 0)
        f.wordVersion = GetSuiteWordVersion();
    f.screenSize = CMonitor::FromWindow(s.frame.mainWindow()).GetScreenResolution();
    f.pdfRegistered = IsPdfRegistered();
    f.newMapsEnabled = s.frame.newMapsEnabled();
    f.variableLines = s.variables.ReportLines();
    f.biometricsVersion = BiometricsVersion(user);
    // The test is for presence, not content: an empty version in the user's registry still keeps
    // the machine's from being read.
    if (!f.biometricsVersion)
        f.biometricsVersion = BiometricsVersion(machine);
    f.hostAddress = s.app.hostAddress();
    // The view is tested first, so the frame is asked only about a document that has a terminal
    // view.
    f.windowsControls = s.doc.hasTerminalView() && s.frame.useWindowsControls(s.doc);
    f.secure = s.connection && s.connection->isSecure();
    return f;
}
