/*
 * Drives the editor's options from the rules for the next ID up to the whole sheet opened from a
 * window. Rules and pages are called directly, while the sheet is modal and is worked by a queued
 * timer callback that runs once it is open. Results are then read back from the document, the
 * server link, the ini file and the registry. The recent map list is checked the same way, first
 * alone and then through a window that reads it at construction. The fixture's answer and messages
 * stand in for the user's replies and record what was shown.
 */
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "ClientFixture.h"
#include "EditorMapOptions.h"
#include "EditorProfile.h"
#include "RecentMaps.h"
#include "EditorWindow.h"
#include "IniFile.h"
#include "LvRect.h"
#include "ObjectIds.h"
#include "OptionsRules.h"
#include "OptionsSheet.h"
#include "Registry.h"
#include "UploadFixture.h"

namespace {

void AddWithId(CLvObList& objects, int id)
{
    auto o = std::make_unique<CLvRect>();
    o->ID = id;
    objects.AddTail(std::move(o));
}

} // namespace

// Each call returns the current next ID and moves the stored one on to the next free number, so 5,
// 6 and 7 come out in turn. Taking an ID this way leaves the running option off.
TEST(OptionsRules, RunningNextIdIsTakenEachTimeTheSheetOpens)
{
    CLvObList objects;
    AddWithId(objects, 1);
    AddWithId(objects, 8);
    ObjectIdAllocator ids;
    ids.nextId = 5;
    EXPECT_EQ(TakeRunningNextId(ids, objects), 5);
    EXPECT_EQ(TakeRunningNextId(ids, objects), 6);
    EXPECT_EQ(ids.nextId, 7);
    EXPECT_EQ(TakeRunningNextId(ids, objects), 7);
    EXPECT_EQ(ids.nextId, 9); // 8 is in use
    EXPECT_EQ(ids.nextIdOption, 0);
}

TEST(OptionsRules, TypedNextIdInUseMovesOnAndWraps)
{
    CLvObList objects;
    for (int id : {3, 9998, 9999, 1})
        AddWithId(objects, id);
    // A free number is kept and a used one moves up, so 3 becomes 4. From 9998 the search finds
    // 9999 and 1 taken as well and ends at 2. The out-of-range 0 also gives the lowest free ID.
    const struct
    {
        int typed, accepted;
    } cases[] = {{4, 4}, {3, 4}, {9998, 2}, {1, 2}, {0, 2}};
    for (const auto& c : cases) {
        ObjectIdAllocator ids;
        EXPECT_EQ(AcceptNextId(ids, objects, c.typed), c.accepted) << c.typed;
        EXPECT_EQ(ids.nextId, c.accepted) << c.typed;
    }
    EXPECT_EQ(NextIdInUseMessage(3, 4), "ID 3 in use, next ID set to 4");
}

