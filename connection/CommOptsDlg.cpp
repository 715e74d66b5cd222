/*
 * Loads, saves, lists and deletes connection profiles in an INI file, with the public members as
 * the one profile being worked on. A list section names the profiles as Session0, Session1 and so
 * on and also holds the startup choice, while each profile's values are in a section of its own.
 * FindProfile checks the list and then lets LoadProfile fill the members; SaveProfile writes them
 * back and rebuilds the list from profileNames. The station's role selects the list and adds the
 * schedule values. UpgradeStoredPasswords moves old credential keys to the names that LoadProfile
 * reads, so it has to run before old profiles are loaded.
 */
#include "CommOptsDlg.h"

#include "LineSettings.h"

#include "ConnectionContext.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "StoredPassword.h"
#include "SystemSettings.h"
#include "TimeClockSchedule.h"

namespace {

const QByteArray OptionsSection = "Options Section";
const QByteArray StartupKey = "Startup Session";

bool IsRemoteTimeClock()
{
    return theConnectionContext().isRemoteTimeClock();
}

QByteArray SessionKey(int index)
{
    return "Session" + QByteArray::number(index);
}

} // namespace

DeviceControlBlock CCommOptsDlg::ProfileDefaults()
{
    DeviceControlBlock block;
    block.flags |= DeviceControlBlock::TxContinueOnXoff | DeviceControlBlock::OutX | DeviceControlBlock::InX;
    return block;
}

CCommOptsDlg::CCommOptsDlg(IniFile& ini)
    : useLoginDialog(theConnectionContext().useLoginDialog), m_ini(ini)
{
    m_ini.setOwnerOnly(true);
    profileNames = StoredProfileNames();
}

CCommOptsDlg::CCommOptsDlg() : CCommOptsDlg(IniFile::profile()) {}

QByteArray CCommOptsDlg::ListSection() const
{
    // Only the list depends on the role. The profile sections do not, so the same name in both
    // lists means the same section.
    return IsRemoteTimeClock() ? "RTCSessionList" : "SessionList";
}

QByteArrayList CCommOptsDlg::StoredProfileNames() const
{
    QByteArrayList names;
    for (int i = 0;; ++i) {
        // The numbering must have no gaps: the first missing or empty entry ends the list. With
        // Session0 and Session2 present but no Session1, only Session0 is found.
        const QByteArray name = m_ini.readString(ListSection(), SessionKey(i));
        if (name.isEmpty())
            return names;
        names.append(name);
    }
}

QByteArray CCommOptsDlg::StartupSession() const
{
    return m_ini.readString(ListSection(), StartupKey);
}

int CCommOptsDlg::FindProfile(const QByteArray& name)
{
    // The list decides, not the section: a profile whose section is there but whose name is not
    // listed is not loaded.
    if (name.isEmpty() || !StoredProfileNames().contains(name))
        return 0;
    profileName = name;
    LoadProfile();
    return 1;
}

int CCommOptsDlg::LoadStartupProfile()
{
    return FindProfile(StartupSession());
}

void CCommOptsDlg::LoadProfile()
{
    if (profileName.isEmpty())
        return;
    const QByteArray section = SectionOf(profileName);
    // A profile without a Device key keeps the device that the holder has at that moment, unlike
    // the host, which is replaced in any case.
    device = m_ini.readString(section, "Device", device);
    host = m_ini.readString(section, "Host");
    initString = m_ini.readString(section, "InitString");
    autoLogin = m_ini.readInt(section, "AL2", 0) != 0;
    loginName = DecodeStoredPassword(m_ini.readString(section, "LN2"));
    password = DecodeStoredPassword(m_ini.readString(section, "LP2"));
    dialupPassword = DecodeStoredPassword(m_ini.readString(section, "DP2"));
    // With the login dialog option off, a stored secure choice is ignored and the profile loads as
    // not secure.
    secure = useLoginDialog && m_ini.readInt(section, "SL", 0) != 0;
    dcb = ReadLineSettings(m_ini, section, ProfileDefaults());
    securePort = m_ini.readInt(section, "SecurePortNum", 2200);
    if (IsRemoteTimeClock()) {
        const int start = m_ini.readInt(section, "StartTime", 0);
        const int every = m_ini.readInt(section, "Interval", 0);
        // Negative stored values are replaced by fixed choices: a StartTime of -1 becomes 3 and an
        // Interval of -1 becomes 4, while 0 and above are taken as they are.
        startTime = start < 0 ? 3 : start;
        interval = every < 0 ? 4 : every;
        // Loading a profile on a remote time clock also replaces the shared schedule, not just
        // this object's members.
        theTimeClockSchedule() = {startTime, interval};
    }
    // The kind of connection has no key of its own and follows from the host being filled in.
    // SaveProfile therefore clears the host of a serial profile, which would otherwise come back
    // as a network one.
    networkHost = !host.isEmpty();
    openOnStartup = profileName == StartupSession();
    modified = false;
}

