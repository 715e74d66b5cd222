/*
 * Lets session code run against an application that opens no windows and starts no tunnel.
 * Requests are answered from public fields that a test sets beforehand, and many of the calls
 * leave a line in the log for the test to compare. Profiles go through the real dialog class
 * instead: one short-lived object saves them to the INI file, and a second one, kept by the fake,
 * looks them up again. The fake must therefore exist before a profile is added, since its
 * constructor chooses that file.
 */
#pragma once

#include "CallLog.h"

#include <CommOptsDlg.h>
#include <IniFile.h>
#include <SessionApplication.h>

#include <QTemporaryDir>
#include <memory>

// The application around a session: profiles in a temporary INI file (the
// process's profile while the object lives), the host address, and a log of
// the window-table and frame calls.
class FakeSessionApplication : public SessionApplication
{
public:
    FakeSessionApplication()
    {
        // Set before the holder is made, so that the holder never works against a profile file
        // chosen earlier.
        IniFile::setProfile(m_dir.filePath(QStringLiteral("halvane.ini")));
        m_holder = std::make_unique<CCommOptsDlg>();
    }

    // Saves a network profile (secure profiles need the login dialog option).
    void addProfile(const QByteArray& name, const QByteArray& host, bool autoLogin, const QByteArray& login = {},
                    const QByteArray& password = {}, const QByteArray& initString = {}, bool secure = false)
    {
        // A separate object, so that filling in a new profile leaves alone the fields of the
        // holder that GetSessionProfile may already have handed out.
        CCommOptsDlg holder;
        holder.useLoginDialog = true;
        holder.NewProfile();
        holder.profileName = name;
        holder.host = host;
        holder.autoLogin = autoLogin;
        holder.loginName = login;
        holder.password = password;
        holder.initString = initString;
        holder.secure = secure;
        holder.SaveProfile();
    }

    CCommOptsDlg* GetSessionProfile(const QByteArray& name) override
    {
        // Copied at each lookup, because a test may change the option after construction.
        m_holder->useLoginDialog = useLoginDialog;
        // Callers get a pointer to the one shared holder, which the fake keeps owning; the next
        // lookup works on that same object. An unknown name gives null.
        return m_holder->FindProfile(name) ? m_holder.get() : nullptr;
    }
    bool GetUseLoginDialog() const override { return useLoginDialog; }
    QByteArray GetHostAddress() const override { return hostAddress; }
    void SetHostAddress(const QByteArray& address) override { hostAddress = address; }
    bool isTimeClockRun() const override { return timeClockRun; }
    void SetWindowId(const QByteArray& id) override { log.add("window id '" + id + "'"); }
    CSessionLink* ActivateFirstWindow(CSessionLink& session) override
    {
        // With no firstWindow set, the session that asked is its own answer.
        return firstWindow ? firstWindow : &session;
    }
    void ActivateWindowsOf(CSessionLink&) override { log.add("activate windows"); }
    bool CloseWindowOf(CSessionLink&) override { return closesWindow; }
    void RestartClient() override { log.add("restart"); }
    void RemoveRecentSite(const QByteArray& name) override { log.add("forget " + name); }
    void CloseTemporaryView(CSessionLink&) override {}
    void ShowWaitCursor(CHalvaneDoc&) override { log.add("wait cursor"); }
    void ShowTimeClockStatus(CHalvaneDoc&, const QByteArray& caption, const QByteArray& text) override
    {
        log.add("time clock status " + caption + ": " + text);
    }
    void CloseTimeClockStatus(CHalvaneDoc&) override { log.add("time clock status closed"); }
    SecureTunnel::Outcome StartSecureTunnel(const SecureTunnel::Request& request) override
    {
        // The login, password, both ports and host are all in the log line, so a test can check
        // the whole request; the outcome is whatever the test stored.
        log.add("tunnel " + request.login + " " + request.password + " to " + request.host + " port "
                + QByteArray::number(request.securePort) + " for " + QByteArray::number(request.hostPort));
        return tunnelOutcome;
    }
    void KillOrphanTunnelHelpers() override {}
    void KillTunnelHelper(int port) override { log.add("kill tunnel " + QByteArray::number(port)); }
    void CloseMapServerConnection() override {}
    void SetWorkstationVariable(CHalvaneDoc&, unsigned char code, const QByteArray& text) override
    {
        // The code is logged as a decimal number, not a character: code 65 with text abc gives
        // "variable 65 abc".
        log.add("variable " + QByteArray::number(code) + ' ' + text);
    }
    bool WatchedWordDocumentOpen(CHalvaneDoc&) override { return wordOpen; }
    void StopWordWatch(CHalvaneDoc&) override { log.add("stop word watch"); }

    CallLog log;
    SecureTunnel::Outcome tunnelOutcome;
    bool useLoginDialog = true;
    bool timeClockRun = false;
    bool closesWindow = false;
    bool wordOpen = false;
    QByteArray hostAddress;
    CSessionLink* firstWindow = nullptr;

private:
    QTemporaryDir m_dir;
    // Declared after m_dir and so destroyed before it, while the directory still exists.
    std::unique_ptr<CCommOptsDlg> m_holder;
};
