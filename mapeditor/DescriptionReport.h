#pragma once

#include <QByteArray>
#include <QString>

class EditDocument;

// The description report of a map: a text file "cache/maps/<map>.txt"
// under a folder whose first line names the map (with backslashes for its
// "/") and its description, then one line per object that is not security
// exempt, "%05.05d - %s" with its ID and description.
QByteArray DescriptionReportText(const EditDocument& document, const QByteArray& mapName);
// The report's path under the folder; empty for a map name that could
// leave the cache folder (absolute, "..", empty parts).
QString DescriptionReportPath(const QString& folder, const QByteArray& mapName);
// Writes the report, replacing an older one; false (nothing written) when
// the path is refused or the file cannot be made (the folder missing).
bool WriteDescriptionReport(const EditDocument& document, const QByteArray& mapName,
                            const QString& folder, QString* path);

inline constexpr char kReportNotWritten[] = "The description report could not be written.";
