#pragma once

#include <QByteArray>
#include <QStringList>

// What host commands ask of the application object. The application
// implements it; tests record the calls.
class HostApplication
{
public:
    virtual ~HostApplication() = default;

    // The host-configured timer: re-arm it (clearing its fired flag), and
    // whether it fired since it was last armed.
    virtual void resumeHostTimer() = 0;
    virtual bool hostTimerFired() const = 0;

    virtual void setWindowId(const QByteArray& id) = 0;
    virtual QByteArray windowId() const = 0;
    // The session host's dotted address.
    virtual QByteArray hostAddress() const = 0;

    virtual void setSecurityGroups(const QByteArray& list) = 0;
    virtual void setHelpServer(const QByteArray& server, bool write) = 0;
    virtual void createDirectoryPath(const QByteArray& path) = 0;
    virtual void addTimedDeletion(const QByteArray& file) = 0;
    virtual void deleteFileNow(const QByteArray& file) = 0;
    virtual void setMapHistoryDepth(int depth) = 0;
    virtual void addMapHistory(const QByteArray& entry) = 0;
    virtual void restartClient() = 0;

    // A scheduled time-clock run (start switch "-tc") and its end.
    virtual bool isTimeClockRun() const = 0;
    virtual void exitProgram(int code) = 0;

    // The automatic sign-off holds the session windows locked; lock them
    // again.
    virtual bool isSignOffSuspended() const = 0;
    virtual void lockSessionWindows() = 0;

    // The folders the host may make current (with what lies below them):
    // the start-in folder, the temporary folder, the user's home and the
    // folders the site lists.
    virtual QStringList hostFolders() const = 0;

    // Makes a new memory file the target or source of the next transfer.
    virtual void createTransferMemFile() = 0;
};
