/*
 * Saves, loads and converts connection profiles in a temporary INI file and checks both the
 * holder's fields and the keys on disk. A profile is a section of its own plus an entry in a
 * session list: saving writes both, and finding a profile looks the name up in the list before its
 * section is loaded. Most tests write with one holder and read with a fresh one, so that the
 * values must have come from the file. The station function in the shared context decides which
 * list is used and whether a time clock schedule is loaded too.
 */
#include "CommOptsDlg.h"
#include "IniFile.h"
#include "StoredPassword.h"
#include "TestSupport.h"
#include "TimeClockSchedule.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CommOptsDlgTest : public ::testing::Test
{
protected:
    QString IniPath() const { return dir.filePath(QStringLiteral("halvane.ini")); }
    // Reads the raw bytes past the IniFile object. A file that cannot be opened reads as empty, so
    // a check that some text is absent needs a file known to exist.
    QByteArray FileText() const
    {
        QFile file(IniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Call it before anything writes to the INI file, as QFile::copy() does not overwrite. The
    // copy takes over the permissions of the test data, which may be read-only, so it is made
    // writable for the upgrade.
    void CopyFixture(const char* name)
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(BP_TEST_DATA "/connection/") + QLatin1String(name), IniPath()));
        QFile::setPermissions(IniPath(), QFile::ReadOwner | QFile::WriteOwner);
    }
    // Nothing is written here: the holder is only filled, and the test calls SaveProfile() on it
    // when the other fields are set.
    CCommOptsDlg Saved(const QByteArray& name, const QByteArray& host)
    {
        CCommOptsDlg profile(ini);
        profile.profileName = name;
        profile.host = host;
        return profile;
    }

    // Has to stay above ini, whose initialiser calls IniPath() and so reads this folder.
    QTemporaryDir dir;
    IniFile ini{IniPath()};
    ContextGuard context;
    MessageBoxCapture boxes;
};

TEST_F(CommOptsDlgTest, UpgradeConvertsOlderProfilesOnce)
{
    CopyFixture("old-profiles.ini");
    CCommOptsDlg holder(ini);
    holder.UpgradeStoredPasswords();

    EXPECT_EQ(ini.readInt("Options Section", "Encoding", 0), 1);
    for (const char* section : {"Session Main", "Session Lab Line"})
        for (const char* key : {"AL", "LN", "LP", "DP"})
            EXPECT_FALSE(ini.hasKey(section, key)) << section << " " << key;
    // The fallback is the opposite of the expected value in both lines, so a missing key fails the
    // check as well.
    EXPECT_EQ(ini.readInt("Session Main", "AL2", 0), 1);
    EXPECT_EQ(ini.readInt("Session Lab Line", "AL2", 1), 0);
    const QByteArray storedLogin = ini.readString("Session Main", "LN2");
    // The stored form uses two letters for a byte, so the four bytes of "demo" take eight. The
    // first letter is 'a' or above, while the older form of the same name, used further down,
    // starts with '>' and is also eight long. The length does not tell the two apart.
    EXPECT_EQ(storedLogin.size(), 8);
    EXPECT_GE(quint8(storedLogin[0]), quint8('a'));
    // The upgrade rewrites keys within the file, and the comment line with its CR LF ending has to
    // survive that.
    EXPECT_TRUE(FileText().startsWith("; profiles written by an older release\r\n"));

    CCommOptsDlg main(ini);
    // Has to be set before the profile is loaded, as the secure flag is taken from the file only
    // when the login dialog is in use.
    main.useLoginDialog = true;
    ASSERT_EQ(main.FindProfile("Main"), 1);
    EXPECT_EQ(main.host, "tvhost");
    EXPECT_TRUE(main.autoLogin);
    EXPECT_EQ(main.loginName, "demo");
    EXPECT_EQ(main.password, "s3cret!");
    EXPECT_EQ(main.dialupPassword, "");
    EXPECT_TRUE(main.secure);
    EXPECT_TRUE(main.openOnStartup);

    // A second run finds the flag and leaves older keys written since alone.
    ini.writeString("Session Main", "LN", ">&?&G&I&");
    holder.UpgradeStoredPasswords();
    EXPECT_TRUE(ini.hasKey("Session Main", "LN"));
}