TEST(EditorMapOptions, OwnServerKeysBesideTheSharedBlock)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("halvane.ini"));
    {
        IniFile file(ini);
        file.writeString("Maps", "Server", "clienthost");
        file.writeInt("Maps", "Port", 2004);
        file.writeInt("Maps", "Check Version", 2);
        file.writeString("Maps", "EditorServer", "edithost");
    }
    // Both editors below get the same names, which is how the second finds the block made by the
    // first.
    PrivateBlockNames names;
    EditorMapOptions options;
    EXPECT_TRUE(options.CreateSharedSettings(ini, names.names));
    EXPECT_EQ(options.GetEditorServer(), "edithost");
    // The ini has no EditorPort, so the editor falls back to 2011 and does not borrow the client's
    // 2004. The version check is likewise separate: 1 for the editor, 2 in the shared block.
    EXPECT_EQ(options.GetEditorPort(), 2011);
    EXPECT_EQ(options.Shared().GetPort(), 2004);
    EXPECT_EQ(options.GetCheckVersion(), 1);
    EXPECT_EQ(options.Shared().GetCheckVersion(), 2);

    // A longer server name is cut to 260 bytes.
    options.SetEditorServer(QByteArray(300, 'h'));
    EXPECT_EQ(options.GetEditorServer().size(), 260);
    options.SetEditorServer("newhost");
    options.SetEditorPort(2012);
    options.SaveMapSettings(ini);
    IniFile file(ini);
    EXPECT_EQ(file.readString("Maps", "EditorServer", ""), "newhost");
    EXPECT_EQ(file.readString("Maps", "Server", ""), "clienthost");
    EXPECT_EQ(file.readInt("Maps", "Port", 0), 2004);
    // Saving writes the server but not the port. The 2012 set above lasts only as long as this
    // object, which is why the second editor reads 2011 again.
    EXPECT_EQ(file.readInt("Maps", "EditorPort", -1), -1);

    // a second editor reads its own keys and sees the block the first made
    EditorMapOptions second;
    EXPECT_TRUE(second.CreateSharedSettings(ini, names.names));
    EXPECT_FALSE(second.Shared().CreatedBlock());
    EXPECT_EQ(second.GetEditorServer(), "newhost");
    EXPECT_EQ(second.GetEditorPort(), 2011);
}

TEST_F(UploadFixture, ServerPageQuestions)
{
    EditorOptionValues values;
    values.server = "edithost";
    // The default port raises no question. For 2012, No restores 2011, while Yes keeps the new
    // port and adds the notice that it is not saved.
    const struct
    {
        const char* port;
        int reply;
        const char* kept;
        QStringList shown;
    } ports[] = {
        {"2011", MessageBox::IdYes, "2011", {}},
        {"2012", MessageBox::IdNo, "2011", {kNotDefaultPortQuestion}},
        {"2012", MessageBox::IdYes, "2012", {kNotDefaultPortQuestion, kPortNotSaved}},
    };
    for (const auto& c : ports) {
        messages.clear();
        answer = c.reply;
        CServerPage page(values, true, nullptr);
        // Controls are found by object name, which is the control's number written as text.
        page.findChild<QLineEdit*>(QStringLiteral("41171"))->setText(QString::fromLatin1(c.port));
        // The page is never shown and gets no real focus events, so the handler is called directly
        // after the text is set.
        page.OnKillFocusPort();
        EXPECT_EQ(page.Port(), QByteArray(c.kept).toInt()) << c.port << c.reply;
        EXPECT_EQ(messages, c.shown) << c.port << c.reply;
    }
    // The question comes only when the name differs and the editor is in edit mode. No then puts
    // the old server back, and Yes keeps the new one and runs the callback that leaves edit mode.
    // Outside edit mode the name is simply taken.
    const struct
    {
        bool editMode;
        const char* typed;
        int reply;
        const char* kept;
        bool asked, left;
    } hosts[] = {
        {true, "edithost", MessageBox::IdYes, "edithost", false, false},
        {false, "other", MessageBox::IdNo, "other", false, false},
        {true, "other", MessageBox::IdNo, "edithost", true, false},
        {true, "other", MessageBox::IdYes, "other", true, true},
    };
    for (const auto& c : hosts) {
        messages.clear();
        answer = c.reply;
        bool left = false;
        CServerPage page(values, c.editMode, [&left] { left = true; });
        page.findChild<QLineEdit*>(QStringLiteral("41170"))->setText(QString::fromLatin1(c.typed));
        page.OnKillFocusServer();
        EXPECT_EQ(page.Server(), c.kept) << c.typed;
        EXPECT_EQ(messages.contains(kServerChangeQuestion), c.asked) << c.typed;
        EXPECT_EQ(left, c.left) << c.typed;
    }
}

