/*
 * Operates the session profile dialog and the serial setup dialog as a user would, by clicks and
 * keystrokes, without showing them. The dialog works directly on the CCommOptsDlg it is given, so
 * a test can look in three places: the widgets, the profile object and the ini file. Changes reach
 * the file only when they are saved, and the message box capture records the questions asked on
 * the way. Profiles have to be stored before the CCommOptsDlg is built, which is how the dialog
 * comes up with the first of them.
 */
#include "CommOptsDlg.h"
#include "IniFile.h"
#include "SerialSetupDlg.h"
#include "SessionProfileDlg.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SessionProfileDlgTest : public ::testing::Test
{
protected:
    // Writes a profile through an object of its own, so that the one under test has to read it
    // from the file. The order of the calls is the order in the dialog's list.
    void Store(const QByteArray& name, const QByteArray& host)
    {
        CCommOptsDlg profile(ini);
        profile.profileName = name;
        profile.host = host;
        ASSERT_EQ(profile.SaveProfile(), 1);
    }
    // The widgets carry their numeric id, written in decimal, as object name. A wrong id or widget
    // type fails the test and names the id.
    template <typename W = QWidget> W* Id(CSessionProfileDlg& dialog, int id)
    {
        W* widget = dialog.findChild<W*>(QString::number(id));
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }
    QLineEdit* Edit(CSessionProfileDlg& dialog, int id) { return Id<QLineEdit>(dialog, id); }
    // Selecting everything first makes the typed text replace the old one. Real keystrokes also
    // raise QLineEdit's textEdited signal, which setText would not.
    void Type(CSessionProfileDlg& dialog, int id, const QString& text)
    {
        QLineEdit* edit = Edit(dialog, id);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Looking for the common base class covers push buttons, check boxes and radio buttons alike.
    // A click on a disabled button has no effect.
    void Click(CSessionProfileDlg& dialog, int id) { Id<QAbstractButton>(dialog, id)->click(); }
    void Choose(CSessionProfileDlg& dialog, int index)
    {
        auto* combo = Id<QComboBox>(dialog, CSessionProfileDlg::IdProfileName);
        combo->setCurrentIndex(index);
        // Qt sends this signal only when a user picks an entry, so after setCurrentIndex it has to
        // be sent by hand.
        emit combo->activated(index);
    }

    QTemporaryDir dir;
    IniFile ini{dir.filePath(QStringLiteral("halvane.ini"))};
    ContextGuard context;
    // Unless a test installs its own responder, questions are answered Yes, so saving and deleting
    // go ahead.
    MessageBoxCapture boxes;
};

TEST_F(SessionProfileDlgTest, EmptyFileOffersTorvSystemAndSavesIt)
{
    CCommOptsDlg profile(ini);
    CSessionProfileDlg dialog(profile);
    EXPECT_EQ(Id<QComboBox>(dialog, CSessionProfileDlg::IdProfileName)->currentText(), QStringLiteral("TORV System"));
    // A new profile has no host, and an empty host means the serial line, so the host edit starts
    // disabled.
    EXPECT_TRUE(Id<QRadioButton>(dialog, CSessionProfileDlg::IdSerialPort)->isChecked());
    EXPECT_FALSE(Edit(dialog, CSessionProfileDlg::IdHost)->isEnabled());

    Click(dialog, CSessionProfileDlg::IdNetworkHost);
    EXPECT_TRUE(Edit(dialog, CSessionProfileDlg::IdHost)->isEnabled());
    EXPECT_FALSE(Id(dialog, CSessionProfileDlg::IdDevice)->isEnabled());
    Type(dialog, CSessionProfileDlg::IdHost, QStringLiteral("tvhost"));
    Click(dialog, CSessionProfileDlg::IdSave);
    // Saving writes two places: the name into the session list, and the settings into a section
    // named "Session " plus that name.
    EXPECT_EQ(ini.readString("SessionList", "Session0"), "TORV System");
    EXPECT_EQ(ini.readString("Session TORV System", "Host"), "tvhost");
}

TEST_F(SessionProfileDlgTest, NamesTypedInTheDialogAreStoredAsWindows1252)
{
    CCommOptsDlg profile(ini);
    CSessionProfileDlg dialog(profile);
    Click(dialog, CSessionProfileDlg::IdNew);
    QLineEdit* name = Id<QComboBox>(dialog, CSessionProfileDlg::IdProfileName)->lineEdit();
    QTest::keyClicks(name, QStringLiteral("Clinique Caf"));
    // The accented letter is sent as an event that carries only its text, with no key code of its
    // own.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u00e9"));
    QApplication::sendEvent(name, &accented);
    Click(dialog, CSessionProfileDlg::IdNetworkHost);
    Type(dialog, CSessionProfileDlg::IdHost, QStringLiteral("tvhost"));
    Click(dialog, CSessionProfileDlg::IdSave);
    // The letter is the single byte 0xe9 in the file, where UTF-8 would take two. The section name
    // has to use the same encoding, or the profile could not be found again.
    EXPECT_EQ(ini.readString("SessionList", "Session0"), "Clinique Caf\xe9");
    EXPECT_EQ(ini.readString("Session Clinique Caf\xe9", "Host"), "tvhost");
}

TEST_F(SessionProfileDlgTest, AutoLoginAndSecureConnectionExcludeEachOther)
{
    Store("Main", "tvhost");
    CCommOptsDlg profile(ini);
    // The secure box can be used only with the login dialog, so this must be set before the dialog
    // is built.
    profile.useLoginDialog = true;
    CSessionProfileDlg dialog(profile);
    EXPECT_FALSE(Edit(dialog, CSessionProfileDlg::IdLogin)->isEnabled());
    EXPECT_FALSE(Edit(dialog, CSessionProfileDlg::IdSecurePort)->isEnabled());

    Click(dialog, CSessionProfileDlg::IdAutoLogin);
    EXPECT_TRUE(profile.autoLogin);
    for (int id : {CSessionProfileDlg::IdLogin, CSessionProfileDlg::IdPassword, CSessionProfileDlg::IdDialupPassword})
        EXPECT_TRUE(Edit(dialog, id)->isEnabled()) << id;
    EXPECT_FALSE(Id(dialog, CSessionProfileDlg::IdSecure)->isEnabled());

    // Auto login has to be switched off first, because it keeps the secure box disabled and the
    // next click would do nothing.
    Click(dialog, CSessionProfileDlg::IdAutoLogin);
    Click(dialog, CSessionProfileDlg::IdSecure);
    EXPECT_EQ(boxes.texts, QStringList{"Secure Connections will require a password on logins"});
    EXPECT_TRUE(profile.secure);
    // From here the exclusion works the other way: the auto login box is disabled and the port can
    // be edited, while the login stays closed.
    EXPECT_FALSE(profile.autoLogin);
    EXPECT_FALSE(Id(dialog, CSessionProfileDlg::IdAutoLogin)->isEnabled());
    EXPECT_TRUE(Edit(dialog, CSessionProfileDlg::IdSecurePort)->isEnabled());
    EXPECT_FALSE(Edit(dialog, CSessionProfileDlg::IdLogin)->isEnabled());
}

// The stored SL of 1 does not count while the login dialog is off: the box is both cleared and
// disabled.
TEST_F(SessionProfileDlgTest, SecureConnectionNeedsTheLoginDialog)
{
    Store("Main", "tvhost");
    ini.writeInt("Session Main", "SL", 1);
    CCommOptsDlg profile(ini);
    profile.useLoginDialog = false;
    CSessionProfileDlg dialog(profile);
    EXPECT_FALSE(Id(dialog, CSessionProfileDlg::IdSecure)->isEnabled());
    EXPECT_FALSE(Id<QCheckBox>(dialog, CSessionProfileDlg::IdSecure)->isChecked());
}

TEST_F(SessionProfileDlgTest, PasswordsAreNotShown)
{
    Store("Main", "tvhost");
    CCommOptsDlg profile(ini);
    CSessionProfileDlg dialog(profile);
    EXPECT_EQ(Edit(dialog, CSessionProfileDlg::IdPassword)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Edit(dialog, CSessionProfileDlg::IdDialupPassword)->echoMode(), QLineEdit::Password);
}

TEST_F(SessionProfileDlgTest, ChoosingAnotherProfileOffersToSaveTheChanges)
{
    Store("First", "host1");
    Store("Second", "host2");
    CCommOptsDlg profile(ini);
    CSessionProfileDlg dialog(profile);
    Type(dialog, CSessionProfileDlg::IdHost, QStringLiteral("changed"));
    // The change is saved under First before Second is loaded. In the opposite order, host2 would
    // be overwritten or "changed" would be lost.
    Choose(dialog, 1);
    EXPECT_EQ(boxes.texts, QStringList{"Save changes to First?"});
    EXPECT_EQ(ini.readString("Session First", "Host"), "changed");
    EXPECT_EQ(profile.profileName, "Second");
    EXPECT_EQ(Edit(dialog, CSessionProfileDlg::IdHost)->text(), QStringLiteral("host2"));

    Choose(dialog, 0); // unmodified: no question
    EXPECT_EQ(boxes.texts.size(), 1);
    // The text comes back from the file, which proves that the Yes above really saved it.
    EXPECT_EQ(Edit(dialog, CSessionProfileDlg::IdHost)->text(), QStringLiteral("changed"));
}

// Unlike a choice from the list, typing a name asks nothing, even with an unsaved host in the
// edit. Once the whole name is there, the list moves to its entry and the host is replaced by the
// stored host2.
TEST_F(SessionProfileDlgTest, TypingAnExistingNameLoadsItWithoutAsking)
{
    Store("First", "host1");
    Store("Second", "host2");
    CCommOptsDlg profile(ini);
    CSessionProfileDlg dialog(profile);
    Type(dialog, CSessionProfileDlg::IdHost, QStringLiteral("changed"));
    auto* name = Id<QComboBox>(dialog, CSessionProfileDlg::IdProfileName);
    name->lineEdit()->selectAll();
    QTest::keyClicks(name->lineEdit(), QStringLiteral("Second"));
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(name->currentIndex(), 1);
    EXPECT_EQ(Edit(dialog, CSessionProfileDlg::IdHost)->text(), QStringLiteral("host2"));
}

TEST_F(SessionProfileDlgTest, DeleteAsksThenSelectsTheProfileBefore)
{
    Store("First", "host1");
    Store("Second", "host2");
    Store("Third", "host3");
    QByteArrayList removedSites;
    // Takes the place of the recent sites list, which must forget the profile as well.
    theConnectionContext().removeRecentSite = [&](const QByteArray& name) { removedSites << name; };
    CCommOptsDlg profile(ini);
    CSessionProfileDlg dialog(profile);
    Choose(dialog, 1);
    Click(dialog, CSessionProfileDlg::IdDelete);
    EXPECT_EQ(boxes.texts, QStringList{"Are you sure you want to delete Second?"});
    EXPECT_FALSE(ini.hasSection("Session Second"));
    EXPECT_EQ(removedSites, QByteArrayList{"Second"});
    EXPECT_EQ(profile.StoredProfileNames(), (QByteArrayList{"First", "Third"}));
    // Second was at index 1, so the selection goes to index 0 and not to Third, which has moved up
    // into the gap.
    EXPECT_EQ(Id<QComboBox>(dialog, CSessionProfileDlg::IdProfileName)->currentText(), QStringLiteral("First"));
    EXPECT_EQ(Edit(dialog, CSessionProfileDlg::IdHost)->text(), QStringLiteral("host1"));
}

TEST_F(SessionProfileDlgTest, DeletingTheOnlyProfileLeavesNoNameBehind)
{
    Store("Only", "host1");
    // The only profile is also the startup session, so deleting it must clear this entry too, or
    // the next start would look for a missing profile.
    ini.writeString("SessionList", "Startup Session", "Only");
    CCommOptsDlg profile(ini);
    CSessionProfileDlg dialog(profile);
    Click(dialog, CSessionProfileDlg::IdDelete);
    EXPECT_TRUE(profile.StoredProfileNames().isEmpty());
    EXPECT_EQ(profile.StartupSession(), "");
    // A new object reads the file again, so the result does not depend on what the first one
    // remembers.
    EXPECT_EQ(CCommOptsDlg(ini).FindProfile("Only"), 0);
    EXPECT_EQ(Id<QComboBox>(dialog, CSessionProfileDlg::IdProfileName)->currentText(), QStringLiteral("TORV System"));
}

TEST_F(SessionProfileDlgTest, DeleteAnsweredNoKeepsTheProfile)
{
    Store("Only", "host1");
    MessageBox::setResponder([](const MessageBox::Request&) { return int(MessageBox::IdNo); });
    CCommOptsDlg profile(ini);
    CSessionProfileDlg dialog(profile);
    Click(dialog, CSessionProfileDlg::IdDelete);
    EXPECT_TRUE(ini.hasSection("Session Only"));
}

TEST_F(SessionProfileDlgTest, OkOffersToSaveAndCancelKeepsTheDialogOpen)
{
    Store("Main", "tvhost");
    int answer = MessageBox::IdCancel;
    // The responder holds answer by reference, so the same one says Cancel first and No later.
    MessageBox::setResponder([&](const MessageBox::Request& request) {
        EXPECT_EQ(request.text, QStringLiteral("Save changes to Main?"));
        EXPECT_EQ(request.buttons, MessageBox::YesNoCancel);
        return answer;
    });
    CCommOptsDlg profile(ini);
    CSessionProfileDlg dialog(profile);
    Type(dialog, CSessionProfileDlg::IdHost, QStringLiteral("other"));
    dialog.accept();
    // Cancel stops the closing as well as the saving, so the edits are still there for the second
    // attempt.
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    answer = MessageBox::IdNo;
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // No keeps the file as it was, yet the profile object has the typed host.
    EXPECT_EQ(ini.readString("Session Main", "Host"), "tvhost");
    EXPECT_EQ(profile.host, "other"); // the holder connects as shown
}

// A profile is either for a network host or for a serial line, and accepting it empties the field
// that does not apply. The first half keeps the host and drops the init string, and the second
// does the reverse.
TEST_F(SessionProfileDlgTest, OkForgetsTheFieldOfTheOtherConnectionType)
{
    Store("Main", "tvhost");
    ini.writeString("Session Main", "InitString", "ATZ");
    CCommOptsDlg network(ini);
    {
        CSessionProfileDlg dialog(network);
        dialog.accept();
    }
    EXPECT_EQ(network.host, "tvhost");
    EXPECT_TRUE(network.initString.isEmpty());

    // Loaded anew from the file, where ATZ is still present: the first dialog emptied the string
    // only in its own profile object.
    CCommOptsDlg serial(ini);
    CSessionProfileDlg dialog(serial);
    Click(dialog, CSessionProfileDlg::IdSerialPort);
    dialog.accept(); // "Save changes to Main?" answered Yes
    EXPECT_TRUE(serial.host.isEmpty());
    EXPECT_EQ(serial.initString, "ATZ");
    // The default "unset" tells a missing key from a stored empty value, and it is the empty value
    // that is wanted.
    EXPECT_EQ(ini.readString("Session Main", "Host", "unset"), "");
}

TEST_F(SessionProfileDlgTest, RefusedRootLoginEmptiesTheCredentialEdits)
{
    Store("Main", "tvhost");
    CCommOptsDlg profile(ini);
    CSessionProfileDlg dialog(profile);
    Click(dialog, CSessionProfileDlg::IdAutoLogin);
    Type(dialog, CSessionProfileDlg::IdLogin, QStringLiteral("root"));
    Type(dialog, CSessionProfileDlg::IdPassword, QStringLiteral("pw"));
    // Saving is where the login is checked. The refusal empties both edits, so neither half of the
    // refused pair remains on screen.
    Click(dialog, CSessionProfileDlg::IdSave);
    EXPECT_EQ(boxes.texts, QStringList{"Cannot AutoLogin using\nroot Account."});
    EXPECT_TRUE(Edit(dialog, CSessionProfileDlg::IdLogin)->text().isEmpty());
    EXPECT_TRUE(Edit(dialog, CSessionProfileDlg::IdPassword)->text().isEmpty());
}

TEST_F(SessionProfileDlgTest, NewProfileOnARemoteTimeClockGetsTheClockDefaults)
{
    // Set before the dialog is built, since the two time fields are already enabled when it comes
    // up.
    theConnectionContext().stationFunction = 5;
    CCommOptsDlg profile(ini);
    CSessionProfileDlg dialog(profile);
    EXPECT_TRUE(Id(dialog, CSessionProfileDlg::IdStartTime)->isEnabled());
    EXPECT_TRUE(Id(dialog, CSessionProfileDlg::IdInterval)->isEnabled());
    // New leaves the name empty for the user but fills in the host and the credentials for this
    // kind of station.
    Click(dialog, CSessionProfileDlg::IdNew);
    EXPECT_TRUE(Id<QComboBox>(dialog, CSessionProfileDlg::IdProfileName)->currentText().isEmpty());
    EXPECT_EQ(Edit(dialog, CSessionProfileDlg::IdHost)->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Edit(dialog, CSessionProfileDlg::IdLogin)->text(), QStringLiteral("fg41Rha"));
    EXPECT_EQ(profile.password, "fendQZNlaro");
    EXPECT_TRUE(Edit(dialog, CSessionProfileDlg::IdDialupPassword)->isEnabled());
    EXPECT_FALSE(Id(dialog, CSessionProfileDlg::IdSecure)->isEnabled());

    auto* interval = Id<QComboBox>(dialog, CSessionProfileDlg::IdInterval);
    EXPECT_EQ(interval->itemText(3), QStringLiteral("Every Hour"));
    auto* start = Id<QComboBox>(dialog, CSessionProfileDlg::IdStartTime);
    // Index 0 is not an hour, so an hour is found at its number plus one: midnight at 1 and 11 PM
    // at 24. Hours of one digit have a leading space.
    EXPECT_EQ(start->itemText(1), QStringLiteral("12:00 AM"));
    EXPECT_EQ(start->itemText(2), QStringLiteral(" 1:00 AM"));
    EXPECT_EQ(start->itemText(24), QStringLiteral("11:00 PM"));
}

TEST(SerialSetupDlgTest, ChoicesBecomeTheLineSettings)
{
    // The dialog starts from the defaults, so 9600 has to be selected before anything is chosen.
    DeviceControlBlock block = CCommOptsDlg::ProfileDefaults();
    CSerialSetupDlg setup("COM2", block);
    auto choose = [&](const char* name, int index) {
        setup.findChild<QComboBox*>(QString::fromLatin1(name))->setCurrentIndex(index);
    };
    EXPECT_EQ(setup.findChild<QComboBox*>(QStringLiteral("baud"))->currentText(), QStringLiteral("9600"));
    choose("baud", 4);     // 2400
    choose("dataBits", 2); // 7
    choose("parity", 2);   // even
    choose("stopBits", 2); // two
    choose("flow", CSerialSetupDlg::Hardware);
    const DeviceControlBlock result = setup.block();
    EXPECT_EQ(result.baudRate, 2400u);
    EXPECT_EQ(result.byteSize, 7);
    EXPECT_EQ(result.parity, DeviceControlBlock::EvenParity);
    EXPECT_EQ(result.stopBits, DeviceControlBlock::TwoStopBits);
    EXPECT_EQ(CSerialSetupDlg::FlowOf(result), CSerialSetupDlg::Hardware);
    // No choice above concerns this value, so it must come through unchanged.
    EXPECT_EQ(result.xonLimit, block.xonLimit);
}

TEST(SerialSetupDlgTest, FlowControlKinds)
{
    // For each kind of flow control, the bits in set must all be on and those in clear all off,
    // and the two control fields must have the given values.
    struct Case { CSerialSetupDlg::Flow flow; quint32 set; quint32 clear; int dtr; int rts; };
    const Case cases[] = {
        {CSerialSetupDlg::XonXoff, DeviceControlBlock::OutX | DeviceControlBlock::InX,
         DeviceControlBlock::OutxCtsFlow | DeviceControlBlock::OutxDsrFlow, DeviceControlBlock::Enable,
         DeviceControlBlock::Enable},
        {CSerialSetupDlg::Hardware, DeviceControlBlock::OutxCtsFlow | DeviceControlBlock::OutxDsrFlow,
         DeviceControlBlock::OutX | DeviceControlBlock::InX, DeviceControlBlock::Handshake,
         DeviceControlBlock::Handshake},
        {CSerialSetupDlg::NoFlow, 0,
         DeviceControlBlock::OutX | DeviceControlBlock::InX | DeviceControlBlock::OutxCtsFlow
             | DeviceControlBlock::OutxDsrFlow,
         DeviceControlBlock::Enable, DeviceControlBlock::Enable},
    };
    for (const Case& c : cases) {
        // Each kind is set on top of each of the three, nine pairs in all, because a bit left over
        // from the previous kind would show only after a change.
        for (CSerialSetupDlg::Flow from : {CSerialSetupDlg::XonXoff, CSerialSetupDlg::Hardware, CSerialSetupDlg::NoFlow}) {
            DeviceControlBlock block = CCommOptsDlg::ProfileDefaults();
            CSerialSetupDlg::SetFlow(block, from);
            CSerialSetupDlg::SetFlow(block, c.flow);
            EXPECT_EQ(CSerialSetupDlg::FlowOf(block), c.flow);
            // For NoFlow set is 0, so this holds by itself and the next check does the work.
            EXPECT_EQ(block.flags & c.set, c.set) << c.flow << " from " << from;
            EXPECT_EQ(block.flags & c.clear, 0u) << c.flow << " from " << from;
            EXPECT_EQ(block.dtrControl(), c.dtr) << c.flow << " from " << from;
            EXPECT_EQ(block.rtsControl(), c.rts) << c.flow << " from " << from;
            // The binary flag shares the word with the flow bits and must survive every change.
            EXPECT_TRUE(block.has(DeviceControlBlock::Binary));
        }
    }
}

} // namespace