TEST_F(CommOptsDlgTest, SerialProfileKeepsItsLineSettings)
{
    CopyFixture("old-profiles.ini");
    // A temporary holder is enough, since the upgrade works on the file; the profile is then read
    // by another one.
    CCommOptsDlg(ini).UpgradeStoredPasswords();
    CCommOptsDlg lab(ini);
    ASSERT_EQ(lab.FindProfile("Lab Line"), 1);
    EXPECT_EQ(lab.device, "COM2");
    EXPECT_TRUE(lab.host.isEmpty());
    EXPECT_FALSE(lab.networkHost);
    EXPECT_EQ(lab.initString, "ATZ");
    EXPECT_EQ(lab.loginName, "lab");
    EXPECT_EQ(lab.password, "");
    EXPECT_EQ(lab.dialupPassword, "dial9");
    EXPECT_EQ(lab.dcb.baudRate, 2400u);
    // 4113 is 0x1011, while the default is 0x1393. The stored value therefore replaces the default
    // as a whole; if the two were merged, the bits 0x0382 would still be set.
    EXPECT_EQ(lab.dcb.flags, 4113u);
    EXPECT_EQ(lab.dcb.xonLimit, 50);
    EXPECT_EQ(lab.dcb.xoffLimit, 60);
    EXPECT_EQ(lab.dcb.byteSize, 7);
    EXPECT_EQ(lab.dcb.parity, 2);
    EXPECT_EQ(lab.dcb.stopBits, 2);
    EXPECT_EQ(lab.securePort, 2222);
    EXPECT_FALSE(lab.openOnStartup);
}

// The credentials are saved in the current form and the upgrade runs afterwards. Taking them for
// the older form and converting them again would garble the name.
TEST_F(CommOptsDlgTest, UpgradeKeepsCredentialsAlreadyInTheCurrentForm)
{
    CCommOptsDlg profile = Saved("Main", "tvhost");
    profile.autoLogin = true;
    profile.loginName = "demo";
    ASSERT_EQ(profile.SaveProfile(), 1);
    ini.writeString("SessionList", "Session0", "Main");
    CCommOptsDlg(ini).UpgradeStoredPasswords();
    CCommOptsDlg loaded(ini);
    ASSERT_EQ(loaded.FindProfile("Main"), 1);
    EXPECT_EQ(loaded.loginName, "demo");
    EXPECT_TRUE(loaded.autoLogin);
}

TEST_F(CommOptsDlgTest, OlderFormIsReadEvenAfterTheUpgrade)
{
    ini.writeInt("Options Section", "Encoding", 1);
    ini.writeString("SessionList", "Session0", "Main");
    // The flag says that the upgrade is done, yet the key holds "demo" in the older form. Loading
    // has to recognise the form from the text itself and not from the flag.
    ini.writeString("Session Main", "LN2", ">&?&G&I&");
    CCommOptsDlg profile(ini);
    ASSERT_EQ(profile.FindProfile("Main"), 1);
    EXPECT_EQ(profile.loginName, "demo");
}

TEST_F(CommOptsDlgTest, CurrentFormIsBoundToTheDiskKey)
{
    // "aa" holds the byte 64, which the disk key's lowest byte unscrambles.
    ini.writeString("SessionList", "Session0", "Main");
    ini.writeString("Session Main", "LP2", "aa");
    CCommOptsDlg profile(ini);
    ASSERT_EQ(profile.FindProfile("Main"), 1);
    // The expected value is worked out from this machine's own key, as a fixed one would hold on
    // one disk only. With a lowest byte of 0x05 it would be 0x40 ^ 0x05 = 0x45, the letter E.
    EXPECT_EQ(profile.password, QByteArray(1, char(64 ^ (DriveKey() & 0xFF))));
}

