/*
 * Scripts a host that adds maps to the history, opens the list through the frame's command and
 * compares its rows with the names sent, newest first. Text markers on the screen and one key
 * press keep host and test in step.
 */
#include "HalvanexFixture.h"

#include <FrameIds.h>
#include <MainFrame.h>
#include <MapHistoryDlg.h>

#include <QAction>
#include <QTreeWidget>

namespace {

// The "Map History" command of the running client and the maps the host
// adds to the history.
class HalvanexMapList : public HalvanexSession
{
protected:
    static QByteArray AddMap(const QByteArray& name) { return "send \"\\xeb\\xd0" + name + "\\xd0\\xeb\"\n"; }
    QStringList Names() const
    {
        QStringList names;
        // The dialog must be open here; a missing tree gives an empty list.
        const auto* list = app->mapHistory().mapList()->findChild<QTreeWidget*>(QLatin1String(CMapListDlg::kListName));
        for (int i = 0; list && i < list->topLevelItemCount(); ++i)
            names.append(list->topLevelItem(i)->text(0));
        return names;
    }
};

TEST_F(HalvanexMapList, MenuCommandShowsTheHistoryAndFollowsTheHost)
{
    Open("send \"\\xeb\\xcf3\\xcf\\xeb\"\n" + AddMap("ADMIT") + AddMap("VITALS") + AddMap("ORDERS") +
         AddMap("LABS") + "send \"LISTED\"\nexpect \"k\"\n" + AddMap("DISCHARGE") + "send \"ADDED\"\n" +
         "expect \"END\"\n");
    // LISTED follows the four maps in the script, so once it shows, they have arrived.
    ASSERT_TRUE(WaitForScreen("LISTED")) << Screen().constData();
    QAction* item = frame().FindCommand(FrameId::MapHistory);
    ASSERT_TRUE(item);
    item->trigger();
    QDialog* dialog = app->mapHistory().mapList();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->parentWidget(), &frame());
    // Of four maps, the oldest, ADMIT, is gone.
    EXPECT_EQ(Names(), (QStringList{"LABS", "ORDERS", "VITALS"}));

    item->trigger();
    EXPECT_EQ(app->mapHistory().mapList(), dialog);

    // Releases the host's expect, so DISCHARGE arrives while the dialog is open and pushes out
    // VITALS.
    doc().Send("k");
    ASSERT_TRUE(WaitForScreen("ADDED"));
    EXPECT_EQ(Names(), (QStringList{"DISCHARGE", "LABS", "ORDERS"}));
    dialog->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app->mapHistory().mapList(); }, 2000));
}

} // namespace
