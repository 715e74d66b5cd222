/*
 * Drives the map editor's windows with synthetic mouse, key and menu events, then checks the
 * document, the view, the registry and the stored map. Commands are looked up by number through
 * Command(), and modal dialogs are answered by a zero timer queued before the command that opens
 * them, since that call returns only when the dialog has closed. Message texts and the reply to
 * questions pass through the fixture's messages and answer. The first test saves to a started
 * server and reads back from it; the others build their documents in memory.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "ChooseMapDlg.h"
#include "EditView.h"
#include "EditorWindow.h"
#include "LveditFixture.h"
#include "OpenMapDlg.h"
#include "OpenRoad.h"
#include "Registry.h"

namespace {

// Searches direct children only, by the text in column 0, and returns the first match. A null
// parent ends the loop at once and gives nullptr, so a failed lookup can be passed on.
QTreeWidgetItem* Child(QTreeWidgetItem* parent, const QString& text)
{
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == text)
            return parent->child(i);
    return nullptr;
}

// Answers the next modal chooser: picks the item at the path (folders are
// expanded on the way) and presses OK.
void ChooseInNextChooser(const QStringList& path)
{
    // Call this before the step that opens the chooser: the timer fires inside the dialog's own
    // event loop. The path is captured by value because this function has returned by then.
    QTimer::singleShot(0, [path] {
        auto* chooser = qobject_cast<CChooseMapDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        auto* tree = chooser->findChild<QTreeWidget*>(QStringLiteral("41015"));
        // The path starts below the first top-level item, so {"clinical", "menu"} expands that
        // item, then clinical, and selects menu without expanding it.
        QTreeWidgetItem* item = tree->topLevelItem(0);
        for (const QString& part : path) {
            item->setExpanded(true);
            item = Child(item, part);
            ASSERT_NE(item, nullptr) << part.toStdString();
        }
        tree->setCurrentItem(item);
        QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
}

// Both ends are in map coordinates and are converted before the press, so scrolling during the
// drag would not shift the target.
void Drag(EditView* view, QPoint fromMap, QPoint toMap)
{
    QWidget* surface = view->viewport();
    const QPoint from = view->MapToClient(fromMap), to = view->MapToClient(toMap);
    QTest::mousePress(surface, Qt::LeftButton, {}, from);
    const QPoint middle = (from + to) / 2;
    // A move has no button as its cause, hence NoButton, but it must list the left button as held
    // for a handler that checks buttons() to see a drag.
    QMouseEvent move(QEvent::MouseMove, middle, surface->mapToGlobal(middle), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
}

} // namespace

TEST_F(Lvedit, ChooseAMapCreateAButtonWithTheToolSaveAndFetchItAgain)
{
    // A fatal assertion inside a helper only leaves that helper; the wrapper ends the test here as
    // well.
    ASSERT_NO_FATAL_FAILURE(StartServer(QStringLiteral("clinical/menu"), {QStringLiteral("start")}));

    // Outside edit mode a map is opened through Open Map File and the
    // chooser.
    {
        EditorServerLink link("127.0.0.2", relayPort, "ABC", 2000);
        EditorWindow viewer(link, false);
        viewer.show();
        // Two dialogs are nested here. This timer runs in the Open Map dialog and queues the
        // chooser's answer before clicking 41260, because that click returns only after the
        // chooser has closed. Name() can therefore be checked straight afterwards.
        QTimer::singleShot(0, [] {
            auto* open = qobject_cast<COpenMapDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(open, nullptr);
            ChooseInNextChooser({"clinical", "menu"});
            QTest::mouseClick(open->findChild<QPushButton*>(QStringLiteral("41260")), Qt::LeftButton);
            EXPECT_EQ(open->Name(), "clinical/menu");
            open->accept();
        });
        ASSERT_TRUE(viewer.Command(57601)->isEnabled());
        viewer.Command(57601)->trigger();
        EXPECT_EQ(viewer.MapName(), "clinical/menu");
        EXPECT_EQ(viewer.Document().Objects().GetCount(), 2);
        EXPECT_EQ(viewer.RecentMaps().MenuTexts().value(0), "&1 clinical/menu");
    }

    // In edit mode: a new map, a button drawn with the resource toolbar's
    // tool, saved over "start" chosen in the Save As chooser.
    EditorServerLink link("127.0.0.2", relayPort, "ABC", 2000);
    EditorWindow window(link, true);
    ASSERT_TRUE(window.OpenMap(""));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(window.Command(57601)->isEnabled());
    QAction* buttonTool = window.Command(42777);
    ASSERT_NE(buttonTool, nullptr);
    auto* resourceBar = window.findChild<QToolBar*>(QStringLiteral("42921"));
    ASSERT_NE(resourceBar, nullptr);
    EXPECT_TRUE(resourceBar->actions().contains(buttonTool));
    // The grabber is the resting tool: it is checked before the button tool is picked and again
    // after a single drag, so a picked tool serves for one object.
    EXPECT_TRUE(window.Command(kGrabberTool)->isChecked());
    buttonTool->trigger();
    EXPECT_TRUE(buttonTool->isChecked());
    Drag(window.View(), {100, 80}, {180, 110});
    EXPECT_TRUE(window.Command(kGrabberTool)->isChecked());
    ASSERT_EQ(window.Document().Objects().GetCount(), 1);
    CLvObject* button = window.Document().Objects().GetAt(0);
    EXPECT_STREQ(button->GetClassName(), "CLvButton");
    // The drag spans 180 - 100 = 80 by 110 - 80 = 30. The object keeps that size, but its
    // rectangle starts at 0,0 instead of at the drawn point.
    EXPECT_EQ(button->rect.Normalized(), (MapRect{0, 0, 80, 30}));
    EXPECT_TRUE(window.Document().IsModified());

    window.Document().Header().view.description = "Start";
    window.Document().Header().appcode = "CLIN";
    // The chooser's answer and the reply to the overwrite question must both be in place before
    // Save(), which meets them one after the other. The question arises because "start" was handed
    // to the server at the beginning.
    ChooseInNextChooser({"start"});
    answer = MessageBox::IdYes;
    ASSERT_TRUE(window.Save()) << messages.join('|').toStdString();
    EXPECT_TRUE(messages.contains("File exists. Overwrite?")) << messages.join('|').toStdString();
    EXPECT_EQ(window.MapName(), "start");
    EXPECT_FALSE(window.Document().IsModified());

    // Loading the fetched bytes into a fresh document checks what was really stored, independently
    // of the window's own state.
    const QByteArray stored = FetchFromServer("start");
    EditDocument again;
    ASSERT_TRUE(again.Deserialize(stored));
    ASSERT_EQ(again.Objects().GetCount(), 1);
    EXPECT_STREQ(again.Objects().GetAt(0)->GetClassName(), "CLvButton");
    EXPECT_EQ(again.Objects().GetAt(0)->rect.Normalized(), (MapRect{0, 0, 80, 30}));
}

TEST_F(UploadFixture, DragHeldBeyondTheEdgeKeepsScrolling)
{
    EditorServerLink nowhere("127.0.0.2", 1, "ABC", 500);
    EditorWindow window(nowhere, true);
    auto big = std::make_unique<CLvRect>();
    // Larger than the 640 by 480 window in both directions, so the view has room to scroll
    // vertically too and the later check for 0 means something.
    big->rect = {0, 0, 2000, 1500};
    window.Document().AddObject(std::move(big), nullptr);
    auto small = std::make_unique<CLvRect>();
    small->rect = {100, 100, 150, 150};
    // The raw pointer is taken before the move, which leaves the unique_ptr empty; the document
    // owns the object from then on.
    CLvObject* moved = small.get();
    window.Document().AddObject(std::move(small), nullptr);
    window.resize(640, 480);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EditView* view = window.View();
    view->UpdateScrollSizes();
    QWidget* surface = view->viewport();
    QTest::mouseClick(surface, Qt::LeftButton, {}, view->MapToClient({100, 120}));
    ASSERT_EQ(window.Controller().Selection().size(), 1u);
    QTest::mousePress(surface, Qt::LeftButton, {}, view->MapToClient({120, 120}));
    // 40 pixels past the right edge but at height 60, within the viewport, so only the horizontal
    // bar should move.
    const QPoint outside(surface->width() + 40, 60);
    QMouseEvent move(QEvent::MouseMove, outside, surface->mapToGlobal(outside), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    const int first = view->horizontalScrollBar()->value();
    // The move event itself scrolls by 10, before any waiting.
    EXPECT_EQ(first, 10);
    // No more events are sent while waiting, so the further 50 or more must come from repeated
    // scrolling over time. The bound is a minimum because the number of steps depends on the
    // machine.
    QTest::qWait(200);
    const int later = view->horizontalScrollBar()->value();
    EXPECT_GE(later, 60) << later;
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, outside);
    const int released = view->horizontalScrollBar()->value();
    QTest::qWait(50);
    EXPECT_EQ(view->horizontalScrollBar()->value(), released);
    // the object followed the clamped point (the edge + 9) in map terms
    const QPoint edge = view->Layout().ClientToMap({surface->width() + 9, 60});
    // The press was at x 120 on an object whose left edge was at 100, so the edge stays 20 behind
    // the pointer. The conversion depends on the scroll position and so comes after scrolling has
    // stopped.
    EXPECT_EQ(moved->rect.left, edge.x() - 20);
}

TEST_F(UploadFixture, ViewOptionsAndPlacementLiveInTheProfile)
{
    const QByteArray options = "HKEY_CURRENT_USER\\Software\\TORV Map Editor\\LvEdit\\Options";
    // Clears what earlier runs stored, since the checks below expect the defaults: not maximized
    // and the three view options on.
    Registry::user().deleteKey("HKEY_CURRENT_USER\\Software\\TORV Map Editor");
    EditorServerLink nowhere("127.0.0.2", 1, "ABC", 500);
    {
        EditorWindow window(nowhere, false);
        window.ShowWithPlacement();
        EXPECT_FALSE(window.isMaximized());
        for (int id : {42939, 42944, 42945})
            EXPECT_TRUE(window.Command(id)->isChecked()) << id;
        // Alternate three times: map only, backdrop only, map only
        const std::pair<int, int> expected[] = {{1, 0}, {0, 1}, {1, 0}};
        // Map and backdrop both start shown, so the first step goes from {1, 1} to {1, 0} and
        // later ones swap the two. Three steps end on map only, which the registry check and the
        // second window rely on.
        for (auto [map, backdrop] : expected) {
            window.Command(42947)->trigger();
            EXPECT_EQ(window.View()->Options().showMap, map);
            EXPECT_EQ(window.View()->Options().showBackdrop, backdrop);
            EXPECT_EQ(window.Command(42945)->isChecked(), map == 1);
        }
        window.Command(42939)->trigger();
        // Read while the window is still open, so the option is written when it is toggled and not
        // at closing.
        EXPECT_EQ(Registry::user().value(options, "ShowMargins"), QByteArray("0"));
        // show-all-IDs lasts until a map is loaded again (undo included)
        window.Command(42962)->trigger();
        EXPECT_TRUE(window.View()->ShowAllIds());
        window.Undo();
        EXPECT_FALSE(window.View()->ShowAllIds());
        EXPECT_EQ(Registry::user().value(options, "ShowBackdrop"), QByteArray("0"));
        window.showMaximized();
        window.close();
    }
    EditorWindow again(nowhere, false);
    // The options are back as soon as the window is constructed; the maximized state is checked
    // only after ShowWithPlacement().
    EXPECT_FALSE(again.Command(42939)->isChecked());
    EXPECT_EQ(again.View()->Options().showMap, 1);
    again.ShowWithPlacement();
    EXPECT_TRUE(again.isMaximized());
    for (int id : {59392, 42920, 42921, 59393})
        EXPECT_NE(again.Command(id), nullptr) << id;
    again.Command(57664)->trigger();
    EXPECT_EQ(messages.value(0), "LvEdit\nLvEdit Version 17.0.16");
}

TEST_F(UploadFixture, RestingPointerShowsTheObjectsIdTip)
{
    EditorServerLink nowhere("127.0.0.2", 1, "ABC", 500);
    EditorWindow window(nowhere, true);
    auto o = std::make_unique<CLvRect>();
    o->rect = {100, 100, 200, 150};
    window.Document().AddObject(std::move(o), nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EditView* view = window.View();
    view->UpdateScrollSizes();
    const QPoint at = view->MapToClient({101, 120});
    QTest::mouseMove(view->viewport(), at);
    ASSERT_NE(view->HoverObject(), nullptr);
    EXPECT_EQ(view->HoverObject()->mouseOverState, 1);
    EXPECT_EQ(view->HoverTip(), nullptr);
    // Polls in steps of 20 ms, so the test goes on as soon as the tip appears and a slow machine
    // still has about two seconds.
    for (int waited = 0; waited < 2000 && !view->HoverTip(); waited += 20)
        QTest::qWait(20);
    ASSERT_NE(view->HoverTip(), nullptr);
    EXPECT_EQ(view->HoverTip()->text(), "ID=1");
    EXPECT_EQ(view->HoverTip()->objectName(), "65535");
    EXPECT_EQ(view->HoverTip()->geometry().left(), at.x() + 2);
    // QRect::bottom() is top + height - 1, hence the + 1. The tip ends 2 pixels above the pointer
    // and starts 2 pixels to its right.
    EXPECT_EQ(view->HoverTip()->geometry().bottom() + 1, at.y() - 2);
    // black text on the pale tip colour, over the map
    const QRect tip = view->HoverTip()->geometry();
    const QImage shot = view->viewport()->grab().toImage();
    int pale = 0, dark = 0;
    for (int y = tip.top(); y <= tip.bottom(); ++y)
        for (int x = tip.left(); x <= tip.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            pale += c == QColor(255, 249, 157);
            dark += c.lightness() < 100;
        }
    // Only exact matches count as pale, so smoothed text edges count as neither; over half the
    // area must still be plain background.
    EXPECT_GT(pale, tip.width() * tip.height() / 2);
    EXPECT_GT(dark, 0) << "the ID's text";
    // a press takes the tip away; deleting the object forgets it
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(view->HoverTip(), nullptr);
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(view->HoverObject(), nullptr);
    // Waits past the tip delay, so a timer still pending for the deleted object would have fired
    // by now.
    QTest::qWait(EditView::kHoverTipMs + 100);
    EXPECT_EQ(view->HoverTip(), nullptr);
}

TEST_F(UploadFixture, SelectMenuTabKeysAndSpecificId)
{
    EditorServerLink nowhere("127.0.0.2", 1, "ABC", 500);
    EditorWindow window(nowhere, true);
    for (int i = 0; i < 3; ++i) {
        auto o = std::make_unique<CLvRect>();
        o->rect = {i * 100, 0, i * 100 + 50, 40};
        window.Document().AddObject(std::move(o), nullptr);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto ids = [&window] {
        std::vector<int> out;
        for (CLvObject* o : window.Controller().Selection())
            out.push_back(o->ID);
        return out;
    };
    window.Command(42934)->trigger();
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3}));
    window.Command(42935)->trigger();
    EXPECT_TRUE(ids().empty());
    // Starts from the last object so that both keys must wrap: Tab goes from 3 to 1, and Shift+Tab
    // from 1 back to 3.
    window.Controller().Select(window.Document().FindObject(3), true);
    window.View()->setFocus();
    QTest::keyClick(window.View(), Qt::Key_Tab);
    EXPECT_EQ(ids(), std::vector<int>{1});
    // Qt reports Shift+Tab as Key_Backtab, not as Key_Tab with a modifier.
    QTest::keyClick(window.View(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(ids(), std::vector<int>{3});

    QTimer::singleShot(0, [] {
        auto* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Select Specific ID");
        dialog->findChild<QSpinBox*>(QStringLiteral("41200"))->setValue(2);
        qobject_cast<QDialog*>(dialog)->accept();
    });
    window.Command(42968)->trigger();
    EXPECT_EQ(ids(), std::vector<int>{2});
    window.Command(42890)->trigger(); // push to background
    // Index 0 is the back of the drawing order; object 2 came from the middle of 1, 2, 3.
    EXPECT_EQ(window.Document().Objects().GetAt(0)->ID, 2);
    EXPECT_TRUE(window.Document().IsModified());
}

TEST_F(UploadFixture, BackdropIsPaintedBehindTheMapWhileShownAndOutlivesUndo)
{
    EditorServerLink nowhere("127.0.0.2", 1, "ABC", 500);
    EditorWindow window(nowhere, true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The option comes from the profile and may have been left off, so it is toggled only when
    // needed.
    if (!window.View()->Options().showBackdrop)
        window.Command(42944)->trigger();
    QImage backdrop(60, 40, QImage::Format_RGB888);
    backdrop.fill(QColor(200, 10, 10));
    window.Document().SetBackdrop(backdrop);
    auto rect = std::make_unique<CLvRect>();
    rect->rect = {100, 100, 150, 150};
    CLvObject* object = rect.get();
    window.Document().AddObject(std::move(rect), nullptr);
    window.Controller().Select(object, true);
    window.View()->UpdateScrollSizes();
    // Takes a new picture and converts the point again on each call. Map point 20,20 lies within
    // the 60 by 40 backdrop and clear of the rectangle, which starts at 100,100.
    auto pixel = [&] {
        const QImage shown = window.View()->viewport()->grab().toImage();
        return shown.pixelColor(window.View()->MapToClient({20, 20}));
    };
    EXPECT_EQ(pixel(), QColor(200, 10, 10));
    window.Command(42944)->trigger(); // View / Backdrop off
    EXPECT_NE(pixel(), QColor(200, 10, 10));
    window.Command(42944)->trigger();
    // Nudging the selected object gives Undo() a change to take back. The backdrop must survive
    // that, whereas DeleteContents() below drops it.
    ASSERT_TRUE(window.Controller().Nudge(1, 0));
    window.Undo();
    EXPECT_FALSE(window.Document().Backdrop().isNull());
    EXPECT_EQ(pixel(), QColor(200, 10, 10));
    window.Document().DeleteContents();
    EXPECT_TRUE(window.Document().Backdrop().isNull());
}