TEST_F(CommOptsDlgTest, MissingKeysGiveTheDefaults)
{
    // The profile is in the list but has no section, and it still counts as found. Each setting
    // then gets its default, apart from the device.
    ini.writeString("SessionList", "Session0", "Bare");
    CCommOptsDlg profile(ini);
    profile.device = "COM3";
    ASSERT_EQ(profile.FindProfile("Bare"), 1);
    EXPECT_EQ(profile.device, "COM3"); // the holder's current device
    EXPECT_TRUE(profile.host.isEmpty());
    EXPECT_TRUE(profile.initString.isEmpty());
    EXPECT_FALSE(profile.autoLogin);
    EXPECT_TRUE(profile.loginName.isEmpty());
    EXPECT_FALSE(profile.secure);
    EXPECT_EQ(profile.securePort, 2200);
    EXPECT_EQ(profile.dcb.baudRate, 9600u);
    // binary, parity check, DTR and RTS enabled, continue after XOFF, XON/XOFF both ways
    EXPECT_EQ(profile.dcb.flags, 0x1393u);
    EXPECT_EQ(profile.dcb.xonLimit, 100);
    EXPECT_EQ(profile.dcb.xoffLimit, 100);
    EXPECT_EQ(profile.dcb.byteSize, 8);
    EXPECT_EQ(profile.dcb.parity, 0);
    EXPECT_EQ(profile.dcb.stopBits, 0);
}

TEST_F(CommOptsDlgTest, ProfileNamesMatchExactly)
{
    ini.writeString("SessionList", "Session0", "Main");
    ini.writeString("SessionList", "Session1", "Second");
    // Session2 is missing, and the list is read up to the first gap, so the entry after it is not
    // found. Whoever removes an entry has to renumber the rest.
    ini.writeString("SessionList", "Session3", "AfterAGap");
    CCommOptsDlg profile(ini);
    // The case has to match, and an empty name finds nothing. The failed searches do not get in
    // the way of the later one that succeeds.
    EXPECT_EQ(profile.FindProfile("main"), 0);
    EXPECT_EQ(profile.FindProfile(""), 0);
    EXPECT_EQ(profile.FindProfile("AfterAGap"), 0);
    EXPECT_EQ(profile.FindProfile("Second"), 1);
    EXPECT_EQ(profile.profileName, "Second");
}

TEST_F(CommOptsDlgTest, SecureFlagNeedsTheLoginDialog)
{
    ini.writeString("SessionList", "Session0", "Main");
    ini.writeInt("Session Main", "SL", 1);
    CCommOptsDlg profile(ini);
    profile.useLoginDialog = false;
    ASSERT_EQ(profile.FindProfile("Main"), 1);
    EXPECT_FALSE(profile.secure);
    profile.useLoginDialog = true;
    // The name is still in the holder from FindProfile(), so the section can be read again without
    // a new search. The flag on disk was 1 all along; only the dialog setting has changed.
    profile.LoadProfile();
    EXPECT_TRUE(profile.secure);
}

TEST_F(CommOptsDlgTest, RootLoginIsRefusedAndNothingIsWritten)
{
    CCommOptsDlg profile = Saved("Main", "tvhost");
    profile.loginName = "root";
    profile.password = "pw";
    profile.dialupPassword = "dp";
    // The refusal comes before any writing, so not even an empty file appears. It clears the login
    // name and both passwords.
    EXPECT_EQ(profile.SaveProfile(), 0);
    EXPECT_EQ(boxes.texts, QStringList{"Cannot AutoLogin using\nroot Account."});
    EXPECT_TRUE(profile.loginName.isEmpty());
    EXPECT_TRUE(profile.password.isEmpty());
    EXPECT_TRUE(profile.dialupPassword.isEmpty());
    EXPECT_FALSE(QFile::exists(IniPath()));

    // The check is for the exact text "root", so this spelling passes. The save works without a
    // new profile name, which shows that the refusal left the name in place.
    profile.loginName = "Root";
    EXPECT_EQ(profile.SaveProfile(), 1);
}

