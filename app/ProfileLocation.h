#pragma once

#include <QString>

// Where halvane.ini lives: in the start-in (current) folder, refreshed from
// the copy in the system configuration folder when that copy is newer.
namespace ProfileLocation {

inline constexpr const char* fileName = "halvane.ini";

// A start-in folder on a network share ("//server/..." or "\\server\...").
bool IsNetworkFolder(const QString& folder);

// Copies systemCopy over startInCopy when systemCopy exists and startInCopy
// is missing or strictly older. The copy keeps the source's modification
// time. Returns false only when a copy was due and failed.
bool RefreshFromSystemCopy(const QString& startInCopy, const QString& systemCopy);

} // namespace ProfileLocation
