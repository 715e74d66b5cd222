// halvanex against the demo host's map scenario with the real map server:
// the host shows a map in place of the terminal screen, a click on a button
// goes back as a map event, the host's object command changes a text, and
// closing the map brings the terminal screen back.
#include "HalvanexMapFixture.h"

#include <GridListCtrl.h>
#include <LvListCtrl.h>
#include <LvXListCtrl.h>
#include <SessionLink.h>

#include <QAbstractItemView>
#include <QComboBox>

namespace {

// The steps share one session, and the last check compares everything the host recorded after the
// acknowledgement. A step added in between that sends something to the host therefore changes the
// expected bytes at the end.
TEST_F(HalvanexMap, MapReplacesTheScreenAndTalksToTheHost)
{
    // A fatal failure inside Start only returns from Start. The wrapper ends the test as well, so
    // the main window is not used after a failed start.
    ASSERT_NO_FATAL_FAILURE(Start(QStringLiteral("map-menu.txt")));
    CSessionWindow& window = *app->mainWindow();
    CTemporaryViews& views = window.temporaryViews();

    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() != nullptr; }, 20000));
    CLvEditView* map = views.GetMapView();
    EXPECT_EQ(window.frame().centralWidget(), map);
    EXPECT_FALSE(window.view().isVisible());
    auto* button = dynamic_cast<CLvButton*>(views.GetMapDoc()->FindObject(42));
    auto* heading = dynamic_cast<CLvText*>(views.GetMapDoc()->FindObject(43));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(button->Control(), nullptr);
    // The control can exist before it is shown, so the test waits for visibility before it draws
    // or clicks it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->Control()->isVisible(); }, 5000));
    EXPECT_EQ(button->caption, "Ward list");
    EXPECT_TRUE(HasDrawing(button->Control()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return host->recorded().contains("\rclinical/menu\r"); }, 5000));

    // With a second session frame open the close is refused and the map
    // tells the host; the map stays.
    {
        // The block limits the life of the second frame. It is destroyed at the closing brace, so
        // the rest of the test runs with one frame again and the host can close the map later.
        IniFile otherProfile(startIn.filePath(QStringLiteral("other.ini")));
        CMainFrame second(otherProfile, 0, false);
        EXPECT_FALSE(window.frame().close());
        EXPECT_EQ(views.GetMapView(), map);
        // Waiting here fixes the order of the recorded bytes: the escape of the refused close has
        // arrived before the click sends its own text.
        ASSERT_TRUE(QTest::qWaitFor([&] { return host->recorded().contains("5453569659"); }, 5000));
    }

    // The picture is taken before the click and compared after the heading's text has changed,
    // which shows that the new text reaches the drawing and not just the object.
    const QImage before = map->canvas()->grab().toImage();
    QTest::mouseClick(button->Control(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return heading->text == "Ward list requested"; }, 10000));
    EXPECT_NE(map->canvas()->grab().toImage(), before);

    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() == nullptr; }, 10000));
    EXPECT_TRUE(qobject_cast<QScrollArea*>(window.frame().centralWidget()));
    EXPECT_TRUE(window.view().isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ScreenText(window.document()).contains("Back from the map."); },
                                10000));
    // Exactly the refused close's escape and the click's text went to the
    // host after the acknowledgement.
    const QByteArray sent = host->recorded();
    // The acknowledgement is 15 bytes long: 13 for clinical/menu and a carriage return on each
    // side. Everything from ack + 15 on was sent after it.
    const qsizetype ack = sent.indexOf("\rclinical/menu\r");
    ASSERT_GE(ack, 0);
    // The expected bytes are 5453569659 from the refused close, then 00042 for the clicked button
    // (object 42) and 00001 for its event. Comparing the whole rest also catches a message sent
    // twice.
    EXPECT_EQ(sent.mid(ack + 15), QByteArray("54535696590004200001"));
}

