// "Recently Displayed Maps" over a real map history and profile, offscreen.
#include "FakeProgramOnPath.h"
#include "MapListDlg.h"

#include <IniFile.h>
#include <MapHistory.h>

#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Sets up a history of depth five and a profile in a temporary folder. Dialogs made by Open share
// both, so what one dialog stores is there for the next.
class MapListDialog : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    IniFile profile{dir.filePath(QStringLiteral("halvane.ini"))};
    MapHistory history{5};

    std::unique_ptr<CMapListDlg> Open()
    {
        auto dialog = std::make_unique<CMapListDlg>(history, profile, [] { return QByteArray("W7"); });
        // The unique_ptr owns the dialog here. If closing it deleted it as well, the object would
        // be destroyed twice.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        return dialog;
    }
    static QStringList Row(const CMapListDlg& dialog, int index)
    {
        const QTreeWidgetItem* item = dialog.list().topLevelItem(index);
        // A missing row gives an empty list, so a wrong row count fails the comparison and does
        // not crash the test.
        return item ? QStringList{item->text(0), item->text(1), item->text(2)} : QStringList{};
    }
    static QPushButton& Button(const CMapListDlg& dialog, int id)
    {
        // Buttons are found by their number as object name. The result is dereferenced unchecked,
        // so the id must belong to a button of the dialog.
        return *dialog.findChild<QPushButton*>(QString::number(id));
    }
    void Select(CMapListDlg& dialog, int index)
    {
        dialog.list().setCurrentItem(dialog.list().topLevelItem(index));
    }
};

TEST_F(MapListDialog, EntriesSplitIntoNameAndChecksums)
{
    // The last entry is 1 flag, 4 name, 1 zero and 3 checksum bytes, 9 in all. With a single
    // checksum both columns show "NA", just as with none.
    const struct
    {
        QByteArray entry;
        char flag;
        const char *name, *displayed, *onSite;
    } cases[] = {
        {MapHistory::FormatEntry("clinical/ward", "12 34", "Not provided", 1), 1, "clinical/ward", "12 34",
         "Not provided"},
        {MapHistory::FormatEntry("lab/orders", {}, {}, 0), 0, "lab/orders", "NA", "NA"},
        {QByteArray("\1menu\0" "5 6", 9), 1, "menu", "NA", "NA"},
    };
    for (const auto& c : cases) {
        const CMapListDlg::Row row = CMapListDlg::ParseEntry(c.entry);
        EXPECT_EQ(row.flag, c.flag) << c.name;
        EXPECT_EQ(row.name, c.name);
        EXPECT_EQ(row.displayed, c.displayed);
        EXPECT_EQ(row.onSite, c.onSite);
    }
}

TEST_F(MapListDialog, ShowsTheMostRecentMapsOfTheDepthNewestFirst)
{
    // Seven maps go into a history of five, so map1 and map2 drop out and the rows run from map7
    // down to map3.
    for (int i = 1; i <= 7; ++i)
        history.AddMapHistory("map" + QByteArray::number(i), QByteArray::number(i) + " 0", "Not provided", 1);
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Recently Displayed Maps"));
    ASSERT_EQ(dialog->list().topLevelItemCount(), 5);
    EXPECT_EQ(Row(*dialog, 0), (QStringList{"map7", "7 0", "Not provided"}));
    EXPECT_EQ(Row(*dialog, 4), (QStringList{"map3", "3 0", "Not provided"}));
    EXPECT_EQ(dialog->list().headerItem()->text(2), QStringLiteral("Onsite checksum"));

    // AddMapHistory returns the new entry, which is handed to the open dialog together with the
    // depth. The list then drops its last row: map3 goes and map4 becomes the fifth.
    dialog->AddEntry(history.AddMapHistory("map8"), history.GetDepth());
    EXPECT_EQ(dialog->list().topLevelItemCount(), 5);
    EXPECT_EQ(Row(*dialog, 0), (QStringList{"map8", "NA", "NA"}));
    EXPECT_EQ(Row(*dialog, 4), (QStringList{"map4", "4 0", "Not provided"}));
}

