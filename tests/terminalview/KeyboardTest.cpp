/*
 * Sends key and mouse events to a view and compares the bytes its connection collected with what
 * the host should get. Events are delivered synchronously, so most results can be read on the next
 * line; the logout script is the exception and needs the event loop. Most tests go through a
 * helper that empties the collected bytes before each key. Tests that look at an event's accepted
 * flag, or let bytes add up over several events, send the events themselves. Options come either
 * from the view's settings or from an INI file given to the fixture when it is built.
 */
#include "ViewFixture.h"

#include "IniFile.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <MessageBox.h>
#include <QSignalSpy>

namespace {

struct KeyCase
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text; // the text the key types
    // Empty when the key must send nothing.
    QByteArray expected;
};

// Reads up to the first zero byte, so it cannot express a key that sends NUL.
QByteArray B(const char* s)
{
    return QByteArray(s);
}

// Function-key strings named by their index, so that a case shows the
// index it must reach.
void NumberFunctionKeys(CHalvaneDoc& doc)
{
    // The closing bracket keeps the indexes apart: string 1 followed by a 6 cannot pass for string
    // 16.
    for (int i = 0; i < CHalvaneDoc::FunctionKeyCount; ++i)
        doc.terminal().fkeyStrings[i] = "<" + QByteArray::number(i) + ">";
}

// Sends one press and one release and returns the bytes of both, so a key that also sent something
// on release would fail its case. The count is the repeat count inside a single event, not a
// number of events.
QByteArray Press(ViewFixture& f, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text,
                 int count = 1)
{
    // Bytes of earlier keys must not count for this one.
    f.connection.sent.clear();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text, false, ushort(count));
    QApplication::sendEvent(f.view.get(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text, false, ushort(count));
    QApplication::sendEvent(f.view.get(), &release);
    return f.connection.sent;
}

const Qt::KeyboardModifiers None = Qt::NoModifier;
const Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers Alt = Qt::AltModifier;

} // namespace

TEST(Keyboard, EveryKeySendsTheBytesOfTheTable)
{
    ViewFixture f;
    NumberFunctionKeys(f.doc);
    f.doc.terminal().homeKeyString = "HOME";
    // Ctrl follows its offset up to F6, which is 26 + 5 = 31, and stays at 31 for F10 instead of
    // reaching 35. Ranges overlap: Alt+F7 is 10 + 6 = 16, the same string as Shift+F1. Two
    // modifiers together send no function key string.
    const KeyCase cases[] = {
        // Function keys: F1..F10 are strings 0..9, Shift +16, Ctrl +26, Alt +10.
        {Qt::Key_F1, None, "", B("<0>")},
        {Qt::Key_F10, None, "", B("<9>")},
        {Qt::Key_F1, Shift, "", B("<16>")},
        {Qt::Key_F10, Shift, "", B("<25>")},
        {Qt::Key_F1, Ctrl, "", B("<26>")},
        {Qt::Key_F5, Ctrl, "", B("<30>")},
        {Qt::Key_F6, Ctrl, "", B("<31>")},
        {Qt::Key_F10, Ctrl, "", B("<31>")},
        {Qt::Key_F1, Alt, "", B("<10>")},
        {Qt::Key_F4, Alt, "", B("<13>")},
        {Qt::Key_F7, Alt, "", B("<16>")},
        {Qt::Key_F10, Alt, "", B("<19>")},
        {Qt::Key_F1, Shift | Ctrl, "", B("")},
        {Qt::Key_F1, Ctrl | Alt, "", B("")},
        {Qt::Key_F11, None, "", B("")},
        {Qt::Key_F12, Shift, "", B("")},
        // Cursor and page keys.
        {Qt::Key_Left, None, "", B("\x08")},
        {Qt::Key_Up, None, "", B("\x0b")},
        {Qt::Key_Right, None, "", B("\x0c")},
        {Qt::Key_Down, None, "", B("\x0a")},
        {Qt::Key_Left, Shift, "", B("\x08")},
        {Qt::Key_Down, Ctrl, "", B("\x0a")},
        {Qt::Key_Left, Alt, "", B("")},
        {Qt::Key_PageUp, None, "", B("\x1bJ")},
        {Qt::Key_PageDown, None, "", B("\x1bK")},
        {Qt::Key_Home, None, "", B("HOME")},
        {Qt::Key_End, None, "", B("")},
        {Qt::Key_Insert, None, "", B("")},
        {Qt::Key_Bar, Ctrl | Shift, "", B("\x1c")},
        {Qt::Key_Backslash, Ctrl, "", B("\x1c")},
        // Delete with "UseAltDEL" (the default).
        {Qt::Key_Delete, None, "", B("")},
        {Qt::Key_Delete, Alt, "", B("\x7f")},
        // Typed characters.
        {Qt::Key_A, None, "a", B("a")},
        {Qt::Key_A, Shift, "A", B("A")},
        {Qt::Key_ParenLeft, Shift, "(", B("(")},
        {Qt::Key_Space, None, " ", B(" ")},
        {Qt::Key_Eacute, None, "\u00e9", B("\xe9")},
        {Qt::Key_unknown, None, "\u20ac", B("\x80")},
        {Qt::Key_Return, None, "\r", B("\r")},
        {Qt::Key_Enter, None, "\r", B("\r")},
        {Qt::Key_Return, Ctrl, "", B("\n")},
        {Qt::Key_Backspace, None, "\b", B("\x08")},
        {Qt::Key_Backspace, Ctrl, "", B("\x7f")},
        {Qt::Key_Escape, None, "\x1b", B("\x1b")},
        {Qt::Key_Tab, None, "\t", B("\t")},
        {Qt::Key_Backtab, Shift, "", B("\t")},
        {Qt::Key_A, Ctrl, "", B("\x01")},
        {Qt::Key_C, Ctrl, "\x03", B("\x03")},
        {Qt::Key_Z, Ctrl | Shift, "", B("\x1a")},
        {Qt::Key_BracketLeft, Ctrl, "", B("\x1b")},
        {Qt::Key_BracketRight, Ctrl, "", B("\x1d")},
        {Qt::Key_A, Alt, "a", B("")},
    };
    for (const KeyCase& c : cases) {
        // The table's text is UTF-8 but the host gets single bytes: the euro sign goes in as three
        // bytes and comes out as 0x80, its place in Windows-1252.
        const QByteArray sent = Press(f, c.key, c.modifiers, QString::fromUtf8(c.text));
        EXPECT_EQ(sent, c.expected) << "key 0x" << std::hex << c.key << " modifiers 0x"
                                    << c.modifiers.toInt() << " text \"" << c.text << "\"";
    }
}

