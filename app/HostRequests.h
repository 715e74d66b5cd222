#pragma once

#include <HostApplication.h>

#include <QStringList>
#include <functional>

class CAppOptions;
class CBxCmdInfo;
class DeletionPurge;
class MapHistoryMenu;
class MapSecurityState;
class SessionWindowList;
class SignOffController;
struct StationState;

// What host commands ask of the client, each answered by the part that
// holds it: the sign-off and its input watch, the station's window id and
// host, map security, the options, the host's file deletions, the map
// history and the session windows.
class HostRequests : public HostApplication
{
public:
    struct Parts
    {
        SignOffController& signOff;
        StationState& station;
        MapSecurityState& mapSecurity;
        CAppOptions& options;
        DeletionPurge& deletions;
        MapHistoryMenu& mapHistory;
        SessionWindowList& windows;
        const CBxCmdInfo& commandLine;
        // Starts a fresh client and ends this one.
        std::function<void()> restart;
    };

    explicit HostRequests(Parts parts);

    // The folders the host may make current: startInFolder, the temporary
    // folder, the user's home and those the site lists (site setting
    // "HostFolders", ";" separated).
    void SetHostFolders(const QString& startInFolder);

    void resumeHostTimer() override;
    bool hostTimerFired() const override;
    void setWindowId(const QByteArray& id) override;
    QByteArray windowId() const override;
    QByteArray hostAddress() const override;
    void setSecurityGroups(const QByteArray& list) override;
    void setHelpServer(const QByteArray& server, bool write) override;
    void createDirectoryPath(const QByteArray& path) override;
    void addTimedDeletion(const QByteArray& file) override;
    void deleteFileNow(const QByteArray& file) override;
    void setMapHistoryDepth(int depth) override;
    void addMapHistory(const QByteArray& entry) override;
    void restartClient() override;
    bool isTimeClockRun() const override;
    void exitProgram(int code) override;
    bool isSignOffSuspended() const override;
    // The sign-off's lock: the windows are hidden and the inactivity timer
    // stops.
    void lockSessionWindows() override;
    QStringList hostFolders() const override { return m_hostFolders; }
    void createTransferMemFile() override;

private:
    Parts m_parts;
    QStringList m_hostFolders;
};
