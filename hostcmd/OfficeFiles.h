#pragma once

#include <QByteArray>
#include <QString>

class HostWindows;

// What the office automation handlers share.
namespace OfficeFiles {

// The file of that host-given name in the current folder; empty when the
// name would lead out of it (an absolute name, a drive or a ".." step),
// which is logged.
QString InCurrentFolder(const QByteArray& name);

// A line of the automation status log.
void Log(HostWindows& windows, const QByteArray& line);

} // namespace OfficeFiles