TEST(Keyboard, DefaultFunctionKeyStringsAndHostProgrammedOnes)
{
    ViewFixture f;
    EXPECT_EQ(Press(f, Qt::Key_F1, None, {}), QByteArray("\x15"));
    EXPECT_EQ(Press(f, Qt::Key_F3, None, {}), QByteArray(":w\r"));
    // Alt adds 10, so this is default string 10.
    EXPECT_EQ(Press(f, Qt::Key_F1, Alt, {}), QByteArray("cW"));
    // ESC z 0x40 abc DEL programs string 0.
    f.Feed("\x1bz@abc\x7f");
    EXPECT_EQ(Press(f, Qt::Key_F1, None, {}), QByteArray("abc"));
    // ESC z space programs the Home key.
    f.Feed("\x1bz xyz\x7f");
    EXPECT_EQ(Press(f, Qt::Key_Home, None, {}), QByteArray("xyz"));
}

TEST(Keyboard, RepeatCountRepeatsTheCode)
{
    ViewFixture f;
    // Only the last byte is repeated: ESC goes out once, followed by three K.
    EXPECT_EQ(Press(f, Qt::Key_PageDown, None, {}, 3), QByteArray("\x1bKKK"));
    EXPECT_EQ(Press(f, Qt::Key_Left, None, {}, 2), QByteArray("\x08\x08"));
    // For typed text the character itself is the repeated code.
    EXPECT_EQ(Press(f, Qt::Key_X, None, "x", 3), QByteArray("xxx"));
    // Home sends its string once.
    EXPECT_EQ(Press(f, Qt::Key_Home, None, {}, 2), QByteArray("\x1e"));
}

TEST(Keyboard, OptionsChangeDeleteAndAltF4)
{
    ViewFixture f;
    // This option works on a living view. The Alt+F4 option below is given through the INI file,
    // so it needs a second fixture.
    f.view->settings().SetUseAltDel(false);
    EXPECT_EQ(Press(f, Qt::Key_Delete, None, {}), QByteArray("\x7f"));
    EXPECT_EQ(Press(f, Qt::Key_Delete, Alt, {}), QByteArray());

    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("halvane.ini")));
    ini.writeInt("Options Section", "AltF4Exits", 1);
    ViewFixture exits(0, true, &ini);
    QSignalSpy closing(exits.view.get(), &CHalvaneView::closeWindowRequested);
    // The key turns into a request to close the window, and string 13 is not sent.
    EXPECT_EQ(Press(exits, Qt::Key_F4, Alt, {}), QByteArray());
    EXPECT_EQ(closing.count(), 1);
    // Other Alt function keys still send.
    exits.view->show();
    EXPECT_EQ(Press(exits, Qt::Key_F5, Alt, {}), QByteArray("dd"));
}