TEST_F(CommOptsDlgTest, ProfileWithoutNameIsNotSaved)
{
    CCommOptsDlg profile = Saved("", "tvhost");
    EXPECT_EQ(profile.SaveProfile(), 0);
    EXPECT_FALSE(QFile::exists(IniPath()));
}

TEST_F(CommOptsDlgTest, SavedProfileReadsBackAndItsFileIsTheOwnersOnly)
{
    CCommOptsDlg profile = Saved("Main", "tvhost");
    profile.autoLogin = true;
    profile.loginName = "demo";
    profile.password = "Pa55word";
    profile.dialupPassword = "dial";
    profile.securePort = 2201;
    profile.dcb.baudRate = 19200;
    ASSERT_EQ(profile.SaveProfile(), 1);

    // All rights of group and others; none of them may be left, as the file holds credentials.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(IniPath()) & others, QFile::Permissions());
    EXPECT_FALSE(FileText().contains("Pa55word"));
    EXPECT_FALSE(FileText().contains("demo"));

    // A new holder, so that the values below can come from nowhere but the file.
    CCommOptsDlg loaded(ini);
    ASSERT_EQ(loaded.FindProfile("Main"), 1);
    EXPECT_EQ(loaded.host, "tvhost");
    EXPECT_TRUE(loaded.autoLogin);
    EXPECT_EQ(loaded.loginName, "demo");
    EXPECT_EQ(loaded.password, "Pa55word");
    EXPECT_EQ(loaded.dialupPassword, "dial");
    EXPECT_EQ(loaded.securePort, 2201);
    EXPECT_EQ(loaded.dcb.baudRate, 19200u);
    EXPECT_EQ(loaded.dcb.flags, CCommOptsDlg::ProfileDefaults().flags);
}

TEST_F(CommOptsDlgTest, SerialChoiceForgetsTheHost)
{
    CCommOptsDlg profile = Saved("Line", "tvhost");
    profile.networkHost = false;
    ASSERT_EQ(profile.SaveProfile(), 1);
    // The fallback "unset" tells a key stored as empty from a key that is missing. The host is
    // dropped although the holder still had one when it was saved.
    EXPECT_EQ(ini.readString("Session Line", "Host", "unset"), "");
}

TEST_F(CommOptsDlgTest, ListIsRewrittenInOrderWithTheStartupSession)
{
    ini.writeString("SessionList", "Session0", "First");
    ini.writeString("SessionList", "Stray", "kept?");
    CCommOptsDlg profile = Saved("Second", "tvhost");
    profile.openOnStartup = true;
    ASSERT_EQ(profile.SaveProfile(), 1);
    // Saving writes the list anew: the known session keeps its place, the new one is added behind
    // it, and a key that is no session entry, such as "Stray", is gone.
    EXPECT_EQ(ini.keys("SessionList"), (QByteArrayList{"Session0", "Session1", "Startup Session"}));
    EXPECT_EQ(ini.readString("SessionList", "Session1"), "Second");
    EXPECT_EQ(ini.readString("SessionList", "Startup Session"), "Second");

    CCommOptsDlg startup(ini);
    ASSERT_EQ(startup.LoadStartupProfile(), 1);
    EXPECT_EQ(startup.profileName, "Second");

    // Unchecking "Open on startup" on the startup profile empties the entry.
    startup.openOnStartup = false;
    ASSERT_EQ(startup.SaveProfile(), 1);
    // The entry is emptied and not removed, which the fallback value shows. An empty entry then
    // counts as no startup profile.
    EXPECT_EQ(ini.readString("SessionList", "Startup Session", "unset"), "");
    EXPECT_EQ(startup.LoadStartupProfile(), 0);
}

// The counterpart to the test before: the profile saved here is not opened on startup either, but
// the entry names another one. It is emptied only when it names the profile being saved.
TEST_F(CommOptsDlgTest, SavingAnotherProfileKeepsTheStartupSession)
{
    ini.writeString("SessionList", "Session0", "First");
    ini.writeString("SessionList", "Startup Session", "First");
    CCommOptsDlg profile = Saved("Second", "tvhost");
    ASSERT_EQ(profile.SaveProfile(), 1);
    EXPECT_EQ(ini.readString("SessionList", "Startup Session"), "First");
}

