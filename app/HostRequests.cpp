/*
 * Forwards each host command's request to the client part that holds the matching state, so almost
 * no state lives here. The exceptions are the folder list, which SetHostFolders must fill before
 * hostFolders has anything to return, and the requests that go to free functions or to the
 * application object.
 */
#include "HostRequests.h"

#include "AppOptions.h"
#include "BxCmdInfo.h"
#include "DeletionPurge.h"
#include "MapHistoryMenu.h"
#include "MapSecurityState.h"
#include "SessionWindowList.h"
#include "SignOffController.h"
#include "StationState.h"

#include <IniFile.h>
#include <SystemSettings.h>
#include <TransferMemFile.h>

#include <QCoreApplication>
#include <QDir>

// Parts holds references, so the parts must outlive this object; the move affects only the restart
// callback.
HostRequests::HostRequests(Parts parts) : m_parts(std::move(parts))
{
}

void HostRequests::SetHostFolders(const QString& startInFolder)
{
    // Each call replaces the whole list. Empty pieces of the site setting are dropped: "/a;;/b"
    // adds two folders, and an unset setting adds none.
    m_hostFolders = QStringList{startInFolder, QDir::tempPath(), QDir::homePath()}
        + QString::fromLocal8Bit(SystemSettings::value("HostFolders", {})).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

void HostRequests::resumeHostTimer()
{
    m_parts.signOff.ResumeHostTimer();
}

bool HostRequests::hostTimerFired() const
{
    return m_parts.signOff.HostTimerFired();
}

void HostRequests::setWindowId(const QByteArray& id)
{
    m_parts.station.windowId = id;
}

QByteArray HostRequests::windowId() const
{
    return m_parts.station.windowId;
}

QByteArray HostRequests::hostAddress() const
{
    return m_parts.station.hostAddress;
}

void HostRequests::setSecurityGroups(const QByteArray& list)
{
    m_parts.mapSecurity.SetSecurityGroups(list);
}

void HostRequests::setHelpServer(const QByteArray& server, bool write)
{
    m_parts.options.SetHelpServer(IniFile::profile(), server, write);
}

void HostRequests::createDirectoryPath(const QByteArray& path)
{
    CreateDirectoryPath(path);
}

void HostRequests::addTimedDeletion(const QByteArray& file)
{
    m_parts.deletions.AddTimedDeletion(file);
}

void HostRequests::deleteFileNow(const QByteArray& file)
{
    m_parts.deletions.DeleteFileNow(file);
}

void HostRequests::setMapHistoryDepth(int depth)
{
    m_parts.mapHistory.SetDepth(depth);
}

void HostRequests::addMapHistory(const QByteArray& entry)
{
    m_parts.mapHistory.history().AddMapHistory(entry);
}

void HostRequests::restartClient()
{
    // The callback must be set, since calling an empty std::function throws
    // std::bad_function_call.
    m_parts.restart();
}

bool HostRequests::isTimeClockRun() const
{
    return m_parts.commandLine.timeClock;
}

void HostRequests::exitProgram(int code)
{
    // This only asks the event loop to end, so control returns to the caller first.
    QCoreApplication::exit(code);
}

bool HostRequests::isSignOffSuspended() const
{
    return m_parts.windows.IsLocked();
}

void HostRequests::lockSessionWindows()
{
    m_parts.windows.Lock();
    // The sign-off is told after the lock is made, so it finds the windows already locked, as
    // isSignOffSuspended reports them.
    m_parts.signOff.OnWindowsLocked();
}

void HostRequests::createTransferMemFile()
{
    CreateTransferMemFile();
}