TEST_F(UploadFixture, OptionsSheetAppliesToTheWindow)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("halvane.ini"));
    PrivateBlockNames names;
    EditorMapOptions options;
    ASSERT_TRUE(options.CreateSharedSettings(ini, names.names));
    EditorServerLink link("127.0.0.2", 1, "ABC", 500);
    // Options left in the registry by an earlier run would change the values the sheet starts
    // with.
    Registry::user().deleteKey("HKEY_CURRENT_USER\\Software\\TORV Map Editor");
    EditorWindow window(link, true);
    window.SetMapOptions(&options, ini);
    // With 3 and 5 in use, typing 3 in the sheet must end at 4.
    for (int id : {3, 5}) {
        auto o = std::make_unique<CLvRect>();
        o->ID = id;
        window.Document().Objects().AddTail(std::move(o));
    }
    // the sheet as the window fills it, then its OK
    QTimer::singleShot(0, [] {
        // OnOptions blocks while the sheet is open, so this callback is queued beforehand and runs
        // inside the sheet's own event loop.
        auto* sheet = qobject_cast<COptionsSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        // Opening the sheet has already taken ID 1 from the document, and both the label and the
        // number field show it.
        EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("41183"))->text(), "1");
        auto* next = sheet->findChild<QSpinBox*>(QStringLiteral("41182"));
        EXPECT_EQ(next->value(), 1);
        // The number can be edited only while the running ID button is chosen.
        EXPECT_FALSE(next->isEnabled());
        sheet->findChild<QRadioButton*>(QStringLiteral("41181"))->setChecked(true);
        EXPECT_TRUE(next->isEnabled());
        next->setValue(3);
        sheet->findChild<QSpinBox*>(QStringLiteral("41190"))->setValue(12);
        sheet->findChild<QLineEdit*>(QStringLiteral("41170"))->setText(QStringLiteral("127.0.0.3"));
        sheet->accept();
    });
    // A server question answered with No would restore the old host. The single message below
    // shows that accepting the sheet asks none.
    answer = MessageBox::IdNo;
    window.OnOptions();
    EXPECT_EQ(messages, QStringList{"ID 3 in use, next ID set to 4"});
    EXPECT_EQ(window.Document().Ids().nextId, 4);
    EXPECT_EQ(window.Document().Ids().nextIdOption, 1);
    // The new host must reach the live link, the options and the ini file, not just one of them.
    EXPECT_EQ(link.Host(), "127.0.0.3");
    EXPECT_EQ(options.GetEditorServer(), "127.0.0.3");
    EXPECT_EQ(IniFile(ini).readString("Maps", "EditorServer", ""), "127.0.0.3");
    const QByteArray key = "HKEY_CURRENT_USER\\Software\\TORV Map Editor\\LvEdit\\Options";
    // Registry values are stored as text, numbers included.
    EXPECT_EQ(Registry::user().value(key, "RecentList"), QByteArray("12"));
    EXPECT_EQ(Registry::user().value(key, "NextIDOption"), QByteArray("1"));
    EXPECT_EQ(Registry::user().value(key, "NextID"), QByteArray("4"));
    EXPECT_EQ(Registry::user().value(key, "PSPrinter"), QByteArray(""));

    // cancelling still takes one running ID
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    window.OnOptions();
    // The sheet takes 4 as it opens and the next ID skips 5, which is in use, so closing without
    // OK still leaves 6.
    EXPECT_EQ(window.Document().Ids().nextId, 6);
    EXPECT_TRUE(window.InEditMode());
    window.LeaveEditMode();
    EXPECT_FALSE(window.Command(57603)->isEnabled());
    // Outside edit mode the document ignores the modified mark.
    window.Document().SetModifiedFlag(true);
    EXPECT_FALSE(window.Document().IsModified());
}