TEST(Keyboard, FunctionKeysNeedAConnectionObject)
{
    ViewFixture f(0, false);
    // Without a connection nothing can leave anyway; the key must also not
    // be taken by the view.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // Starts out as accepted, so that false afterwards shows that the key was turned down.
    press.setAccepted(true);
    QApplication::sendEvent(f.view.get(), &press);
    EXPECT_FALSE(press.isAccepted());
}

TEST(Keyboard, LockedKeyboardDropsKeys)
{
    ViewFixture f;
    f.Feed("\x0f"); // SI locks
    EXPECT_TRUE(f.view->keyboardLocked());
    EXPECT_EQ(Press(f, Qt::Key_A, None, "a"), QByteArray());
    EXPECT_EQ(Press(f, Qt::Key_F1, None, {}), QByteArray());
    // Ctrl+Alt+U unlocks.
    Press(f, Qt::Key_U, Ctrl | Alt, {});
    EXPECT_FALSE(f.view->keyboardLocked());
    EXPECT_EQ(Press(f, Qt::Key_A, None, "a"), QByteArray("a"));
    // Both bytes come in one piece of host data, and the later one decides.
    f.Feed("\x0f\x0e"); // SI then SO
    EXPECT_EQ(Press(f, Qt::Key_B, None, "b"), QByteArray("b"));
}

TEST(Keyboard, LocalModeShowsTypedTextAndSendsNothing)
{
    ViewFixture f;
    // Pause switches local mode on, and the same key switches it off again further down. The mode
    // pane text follows both times.
    Press(f, Qt::Key_Pause, None, {});
    EXPECT_TRUE(f.view->localMode());
    EXPECT_EQ(f.doc.terminal().modePaneText, QByteArray("BLK"));
    // A known cursor position tells where the typed text must appear. H lands in column 0 and
    // moves the cursor on, so i lands in column 1.
    f.doc.screen.cursorCol = 0;
    f.doc.screen.cursorRow = 5;
    EXPECT_EQ(Press(f, Qt::Key_H, Shift, "H"), QByteArray());
    EXPECT_EQ(Press(f, Qt::Key_I, None, "i"), QByteArray());
    EXPECT_EQ(f.doc.screen.charAt(0, 5), 'H');
    EXPECT_EQ(f.doc.screen.charAt(1, 5), 'i');
    Press(f, Qt::Key_Pause, None, {});
    EXPECT_FALSE(f.view->localMode());
    EXPECT_EQ(f.doc.terminal().modePaneText, QByteArray("FDX"));
    EXPECT_EQ(Press(f, Qt::Key_I, None, "i"), QByteArray("i"));
}

TEST(Keyboard, ChartCartStationSendsBracesAndLogsOutWithDelete)
{
    // The argument 1 makes this fixture a chart cart station, where parentheses leave as braces.
    ViewFixture f(1);
    EXPECT_EQ(Press(f, Qt::Key_ParenLeft, Shift, "("), QByteArray("{"));
    EXPECT_EQ(Press(f, Qt::Key_ParenRight, Shift, ")"), QByteArray("}"));
    // Without this, plain Delete would send nothing and the logout would not begin.
    f.view->settings().SetUseAltDel(false);
    f.connection.sent.clear();
    // Sent directly because the Press helper would empty the collected bytes, and the whole script
    // is compared at the end.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(f.view.get(), &press);
    // The first DEL leaves at once; the connection is still up while the rest of the script waits
    // for the event loop.
    EXPECT_EQ(f.connection.sent, QByteArray("\x7f"));
    EXPECT_FALSE(f.dropped());
    // Keys typed meanwhile do not interleave with the script.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(f.view.get(), &typed);
    // Runs the event loop until the script has dropped the connection, for at most six seconds.
    QTRY_VERIFY_WITH_TIMEOUT(f.dropped(), 6000);
    // DEL, ESC, the quit command with its return, and DEL again. The "a" typed in between is
    // missing from the bytes.
    EXPECT_EQ(f.connection.sent, QByteArray("\x7f\x1b:q!\r\x7f"));
}

