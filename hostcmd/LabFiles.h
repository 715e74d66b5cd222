#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The files of the lab line, all in the current folder: "WKLAB" receives
// the instrument's data while the port is open, "AALAB" the results the
// host collects (the copy of WKLAB at close, the concatenation of 0xF8),
// "iface.log" the event log.
namespace LabFiles {

inline const QString ResultFile = QStringLiteral("WKLAB");
inline const QString CollectFile = QStringLiteral("AALAB");
inline const QString LogFile = QStringLiteral("iface.log");

// The files of the current folder (or a folder below it) that a host mask
// with wildcards ('*', '?') names, sorted by name; the mask must name a
// file inside the current folder (no absolute name, drive or ".."), else
// none. AALAB itself is never among them.
QStringList Matching(const QByteArray& mask);

// 0xF8: writes the files one after the other into AALAB, each copied as
// text. False when AALAB cannot be made.
bool Concatenate(const QStringList& files);

// Copies WKLAB to AALAB, replacing it.
bool CopyResults();

// Writes text into a file made anew, readable by its owner only.
bool WriteOwnerOnly(const QString& path, const QByteArray& text);

// The dial script's result from its log: the rest of the last line that
// holds "Opening file " after that phrase; "NO FILE" when no line does.
QByteArray DialResult(const QByteArray& logText);

} // namespace LabFiles
