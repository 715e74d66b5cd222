// The "Recently Displayed Maps" and information dialogs, offscreen. The
// "lvedit" beside this program is a stand-in that writes its arguments, one
// a line, to the file $BP_FAKE_LVEDIT_OUT.
#include "MapHistory.h"
#include "MapHistoryDlg.h"
#include "MapInfoDlg.h"

#include <IniFile.h>

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Gives each test an empty history, a temporary folder and no saved window settings. The dialog
// works on the fixture's history while it is open, so it has to be gone before that member is
// destroyed.
class MapListDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The profile is shared by the whole process, so a place or width saved by an earlier test
        // would otherwise be restored here.
        IniFile::profile().deleteSection("Map History");
        // A started editor inherits the environment, which is how it learns where to write.
        qputenv("BP_FAKE_LVEDIT_OUT", editorOut().toLocal8Bit());
    }
    void TearDown() override
    {
        // The pointer is null if the dialog has already deleted itself, and deleting null does
        // nothing.
        delete dialog;
        qunsetenv("BP_FAKE_LVEDIT_OUT");
    }
    // Replaces the pointer without deleting an earlier dialog, so a test that opens twice must
    // first see the old one gone.
    CMapListDlg& Open()
    {
        dialog = new CMapListDlg(history, [] { return QByteArray("W42"); });
        dialog->show();
        return *dialog;
    }
    QTreeWidget* List() { return dialog->findChild<QTreeWidget*>(QLatin1String(CMapListDlg::kListName)); }
    // Buttons carry their control number as object name. An unknown number gives null, which the
    // callers do not check.
    QPushButton* Button(int id) { return dialog->findChild<QPushButton*>(QString::number(id)); }
    // One text for each row with its three columns joined by bars, read from the widget and not
    // from the history.
    QStringList Rows()
    {
        QStringList rows;
        for (int i = 0; i < List()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = List()->topLevelItem(i);
            rows.append(item->text(0) + '|' + item->text(1) + '|' + item->text(2));
        }
        return rows;
    }
    void Select(int row) { List()->setCurrentItem(List()->topLevelItem(row)); }
    QString editorOut() const { return folder.filePath(QStringLiteral("lvedit-args")); }
    // The stand-in editor's arguments once it ran, or none within the time.
    QStringList EditorArguments(int timeoutMs)
    {
        QFile out(editorOut());
        // Waiting for a size above zero matters because the file exists before its first line is
        // written. Events are handled during the wait. An empty result after the full time is also
        // how a test shows that no editor was started.
        if (!QTest::qWaitFor([&] { return out.exists() && out.size() > 0; }, timeoutMs) || !out.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(out.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir folder;
    MapHistory history{20};
    // Becomes null by itself when the dialog is deleted, which the reopening test relies on.
    QPointer<CMapListDlg> dialog;
};

} // namespace

TEST(MapHistoryEntry, PartsWithNAForWhatIsMissing)
{
    // A stored entry is a flag byte and the name, followed by the two checksums, with NUL between
    // the parts.
    const auto entry = [](const QByteArrayList& parts) { return parts.join('\0'); };
    // Only a part that is absent becomes "NA", while one that is present but empty stays empty.
    // Separators after the second are kept in the last part, hence its length of 7. That literal
    // is in two pieces because "\03" would be read as one octal escape.
    const struct
    {
        QByteArray entry;
        int flag;
        QByteArray name, displayed, onSite;
    } cases[] = {
        {entry({"\1clinical/menu", "1234 3", "Not provided"}), 1, "clinical/menu", "1234 3", "Not provided"},
        {entry({QByteArray(1, '\0') + "ward", "9 1", "9 1"}), 0, "ward", "9 1", "9 1"},
        {"\1no/separators", 1, "no/separators", "NA", "NA"},
        {entry({"\1one", "5 1"}), 1, "one", "5 1", "NA"},
        {entry({"\1empty", "", ""}), 1, "empty", "", ""},
        {entry({"\1two", "1 1", "2 1", "3 1"}), 1, "two", "1 1", QByteArray("2 1\0" "3 1", 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.constData());
        const MapHistoryRow row = MapHistory::ParseEntry(c.entry);
        EXPECT_EQ(row.flag, c.flag);
        EXPECT_EQ(row.name, c.name);
        EXPECT_EQ(row.displayedChecksum, c.displayed);
        EXPECT_EQ(row.onSiteChecksum, c.onSite);
    }
}

TEST_F(MapListDialog, ShowsTheMostRecentUpToTheDepthNewestFirst)
{
    // Seven maps against a depth of five leave map7 down to map3.
    history.SetDepth(5);
    for (int i = 1; i <= 7; ++i)
        history.AddMapHistory("map" + QByteArray::number(i), QByteArray::number(i) + " 1", "Not provided", 1);
    Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Recently Displayed Maps"));
    EXPECT_EQ(dialog->objectName(), QStringLiteral("259"));
    const QTreeWidgetItem* header = List()->headerItem();
    EXPECT_EQ(header->text(0) + '|' + header->text(1) + '|' + header->text(2),
              QStringLiteral("Map|Displayed checksum|Onsite checksum"));
    EXPECT_EQ(Rows(), QStringList({"map7|7 1|Not provided", "map6|6 1|Not provided", "map5|5 1|Not provided",
                                   "map4|4 1|Not provided", "map3|3 1|Not provided"}));

    // A map shown while the dialog is open goes on top; the depth still holds.
    history.AddMapHistory("ward", "8 2", "8 2", 1);
    EXPECT_EQ(Rows().size(), 5);
    EXPECT_EQ(Rows().first(), QStringLiteral("ward|8 2|8 2"));
    // A map added by name alone has no checksums, so both columns show "NA".
    history.AddMapHistory("host/named");
    EXPECT_EQ(Rows().first(), QStringLiteral("host/named|NA|NA"));
}

TEST_F(MapListDialog, ViewOnlyForEditableRowsAndClearOnlyWithRows)
{
    // The newest is on top, so clinical/menu is row 0 and host/named is row 1. Only the first was
    // added with a flag of 1, which is what lets View be used.
    history.AddMapHistory("host/named");
    history.AddMapHistory("clinical/menu", "1 1", "Not provided", 1);
    Open();
    // Nothing is selected yet, so View starts disabled even though a row could be opened.
    EXPECT_FALSE(Button(CMapListDlg::IDC_VIEW)->isEnabled());
    EXPECT_TRUE(Button(CMapListDlg::IDC_CLEAR)->isEnabled());
    Select(0);
    EXPECT_TRUE(Button(CMapListDlg::IDC_VIEW)->isEnabled());
    Select(1);
    EXPECT_FALSE(Button(CMapListDlg::IDC_VIEW)->isEnabled());

    // A double click on a row the editor may not open starts nothing.
    emit List()->itemDoubleClicked(List()->topLevelItem(1), 0);
    // That nothing starts can only be shown by waiting for a while, here 300 ms.
    EXPECT_TRUE(EditorArguments(300).isEmpty());

    // Clear empties the history as well as the list, after which neither button has anything to
    // work on.
    QTest::mouseClick(Button(CMapListDlg::IDC_CLEAR), Qt::LeftButton);
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_TRUE(history.GetEntries().isEmpty());
    EXPECT_FALSE(Button(CMapListDlg::IDC_CLEAR)->isEnabled());
    EXPECT_FALSE(Button(CMapListDlg::IDC_VIEW)->isEnabled());
}

TEST_F(MapListDialog, ViewStartsTheEditorWithTheWindowIdAndTheMap)
{
    // The blank in the name checks that the map arrives as one argument and is not split.
    history.AddMapHistory("clinical/ward 4b", "1 1", "Not provided", 1);
    Open();
    Select(0);
    QTest::mouseClick(Button(CMapListDlg::IDC_VIEW), Qt::LeftButton);
    EXPECT_EQ(EditorArguments(5000), QStringList({"-w=W42", "clinical/ward 4b"}));
}

TEST(MapListEditorCommand, NamesThatWouldReadAsSwitchesAreNotHandedOn)
{
    // The first element is the program, so mid(1) leaves the arguments. An empty list means that
    // no command is made.
    EXPECT_EQ(CMapListDlg::EditorCommand("W1", "a/b").mid(1), QStringList({"-w=W1", "a/b"}));
    EXPECT_TRUE(CMapListDlg::EditorCommand("W1", "lvedit").first().endsWith(QStringLiteral("/lvedit")));
    for (const QByteArray name : {"", "-e", "/etc/passwd", "XML"})
        EXPECT_TRUE(CMapListDlg::EditorCommand("W1", name).isEmpty()) << name.constData();
}

TEST_F(MapListDialog, ReopeningRestoresThePlaceAndTheColumnWidths)
{
    history.AddMapHistory("clinical/menu", "1 1", "Not provided", 1);
    Open();
    // The first column's width is fitted to its contents. It is noted here to show that reopening
    // gives the same width again.
    const int fittedMap = List()->columnWidth(0);
    dialog->setGeometry(40, 50, 500, 300);
    List()->setColumnWidth(1, 111);
    List()->setColumnWidth(2, 77);
    dialog->close();
    // Closing only posts the deletion. Outside a running event loop it has to be sent explicitly,
    // or the dialog would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(dialog.isNull());
    const IniFile& profile = IniFile::profile();
    EXPECT_EQ(profile.readInt("Map History", "x1", 0), 40);
    // The far edge is stored as top plus height: 50 + 300 = 350, one more than QRect::bottom()
    // would give.
    EXPECT_EQ(profile.readInt("Map History", "y2", 0), 350);
    EXPECT_EQ(profile.readInt("Map History", "Col2cx", 0), 77);

    Open();
    EXPECT_EQ(dialog->geometry(), QRect(40, 50, 500, 300));
    EXPECT_EQ(List()->columnWidth(0), fittedMap);
    EXPECT_EQ(List()->columnWidth(1), 111);
    EXPECT_EQ(List()->columnWidth(2), 77);
    // The buttons sit on the bottom edge, the list above them.
    const QPushButton* view = Button(CMapListDlg::IDC_VIEW);
    // bottom() is the last row inside the button, so a value of height minus 8 leaves seven pixel
    // rows below it.
    EXPECT_EQ(view->geometry().bottom(), dialog->height() - 8);
    EXPECT_LT(List()->geometry().bottom(), view->geometry().top());
    EXPECT_EQ(Button(CMapListDlg::IDC_CLEAR)->geometry().top(), view->geometry().top());
}

TEST(MapInfoDialog, CaptionAndTextsByMode)
{
    CMapObjInfo map(false);
    map.SetMapName("clinical/menu");
    map.SetMapDescription("Clinical menu");
    EXPECT_EQ(map.windowTitle(), QStringLiteral("Map Information"));
    EXPECT_EQ(map.objectName(), QStringLiteral("291"));
    EXPECT_EQ(map.findChild<QLabel*>(QStringLiteral("1387"))->text(), QStringLiteral("clinical/menu"));
    EXPECT_EQ(map.findChild<QLabel*>(QStringLiteral("1385"))->text(), QStringLiteral("Clinical menu"));
    // In map mode the labels for the object's captions and texts stay empty.
    for (const char* id : {"1381", "1382", "1384", "1386"})
        EXPECT_TRUE(map.findChild<QLabel*>(QLatin1String(id))->text().isEmpty()) << id;

    CMapObjInfo object(true);
    object.SetObjectCaptions("Object ID:", "Object Description:");
    object.SetObjectId("42");
    // A doubled ampersand is shown as one, and the single byte E9 has to be converted to the
    // letter é.
    object.SetObjectDescription("Ward && list \xe9");
    EXPECT_EQ(object.windowTitle(), QStringLiteral("Object Information"));
    EXPECT_EQ(object.findChild<QLabel*>(QStringLiteral("1381"))->text(), QStringLiteral("Object ID:"));
    EXPECT_EQ(object.findChild<QLabel*>(QStringLiteral("1382"))->text(), QStringLiteral("Object Description:"));
    EXPECT_EQ(object.findChild<QLabel*>(QStringLiteral("1386"))->text(), QStringLiteral("42"));
    EXPECT_EQ(object.findChild<QLabel*>(QStringLiteral("1384"))->text(), QString::fromUtf8("Ward & list \u00e9"));
    // exec() blocks, so the click is queued first and runs once the dialog's own event loop has
    // started.
    QTimer::singleShot(0, &object, [&object] { object.findChild<QPushButton*>(QStringLiteral("1"))->click(); });
    EXPECT_EQ(object.exec(), QDialog::Accepted);
}