TEST_F(MapListDialog, MapsShownMeanwhileComeInWhenTheListIsActiveAgain)
{
    history.AddMapHistory("menu", {}, {}, 1);
    auto dialog = Open();
    // Added to the history alone, so the open list still has one row. It catches up when its
    // window becomes active, which is why the test shows the dialog and waits for that.
    history.AddMapHistory("clinical/ward", "1 2", "3 4", 1);
    EXPECT_EQ(dialog->list().topLevelItemCount(), 1);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    EXPECT_EQ(dialog->list().topLevelItemCount(), 2);
    EXPECT_EQ(Row(*dialog, 0), (QStringList{"clinical/ward", "1 2", "3 4"}));
}

TEST_F(MapListDialog, ViewOpensOnlyRecordedMapsInTheMapEditor)
{
    // Takes the place of the editor program, so the test can see whether it was started and with
    // which arguments.
    FakeProgramOnPath editor("lvedit");
    history.AddMapHistory("from/host");
    history.AddMapHistory("clinical/ward", "1 2", "1 2", 1);
    auto dialog = Open();
    QPushButton& view = Button(*dialog, CMapListDlg::IdView);
    EXPECT_FALSE(view.isEnabled());

    // The newest map is row 0, so row 1 is "from/host", the one added first.
    Select(*dialog, 1); // the host's entry: not recorded by the map document
    EXPECT_FALSE(view.isEnabled());
    // Double-clicking is tried as well as the button, since it is a second way to open a map. The
    // arguments checked at the end must be those of the other map.
    emit dialog->list().itemDoubleClicked(dialog->list().topLevelItem(1), 0);

    Select(*dialog, 0);
    EXPECT_TRUE(view.isEnabled());
    view.click();
    ASSERT_TRUE(editor.waitFor("clinical/ward"));
    // "W7" is what the callback given to the dialog in Open returns; it is passed on as the window
    // id, ahead of the map name.
    EXPECT_EQ(editor.arguments(), (QByteArrayList{"-w=W7", "clinical/ward"}));
}

TEST_F(MapListDialog, ClearEmptiesTheHistoryAndTheList)
{
    history.AddMapHistory("menu", {}, {}, 1);
    auto dialog = Open();
    QPushButton& clear = Button(*dialog, CMapListDlg::IdClear);
    ASSERT_TRUE(clear.isEnabled());
    clear.click();
    EXPECT_TRUE(history.GetEntries().isEmpty());
    EXPECT_EQ(dialog->list().topLevelItemCount(), 0);
    EXPECT_FALSE(clear.isEnabled());
}

TEST_F(MapListDialog, ReopenedDialogKeepsItsPlaceAndColumnWidths)
{
    history.AddMapHistory("menu", "1 1", "2 2", 1);
    // Kept outside the block because the first dialog is destroyed at its end, before the second
    // one is opened.
    QRect placed;
    {
        auto dialog = Open();
        dialog->show();
        dialog->setGeometry(120, 80, 420, 260);
        dialog->list().setColumnWidth(1, 77);
        // The frame position is taken before closing, since that is what the profile should hold:
        // "x1" is compared with the left edge of the frame, not of the inside.
        placed = dialog->frameGeometry();
        dialog->close();
    }
    EXPECT_EQ(profile.readInt("Map History", "x1", 0), placed.left());
    EXPECT_EQ(profile.readInt("Map History", "Col1cx", 0), 77);
    auto dialog = Open();
    dialog->show();
    // Frame and inner geometry are both compared, because mixing them up on restoring would shift
    // the window by the width of its border.
    EXPECT_EQ(dialog->frameGeometry(), placed);
    EXPECT_EQ(dialog->geometry(), QRect(120, 80, 420, 260));
    EXPECT_EQ(dialog->list().columnWidth(1), 77);
}

TEST_F(MapListDialog, DialogDeletesItselfWhenClosed)
{
    // Made with plain new, as the dialog is to free itself. The QPointer turns null when that
    // happens and so can be tested afterwards.
    QPointer<CMapListDlg> dialog = new CMapListDlg(history, profile, [] { return QByteArray(); });
    dialog->show();
    dialog->close();
    // The deletion may be put off to the event loop, so the test keeps the loop running for up to
    // two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 2000));
}

} // namespace