TEST_F(CommOptsDlgTest, NewProfileEmptiesTheHolder)
{
    CCommOptsDlg profile = Saved("Main", "tvhost");
    profile.loginName = "demo";
    profile.password = "pw";
    // All three start as true, so that the check at the end proves they were reset.
    profile.autoLogin = profile.secure = profile.openOnStartup = true;
    profile.NewProfile();
    EXPECT_TRUE(profile.profileName.isEmpty());
    EXPECT_TRUE(profile.host.isEmpty());
    EXPECT_TRUE(profile.loginName.isEmpty());
    EXPECT_TRUE(profile.password.isEmpty());
    EXPECT_FALSE(profile.autoLogin || profile.secure || profile.openOnStartup);
}

class RemoteTimeClockProfileTest : public CommOptsDlgTest
{
protected:
    // Set before the test body runs, so each holder made in the test already works for a remote
    // time clock.
    RemoteTimeClockProfileTest() { theConnectionContext().stationFunction = 5; }
};

TEST_F(RemoteTimeClockProfileTest, UsesItsOwnListAndSchedule)
{
    CCommOptsDlg profile = Saved("Clock", "127.0.0.1");
    profile.startTime = 2;
    profile.interval = 5;
    ASSERT_EQ(profile.SaveProfile(), 1);
    EXPECT_EQ(ini.readString("RTCSessionList", "Session0"), "Clock");
    // The ordinary list must not come into being, so that the two kinds of station keep their
    // profiles apart.
    EXPECT_FALSE(ini.hasSection("SessionList"));
    EXPECT_EQ(ini.readString("Session Clock", "StartTime"), "2");
    EXPECT_EQ(ini.readString("Session Clock", "Interval"), "5");

    // The schedule is shared by the whole process. It is cleared after saving so that the values
    // below must come from loading the profile.
    theTimeClockSchedule() = {};
    CCommOptsDlg loaded(ini);
    ASSERT_EQ(loaded.FindProfile("Clock"), 1);
    EXPECT_EQ(theTimeClockSchedule().startTime, 2);
    EXPECT_EQ(theTimeClockSchedule().interval, 5);
}

TEST_F(RemoteTimeClockProfileTest, NegativeChoicesBecomeTheirDefaults)
{
    ini.writeString("RTCSessionList", "Session0", "Clock");
    // Two different negative numbers, so the rule is seen to cover more than -1. The start time
    // falls back to 3 and the interval to 4, and the shared schedule gets these corrected values
    // too, not the ones in the file.
    ini.writeInt("Session Clock", "StartTime", -1);
    ini.writeInt("Session Clock", "Interval", -7);
    CCommOptsDlg profile(ini);
    ASSERT_EQ(profile.FindProfile("Clock"), 1);
    EXPECT_EQ(profile.startTime, 3);
    EXPECT_EQ(profile.interval, 4);
    EXPECT_EQ(theTimeClockSchedule().startTime, 3);
    EXPECT_EQ(theTimeClockSchedule().interval, 4);
}

TEST_F(RemoteTimeClockProfileTest, NewProfileTakesTheClockCredentialsFromTheSettings)
{
    CCommOptsDlg profile(ini);
    // For this station a new profile is not left empty as in the ordinary case, but starts with
    // the local host and the clock's own login.
    profile.NewProfile();
    EXPECT_EQ(profile.host, "127.0.0.1");
    EXPECT_EQ(profile.loginName, "fg41Rha");
    EXPECT_EQ(profile.password, "fendQZNlaro");

    // The variable is set after the first NewProfile() and still takes effect, so it is read at
    // each call. It is removed before the check, so that later tests get the usual value.
    qputenv("BRINDLEPAX_REMOTETIMECLOCKPASSWORD", "siteValue");
    profile.NewProfile();
    qunsetenv("BRINDLEPAX_REMOTETIMECLOCKPASSWORD");
    EXPECT_EQ(profile.password, "siteValue");
}

} // namespace
