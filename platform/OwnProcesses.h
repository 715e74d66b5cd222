#pragma once

#include <QString>

// Processes of the current user, found by id and program name, for ending
// helper programs that an earlier client left behind.
namespace OwnProcesses {

// The process runs, belongs to this user and its program file is named
// exactly programName.
bool IsRunning(qint64 pid, const QString& programName);
// Asks such a process to end (SIGTERM). False with the system's text in
// error when it cannot; a process that is not such a one is left alone and
// counts as ended.
bool Terminate(qint64 pid, const QString& programName, QString* error = nullptr);

} // namespace OwnProcesses