TEST_F(HalvanexMap, TheDemoSessionLeadsToTheMapAndBack)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringLiteral("demo-menu.txt")));
    CSessionWindow& window = *app->mainWindow();
    // Waits up to 15 seconds for the text anywhere on the screen and returns whether it came, so
    // callers can use it in ASSERT as well as EXPECT.
    const auto screenShows = [&](const char* text) {
        return QTest::qWaitFor([&] { return ScreenText(window.document()).contains(text); }, 15000);
    };
    ASSERT_TRUE(screenShows("WARD SYSTEM"));
    const struct
    {
        Qt::Key key;
        const char* next;
    } steps[] = {{Qt::Key_1, "PATIENT CENSUS"}, {Qt::Key_2, "MEDICATION ROUNDS"}, {Qt::Key_3, "clinical menu map"}};
    // Each key goes out only after the screen of the step before has arrived, because a key typed
    // too early would reach the host under the wrong menu.
    for (const auto& step : steps) {
        QTest::keyClick(&window.view(), step.key);
        ASSERT_TRUE(screenShows(step.next)) << step.next;
    }
    // Key 4 is not in the table because its answer is a map view, not text on the terminal screen.
    QTest::keyClick(&window.view(), Qt::Key_4);
    CTemporaryViews& views = window.temporaryViews();
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() != nullptr; }, 20000));
    auto* button = dynamic_cast<CLvButton*>(views.GetMapDoc()->FindObject(42));
    ASSERT_NE(button, nullptr);
    // The control is tested for null inside the wait, as the map object may be found before it has
    // a window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->Control() && button->Control()->isVisible(); }, 5000));
    QTest::mouseClick(button->Control(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() == nullptr; }, 15000));
    EXPECT_TRUE(screenShows("End of the demo."));
}

TEST_F(HalvanexMap, AnEditedGridCellGoesToTheHost)
{
    // In the raw string the backslash escapes reach the script unchanged and are left to the demo
    // host. The row message holds 00001, the object 00045 and then three lines for each row:
    // number, name and dose. The long pause keeps the session open while the test makes its
    // checks.
    ASSERT_NO_FATAL_FAILURE(StartScript(R"(send "\xdd\e*"
send "\xeb\xdcclinical/menu\xdc\xeb"
expect "\rclinical/menu\r"
send "\xeb\xe0000010004501\nAnn Example\n2.5\n02\nBob Sample\n10\n\xe0\xeb"
expect "00045001250200002|12.5\r"
send "\xeb\xe00000100043Dose saved\xe0\xeb"
pause 600000
)"));
    CTemporaryViews& views = app->mainWindow()->temporaryViews();
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() != nullptr; }, 20000));
    auto* beds = dynamic_cast<CLvListCtrl*>(views.GetMapDoc()->FindObject(45));
    auto* heading = dynamic_cast<CLvText*>(views.GetMapDoc()->FindObject(43));
    ASSERT_NE(beds, nullptr);
    ASSERT_NE(heading, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return beds->GridWindow() && beds->GridWindow()->rowCount() == 2; }, 10000));
    CGridListCtrl* grid = beds->GridWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->isVisible(); }, 5000));
    // Rows and columns count from 0 here, so (1, 2) is Bob's dose, the "10" of the second row. The
    // message to the host counts rows from 1: 00045, 00125, column 02, row 00002, then the new
    // text 12.5.
    const QPoint dose = grid->cellRect(1, 2).center();
    QTest::mouseClick(grid, Qt::LeftButton, {}, dose);
    QTest::mouseClick(grid, Qt::LeftButton, {}, dose);
    // The editor has to be there as soon as the second click returns; there is no wait for it.
    ASSERT_NE(beds->CellEditor(), nullptr);
    EXPECT_EQ(beds->CellEditor()->text(), "10");
    // The typed text has to replace the old one. If the editor did not start with its content
    // selected, the result would hold the 10 as well and the script's expect would not match.
    QTest::keyClicks(beds->CellEditor(), "12.5");
    QTest::keyClick(beds->CellEditor(), Qt::Key_Return);
    // The script sends "Dose saved" after its expect has matched, so this wait also proves the
    // exact message the host received.
    EXPECT_TRUE(QTest::qWaitFor([&] { return heading->text == "Dose saved"; }, 10000));
    EXPECT_EQ(beds->ShownText(1, 2), "12.5");
}