TEST_F(UploadFixture, OptionsSheetOpensLargeEnoughForItsTabs)
{
    EditorServerLink link("127.0.0.2", 1, "ABC", 500);
    EditorWindow window(link, true);
    // The lists are filled while the sheet is open and compared after it closes, so a failure can
    // name the tabs that did not fit.
    QStringList shown, clipped;
    QTimer::singleShot(0, [&] {
        auto* sheet = qobject_cast<COptionsSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        auto* bar = sheet->findChild<QTabBar*>();
        ASSERT_NE(bar, nullptr);
        for (int i = 0; i < bar->count(); ++i) {
            shown << bar->tabText(i);
            // A tab that reaches even partly beyond the bar counts as clipped.
            if (!bar->rect().contains(bar->tabRect(i)))
                clipped << bar->tabText(i);
        }
        // Ends the modal loop; OnOptions does not return before this.
        sheet->reject();
    });
    window.OnOptions();
    EXPECT_EQ(shown, (QStringList{"Server", "IDs", "Postscript", "Recent Map List"}));
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(',').toStdString();
}

TEST(RecentMaps, ProfileSectionAndMenuTexts)
{
    QTemporaryDir dir;
    Registry registry(dir.filePath(QStringLiteral("registry.ini")));
    EditorProfile profile(registry);
    const QByteArray key = "HKEY_CURRENT_USER\\Software\\TORV Map Editor\\LvEdit\\Recent Maps";
    // Map2 is left out on purpose. Reading closes the gap, so Map3 becomes the second entry, and
    // its ampersand is doubled because a single one would mark a menu shortcut.
    registry.createKey(key);
    registry.setValue(key, "Map1", "ward/beds");
    registry.setValue(key, "Map3", "lab&co/menu");
    CRecentMapList list(8);
    list.Read(profile);
    EXPECT_EQ(list.MenuTexts(), (QStringList{"&1 ward/beds", "&2 lab&&co/menu"}));
    // A new name goes to the top and a known one moves there without a duplicate. The order
    // becomes start, ward/beds, lab&co/menu and then ward/beds, start, lab&co/menu.
    list.Add("start");
    list.Add("ward/beds");
    list.Write(profile);
    EXPECT_EQ(registry.value(key, "Map1"), QByteArray("ward/beds"));
    EXPECT_EQ(registry.value(key, "Map2"), QByteArray("start"));
    EXPECT_EQ(registry.value(key, "Map3"), QByteArray("lab&co/menu"));
    EXPECT_FALSE(registry.value(key, "Map4").has_value());
    // The requested size is capped at 16.
    EXPECT_EQ(CRecentMapList(40).GetSize(), 16);
}

TEST_F(UploadFixture, RecentMapsOpenAndDropWhatCannotBeOpened)
{
    Registry::user().deleteKey("HKEY_CURRENT_USER\\Software\\TORV Map Editor");
    {
        // The list must be in the registry before the window is built, since the window loads it
        // then. The name added last comes first.
        EditorProfile profile(Registry::user());
        CRecentMapList list(8);
        list.Add("gone");
        list.Add("start");
        list.Write(profile);
    }
    EditorServerLink nowhere("127.0.0.2", 1, "ABC", 500);
    EditorWindow window(nowhere, false);
    EXPECT_EQ(window.RecentMaps().MenuTexts(), (QStringList{"&1 start", "&2 gone"}));
    // the server cannot be reached: the entry leaves the list
    EXPECT_FALSE(window.OpenRecentMap(1));
    // Index 1 was the second entry, gone. The removal is written to the registry at once, so Map2
    // disappears there too.
    EXPECT_EQ(window.RecentMaps().MenuTexts(), QStringList{"&1 start"});
    EXPECT_FALSE(Registry::user()
                     .value("HKEY_CURRENT_USER\\Software\\TORV Map Editor\\LvEdit\\Recent Maps", "Map2")
                     .has_value());
    EditorWindow editing(nowhere, true);
    // In edit mode the open fails as well, but the entry stays in the list.
    EXPECT_FALSE(editing.OpenRecentMap(0));
    EXPECT_EQ(editing.RecentMaps().MenuTexts(), QStringList{"&1 start"});
}