TEST(Keyboard, EscapeGoesToAnExitHotSpotFirst)
{
    ViewFixture f;
    // A hot spot whose command is "0" at the host cursor's ids takes the
    // Escape.
    int idColumn = 0, idRow = 0;
    // The hot spot has to carry the ids of the current host cursor, so they are asked for first
    // and then handed to Add.
    f.doc.hotSpotCommands().HostCursorIds(idColumn, idRow);
    f.doc.hotSpots.Add(0, 5, 4, 6, idColumn, idRow, "0\r", {}, 1, {});
    EXPECT_EQ(Press(f, Qt::Key_Escape, None, "\x1b"), QByteArray("0\r"));
    // With no hot spot left, Escape goes to the host as itself again.
    f.doc.hotSpots.RemoveAll();
    EXPECT_EQ(Press(f, Qt::Key_Escape, None, "\x1b"), QByteArray("\x1b"));
}

TEST(Keyboard, RightClickIsCarriageReturn)
{
    ViewFixture f;
    f.connection.sent.clear();
    QTest::mouseClick(f.view.get(), Qt::RightButton, {}, f.Cell(3, 3).center());
    EXPECT_EQ(f.connection.sent, QByteArray("\r"));
    f.connection.sent.clear();
    // What Qt delivers to a widget for a double click: press, release,
    // double click, release.
    const QPoint at = f.Cell(3, 3).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        // Qt's buttons argument is the state after the event, so it is empty for a release.
        QMouseEvent event(type, at, f.view->mapToGlobal(at), Qt::RightButton,
                          down ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(f.view.get(), &event);
    }
    // The press and the double click each count as a click and the releases add nothing, which
    // makes two returns.
    EXPECT_EQ(f.connection.sent, QByteArray("\r\r"));
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("halvane.ini")));
    // The option is on by default, as the first half of the test shows, so only switching it off
    // needs an INI file.
    ini.writeInt("Options Section", "RightClickIsCR", 0);
    ViewFixture off(0, true, &ini);
    off.connection.sent.clear();
    QTest::mouseClick(off.view.get(), Qt::RightButton, {}, off.Cell(3, 3).center());
    EXPECT_EQ(off.connection.sent, QByteArray());
}

TEST(Keyboard, SessionCommandKeysActInsteadOfSending)
{
    struct Case
    {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QByteArray sent;       // what reaches the host
        QByteArray calls;      // what the connection was asked
        int paused;            // the document's pause state afterwards
    };
    // The cases share one view and depend on their order: Ctrl+Q brings the pause state back to 0
    // after Ctrl+S has set it to 1.
    const Case cases[] = {
        {"Ctrl+S holds the output and sends XOFF", Qt::Key_S, Ctrl, B("\x13"), B("hold 1"), 1},
        {"Ctrl+Q releases it and sends XON", Qt::Key_Q, Ctrl, B("\x11"), B("hold 0"), 0},
        {"Ctrl+M is still a return", Qt::Key_M, Ctrl, B("\r"), B(""), 0},
        {"Ctrl+Shift+M saves the screen instead", Qt::Key_M, Ctrl | Shift, B(""), B(""), 0},
    };
    QTemporaryDir folder;
    ViewFixture f;
    f.doc.screenDoc().screenDocFolder = folder.path().toLocal8Bit();
    QStringList questions;
    // Answers message boxes in place of a user, so that a question cannot block the test. It
    // refers to the local list of questions and is therefore taken out again before the test ends.
    MessageBox::setResponder([&](const MessageBox::Request& request) {
        questions.append(request.text);
        return int(MessageBox::IdOk);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Throws away calls logged by the setup or the case before.
        f.log.take();
        EXPECT_EQ(Press(f, c.key, c.modifiers, {}), c.sent);
        EXPECT_EQ(f.log.take(), c.calls);
        EXPECT_EQ(f.doc.hostData.paused, c.paused);
    }
    MessageBox::setResponder(nullptr);
    EXPECT_EQ(questions.size(), 1);
    // If no file was saved, value(0) gives an empty string and the check fails cleanly.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).value(0).startsWith('M'));
}

TEST(Keyboard, AltSFeedsThePrintJobOnlyWhileOneIsOpen)
{
    ViewFixture f;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::AltModifier, QStringLiteral("s"));
    QApplication::sendEvent(f.view.get(), &press);
    // With no print job open the view does not take the key.
    EXPECT_FALSE(press.isAccepted()); // left to the menus
    f.doc.slavePrintOpen = 1;
    // The fed text starts at the cursor, so its first character can be looked up in column 0.
    f.doc.screen.cursorCol = 0;
    QKeyEvent again(QEvent::KeyPress, Qt::Key_S, Qt::AltModifier, QStringLiteral("s"));
    QApplication::sendEvent(f.view.get(), &again);
    EXPECT_TRUE(again.isAccepted());
    // "20" went through the processor as host text.
    EXPECT_EQ(f.doc.screen.charAt(0, f.doc.screen.cursorRow), '2');
    EXPECT_EQ(f.connection.sent, QByteArray());
}