// Each row comes as four lines: key, name, tick and diet. The key is not shown as a column, so the
// name is column 0, the tick column 1 and the diet column 2. Messages back name the row by its
// key: 00050, 00125, column 01, then k2|1 is Bob's tick set to 1.
TEST_F(HalvanexMap, XListTicksAndComboChoicesGoToTheHost)
{
    // The host gives the diets and lists the round; the nurse ticks Bob (the
    // tick reports the row's key and the new value, the click on the cell
    // follows), then picks Ann's diet from the cell's dropped list.
    ASSERT_NO_FATAL_FAILURE(StartScript(R"(send "\xdd\e*"
send "\xeb\xdcclinical/menu\xdc\xeb"
expect "\rclinical/menu\r"
send "\xeb\xe0001280005002normal|soft|fasting\xe0\xeb"
send "\xeb\xe00000100050k1\nAnn Example\n1\n0\nk2\nBob Sample\n0\n1\n\xe0\xeb"
expect "000500012501k2|1\r"
expect "0005000003k2\r"
send "\xeb\xe00000100043Bob seen\xe0\xeb"
expect "000500012502k1|fasting\r"
send "\xeb\xe00000100043Diet saved\xe0\xeb"
pause 600000
)"));
    CTemporaryViews& views = app->mainWindow()->temporaryViews();
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() != nullptr; }, 20000));
    auto* round = dynamic_cast<CLvXListCtrl*>(views.GetMapDoc()->FindObject(50));
    auto* heading = dynamic_cast<CLvText*>(views.GetMapDoc()->FindObject(43));
    ASSERT_NE(round, nullptr);
    ASSERT_NE(heading, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return round->ListWindow() && round->ListWindow()->rowCount() == 2; }, 10000));
    CListWindow* list = round->ListWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
    EXPECT_EQ(list->cell(0, 1).check, 1);
    EXPECT_EQ(list->cell(1, 1).check, 0);
    // The diet arrives as an index from 0 into the list sent before: Bob's 1 picks "soft" out of
    // normal|soft|fasting.
    EXPECT_EQ(list->cell(1, 2).text, "soft");
    QTest::mouseClick(list, Qt::LeftButton, {}, list->checkRect(1, 1).center());
    // "Bob seen" follows both expects, the tick's and the click's. Waiting for it keeps these
    // messages apart from the diet message below.
    EXPECT_TRUE(QTest::qWaitFor([&] { return heading->text == "Bob seen"; }, 10000));
    EXPECT_EQ(list->cell(1, 1).check, 1);

    QTest::mouseClick(list, Qt::LeftButton, {}, list->cellRect(0, 2).center());
    auto* combo = list->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    // The keys below go to the dropped list itself, so it must be showing first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }, 5000));
    // End moves to the last entry, "fasting", and Return takes it, which gives the message with
    // column 02 and k1|fasting.
    QTest::keyClick(combo->view(), Qt::Key_End);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return heading->text == "Diet saved"; }, 10000));
    EXPECT_EQ(list->cell(0, 2).text, "fasting");
}

TEST_F(HalvanexMap, HostOpensASecondaryWindowThatShowsAMap)
{
    // The window command is a three-digit number, a title padded with blanks to 40 characters and
    // the map's name. Without the padding the map's name would start inside the title field.
    const QByteArray window = "007" + QByteArray("Ward map").leftJustified(40, ' ') + "clinical/menu";
    ASSERT_NO_FATAL_FAILURE(StartScript("send \"\\xdd\\e*READY\"\n"
                                        "send \"\\xeb\\xdb" + window + "\\xdb\\xeb\"\n"
                                        "expect \"\\rclinical/menu\\r\"\n"
                                        "expect \"END\"\n"));
    // A secondary window is filed under the address of its main window plus its number; the 007 of
    // the command gives main window + 7.
    const qintptr key = qintptr(app->mainWindow()) + 7;
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->windows().GetSessionWindow(key); }, 20000));
    CSessionWindow& second = *app->windows().GetSessionWindow(key);
    CTemporaryViews& views = second.temporaryViews();
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() != nullptr; }, 20000));
    EXPECT_EQ(second.frame().centralWidget(), views.GetMapView());
    EXPECT_EQ(second.frame().windowTitle(), QStringLiteral("Ward map"));
    EXPECT_EQ(second.frame().parentWidget(), &app->mainWindow()->frame());
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapDoc()->FindObject(42) != nullptr; }, 10000));
    // The map belongs to the secondary window alone; the main window's own views must stay without
    // one.
    EXPECT_EQ(app->mainWindow()->temporaryViews().GetMapView(), nullptr);

    // Closing the secondary window must leave the main window counted and its link to the host
    // connected.
    EXPECT_EQ(app->windows().CloseSessionWindow(key), 1);
    EXPECT_EQ(app->windows().GetWindowCount(), 1);
    EXPECT_TRUE(app->mainWindow()->link().connection());
}

} // namespace
