#pragma once

#include "SerialPort.h"

#include <QByteArray>
#include <QByteArrayList>

class IniFile;

// A session profile: a network host or a serial line with its settings, the
// automatic-login credentials, the secure-connection choice and, on remote
// time clocks, the schedule. Profiles live in the INI file, one section
// "Session <name>" each, named in display order by the list section. The
// credentials are stored scrambled, so the file is created readable by its
// owner only.
class CCommOptsDlg
{
public:
    // The flag word of a new profile's line: binary, parity checking, DTR and
    // RTS enabled, transmit continues after XOFF, XON/XOFF both ways.
    static DeviceControlBlock ProfileDefaults();

    explicit CCommOptsDlg(IniFile& ini);
    CCommOptsDlg();  // on the application's profile (halvane.ini)

    // 1 when the list names the profile (case-sensitive); it is then loaded.
    int FindProfile(const QByteArray& name);
    int LoadStartupProfile();
    void LoadProfile();
    // 0 when refused (login "root") or without a name, 1 when saved.
    int SaveProfile();
    // Empties the holder for a new profile.
    void NewProfile();
    // Deletes the profile's section and takes it off the list (the list is
    // written again, so that it never names a deleted profile).
    void DeleteProfile();
    // Converts the older credential keys once per INI file.
    void UpgradeStoredPasswords();

    QByteArray ListSection() const;
    QByteArrayList StoredProfileNames() const;
    QByteArray StartupSession() const;

    QByteArray profileName;
    QByteArray device = "COM1";
    QByteArray host;
    QByteArray initString;
    QByteArray loginName;
    QByteArray password;
    QByteArray dialupPassword;
    bool autoLogin = false;
    bool secure = false;
    bool useLoginDialog;
    bool networkHost = true;
    bool openOnStartup = false;
    bool modified = false;
    int securePort = 2200;
    // Remote time clocks: the start-time and interval choices.
    int startTime = 0;
    int interval = 0;
    DeviceControlBlock dcb = ProfileDefaults();
    // The profiles in display order (the dialog's profile list).
    QByteArrayList profileNames;

private:
    void WriteList(const QByteArray& startup);
    QByteArray SectionOf(const QByteArray& name) const { return "Session " + name; }

    IniFile& m_ini;
};
