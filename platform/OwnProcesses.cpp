/*
 * Identifies a process through /proc by its owner and the file name behind its exe link, and
 * signals it only when both match.
 */
#include "OwnProcesses.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString ProcFolder(qint64 pid)
{
    return QStringLiteral("/proc/%1").arg(pid);
}

// The name of the program file; "(deleted)" marks a replaced file.
QString ProgramName(qint64 pid)
{
    QString target = QFile::symLinkTarget(ProcFolder(pid) + QStringLiteral("/exe"));
    target.remove(QStringLiteral(" (deleted)"));
    return QFileInfo(target).fileName();
}

} // namespace

bool OwnProcesses::IsRunning(qint64 pid, const QString& programName)
{
    // This also keeps Terminate from passing kill a zero or negative id, which would address a
    // group of processes.
    if (pid <= 0)
        return false;
    struct stat info{};
    if (::stat(ProcFolder(pid).toLocal8Bit().constData(), &info) != 0 || info.st_uid != ::getuid())
        return false;
    return ProgramName(pid) == programName;
}

bool OwnProcesses::Terminate(qint64 pid, const QString& programName, QString* error)
{
    if (!IsRunning(pid, programName))
        return true;
    // True here means that the signal was sent; the process may still be running.
    if (::kill(pid_t(pid), SIGTERM) == 0)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}
