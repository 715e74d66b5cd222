/*
 * Turns the collected facts into an ordered list of report lines and passes such a list to the
 * document for sending. Each line carries its own force flag, which SendReportLines() hands on
 * unchanged.
 */
#include "WorkstationReport.h"

#include <HalvaneDoc.h>

namespace {

constexpr char Eot = 0x04;

} // namespace

QByteArray ReportedTerminalNumber(const QByteArray& configured)
{
    // "12345" gives "123", "7" gives "007" and an empty setting gives "000".
    return configured.left(3).rightJustified(3, '0');
}

QList<ReportLine> WorkstationReportLines(const WorkstationFacts& f)
{
    QList<ReportLine> lines;
    const auto forced = [&lines](const QByteArray& text) { lines.append({text, true}); };
    const auto unforced = [&lines](const QByteArray& text) { lines.append({text, false}); };

    forced("TORVIP " + f.stationAddress + '\r');
    forced("TORVPORT " + ReportedTerminalNumber(f.terminalNumber) + '\r');
    forced("BXVERSION " + f.version + '\r');
    forced("WRNUMBER " + f.windowId + '\r');
    QByteArray startIn = f.startIn;
    // The path goes out with forward slashes: "C:\DATA" is reported as "C:/DATA".
    startIn.replace('\\', '/');
    forced("STARTIN " + startIn + '\r');
    // A switch that is off is left out here, not sent as FALSE.
    if (f.autoUpdate)
        forced("AUTOUPDATEBX TRUE\r");
    forced("TORVVOICE NONE\r");
    forced("TORVACCESS " + QByteArray::number(f.accessVersion) + '\r');
    forced("TORVWORD " + QByteArray::number(f.wordVersion) + '\r');
    forced("TORVSCRES " + QByteArray::number(f.screenSize.width()) + 'x'
           + QByteArray::number(f.screenSize.height()) + '\r');
    forced(f.pdfRegistered ? "TORVPDF Y\r" : "TORVPDF N\r");

    if (f.newMapsEnabled)
        unforced("TORVNEWMAPS ENABLED\r");
    // These lines already end in '\r', so nothing is appended.
    for (const QByteArray& line : f.variableLines)
        unforced(line);
    // "NO" stands for a version that was not found; one that is present but empty leaves nothing
    // after the space.
    unforced("TORVBIOMETRICS " + f.biometricsVersion.value_or("NO") + '\r');
    unforced("TORVTXHOST " + f.hostAddress + '\r');
    if (f.windowsControls)
        unforced("TORVWINCTRLS ON\r");
    if (f.secure)
        unforced("TORVSECURE TRUE\r");

    // Must stay the last entry, as it closes the report; it has no '\r'.
    forced(QByteArray(1, Eot));
    return lines;
}

void SendReportLines(CHalvaneDoc& doc, const QList<ReportLine>& lines)
{
    for (const ReportLine& line : lines)
        doc.Send(line.text, line.force, false);
}
