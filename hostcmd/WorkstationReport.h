#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QSize>
#include <optional>

class CHalvaneDoc;

// What the workstation report tells the host about the PC.
struct WorkstationFacts
{
    QByteArray stationAddress;
    QByteArray terminalNumber;
    QByteArray version;
    QByteArray windowId;
    QByteArray startIn;
    bool autoUpdate = false;
    int accessVersion = 0;
    int wordVersion = 0;
    QSize screenSize;
    bool pdfRegistered = false;
    bool newMapsEnabled = false;
    QByteArrayList variableLines; // "name value\r" each
    std::optional<QByteArray> biometricsVersion;
    QByteArray hostAddress;
    bool windowsControls = false;
    bool secure = false;
};

struct ReportLine
{
    QByteArray text;
    bool force = false;
};

// The report's lines in their order, the closing EOT (a line of one byte)
// included. The lines up to "TORVPDF" and the EOT are sent with force set.
QList<ReportLine> WorkstationReportLines(const WorkstationFacts& facts);

// Sends the lines as replies (captured while capture is on).
void SendReportLines(CHalvaneDoc& doc, const QList<ReportLine>& lines);

// The terminal number as reported: at most three characters, '0' put in
// front up to three.
QByteArray ReportedTerminalNumber(const QByteArray& configured);