int CCommOptsDlg::SaveProfile()
{
    // The refusal comes before anything is written, so the stored profile stays as it was; the
    // credentials held in memory are cleared.
    if (loginName == "root") {
        MessageBox::show(QStringLiteral("Cannot AutoLogin using\nroot Account."));
        loginName.clear();
        password.clear();
        dialupPassword.clear();
        return 0;
    }
    if (profileName.isEmpty())
        return 0;
    if (!IsRemoteTimeClock() && !networkHost)
        host.clear();
    const QByteArray section = SectionOf(profileName);
    m_ini.writeString(section, "Device", device);
    m_ini.writeString(section, "Host", host);
    m_ini.writeString(section, "InitString", initString);
    m_ini.writeInt(section, "AL2", autoLogin ? 1 : 0);
    m_ini.writeString(section, "LN2", EncodeStoredPassword(loginName));
    m_ini.writeString(section, "LP2", EncodeStoredPassword(password));
    m_ini.writeString(section, "DP2", EncodeStoredPassword(dialupPassword));
    m_ini.writeInt(section, "BaudRate", int(dcb.baudRate));
    m_ini.writeInt(section, "SL", secure ? 1 : 0);
    m_ini.writeInt(section, "SecurePortNum", securePort);
    m_ini.writeInt(section, "Line discipline", int(dcb.flags));
    m_ini.writeInt(section, "Xon Limit", dcb.xonLimit);
    m_ini.writeInt(section, "Xoff Limit", dcb.xoffLimit);
    m_ini.writeInt(section, "Data Bits", dcb.byteSize);
    m_ini.writeInt(section, "Parity", dcb.parity);
    m_ini.writeInt(section, "Stop Bits", dcb.stopBits);
    if (IsRemoteTimeClock()) {
        m_ini.writeInt(section, "StartTime", startTime);
        m_ini.writeInt(section, "Interval", interval);
    }
    // A new name goes to the end of the display order, and a known one keeps its place. The name
    // has to be in profileNames before WriteList runs, as the list is written from there.
    if (!profileNames.contains(profileName))
        profileNames.append(profileName);

    // Read now, because WriteList deletes the section that holds it. There is one startup entry:
    // ticking the option takes it over from another profile, and unticking clears it only if it
    // named this profile.
    QByteArray startup = StartupSession();
    if (openOnStartup)
        startup = profileName;
    else if (startup == profileName)
        startup.clear();
    WriteList(startup);
    modified = false;
    return 1;
}

void CCommOptsDlg::WriteList(const QByteArray& startup)
{
    const QByteArray list = ListSection();
    // Deleting the whole section first removes the higher numbers that a shorter list would leave
    // behind. With A, B and C listed and B removed, Session0 is A and Session1 is C; a leftover
    // Session2 would name C twice.
    m_ini.deleteSection(list);
    for (int i = 0; i < profileNames.size(); ++i)
        m_ini.writeString(list, SessionKey(i), profileNames[i]);
    m_ini.writeString(list, StartupKey, startup);
}

void CCommOptsDlg::DeleteProfile()
{
    if (profileName.isEmpty())
        return;
    m_ini.deleteSection(SectionOf(profileName));
    if (theConnectionContext().removeRecentSite)
        theConnectionContext().removeRecentSite(profileName);
    profileNames.removeAll(profileName);
    // Has to be read before WriteList deletes the list section; the choice is dropped only when it
    // named the deleted profile.
    const QByteArray startup = StartupSession();
    WriteList(startup == profileName ? QByteArray() : startup);
    profileName.clear();
    modified = false;
}

// Changes the members only; the INI file stays as it is until SaveProfile.
void CCommOptsDlg::NewProfile()
{
    profileName.clear();
    host.clear();
    loginName.clear();
    password.clear();
    dialupPassword.clear();
    openOnStartup = false;
    autoLogin = false;
    secure = false;
    if (IsRemoteTimeClock()) {
        host = "127.0.0.1";
        loginName = SystemSettings::value("RemoteTimeClockLogin", "fg41Rha");
        password = SystemSettings::value("RemoteTimeClockPassword", "fendQZNlaro");
    }
}

void CCommOptsDlg::UpgradeStoredPasswords()
{
    // The marker is written after the loop, so an interrupted upgrade runs again next time. Keys
    // that were already converted are gone by then and are passed over.
    if (m_ini.readInt(OptionsSection, "Encoding", 0) == 1)
        return;
    for (int i = 0;; ++i) {
        const QByteArray name = m_ini.readString("SessionList", SessionKey(i));
        if (name.isEmpty())
            break;
        const QByteArray section = SectionOf(name);
        // Only keys that are there are converted: a profile that already has
        // the current keys keeps them.
        if (m_ini.hasKey(section, "AL")) {
            m_ini.writeInt(section, "AL2", m_ini.readInt(section, "AL", 0));
            m_ini.deleteKey(section, "AL");
        }
        for (const char* key : {"LN", "LP", "DP"}) {
            if (!m_ini.hasKey(section, key))
                continue;
            // The new key is written before the old one goes, so that an
            // interrupted upgrade loses nothing.
            const QByteArray value = DecodeStoredPassword(m_ini.readString(section, key));
            m_ini.writeString(section, QByteArray(key) + '2', EncodeStoredPassword(value));
            m_ini.deleteKey(section, key);
        }
    }
    m_ini.writeInt(OptionsSection, "Encoding", 1);
}
