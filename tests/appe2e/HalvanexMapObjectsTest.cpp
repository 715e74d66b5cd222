// halvanex against the demo host and the real map server with a map of
// windowed objects: what the user chooses is what the host receives, every
// object paints once, in the view's font, on its own tab page, over the
// map's background.
#include "HalvanexMapFixture.h"

#include <FontFaces.h>
#include <LvCombo.h>
#include <LvDatePicker.h>
#include <LvEditCtrl.h>
#include <LvListBox.h>
#include <LvListCtrl.h>
#include <LvTreeCtrl.h>
#include <LvXListCtrl.h>
#include <TreeWindow.h>
#include <LvObList.h>
#include <LvRadioButton.h>
#include <LvTab.h>
#include <MapArchive.h>
#include <MapComboBox.h>

#include <QAbstractItemView>
#include <QBuffer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QAbstractTextDocumentLayout>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QLineEdit>
#include <QTextEdit>
#include <cstring>

namespace {

constexpr ColorRef kBackground = MakeColorRef(200, 230, 255);

LogFont ViewFont()
{
    LogFont f;
    f.height = -26;
    f.weight = 700;
    std::strncpy(f.faceName, "Liberation Serif", sizeof f.faceName - 1);
    return f;
}

template <typename T>
T& Add(CLvObList& list, int id, MapRect rect)
{
    auto o = std::make_unique<T>();
    o->ID = id;
    o->rect = rect;
    T& ref = *o;
    list.AddTail(std::move(o));
    return ref;
}

CLvRadioButton& AddCheck(CLvObList& list, int id, MapRect rect, const QByteArray& caption, int radio)
{
    CLvRadioButton& box = Add<CLvRadioButton>(list, id, rect);
    box.caption = caption;
    box.radio = radio;
    return box;
}

// The map "clinical/objects": a button (42), a check box (62), a radio
// button (64), a tab control (60) with a check box on each of its two
// pages (65 on "Vitals", 66 on "Notes") and a ward combo box (70), laid out
// on this screen so that nothing is scaled.
QByteArray ObjectsMap()
{
    CLvObList list;
    Add<CLvButton>(list, 42, {10, 10, 210, 50}).caption = "WWW";
    AddCheck(list, 62, {10, 60, 300, 85}, "Seen", 0);
    AddCheck(list, 64, {10, 90, 300, 115}, "Left", 1).group = 1;
    Add<CLvTab>(list, 60, {10, 120, 300, 185}).pages = {"Vitals", "Notes"};
    AddCheck(list, 65, {20, 152, 150, 176}, "Pulse", 0).SetTabPosition(60, 0);
    AddCheck(list, 66, {160, 152, 290, 176}, "Diet", 0).SetTabPosition(60, 1);
    Add<CLvCombo>(list, 70, {10, 195, 210, 220}).items = {"Ward 4A", "Ward 4B", "ICU"};
    MapHeader header;
    header.mapRect = {0, 0, 0, 0};
    header.mapFont = ViewFont();
    header.view.backgroundColor = kBackground;
    return UnscaledMap(list, header);
}

// A map of the objects in the view's font at 13 pixels, laid out on this
// screen so that nothing is scaled.
QByteArray SmallFontMap(const CLvObList& list)
{
    MapHeader header;
    header.mapFont = ViewFont();
    header.mapFont.height = -13;
    return UnscaledMap(list, header);
}

// The map "clinical/lists": a list box (80), a list control (81), a date
// picker (82), a multi-line rich edit that shows the caret's place (83), a
// tree (84), an XList with a check-box column (85), a button (86).
QByteArray ListsMap()
{
    CLvObList list;
    Add<CLvListBox>(list, 80, {10, 10, 150, 90}).items = {"Alpha", "Beta", "Gamma"};
    Add<CLvListCtrl>(list, 81, {160, 10, 400, 90}).columns = {{"Bed", 60, 0, 1}, {"Patient", 150, 0, 1}};
    Add<CLvDatePicker>(list, 82, {10, 100, 150, 125});
    CLvEditCtrl& notes = Add<CLvEditCtrl>(list, 83, {160, 100, 300, 200});
    notes.richedit = 1;
    notes.multiline = 1;
    notes.trackloc = 1;
    Add<CLvTreeCtrl>(list, 84, {10, 220, 200, 330});
    CLvXListCtrl& round = Add<CLvXListCtrl>(list, 85, {210, 220, 400, 330});
    round.sendoption = 2;
    round.xcolumns = {{"Patient", 100, CNewXColumnHeaders::Label, 0, 0, {}},
                      {"", 40, CNewXColumnHeaders::Check, 0, 2, {}}};
    Add<CLvButton>(list, 86, {10, 340, 150, 370}).caption = "Save";
    return SmallFontMap(list);
}

CLvEditCtrl& AddMasked(CLvObList& list, int id, MapRect rect, const QByteArray& mask, int entertab)
{
    CLvEditCtrl& field = Add<CLvEditCtrl>(list, id, rect);
    field.masked = 1;
    field.inputmask = mask;
    field.entertab = entertab;
    return field;
}

// The map "clinical/masked": masked fields in tab order, a date (90,
// entertab), a phone number (91, no entertab) and a time (95, entertab),
// then the buttons "Save" (96) and "OK" (1).
QByteArray MaskedMap()
{
    CLvObList list;
    AddMasked(list, 90, {10, 10, 250, 35}, "##/##/####", 1);
    AddMasked(list, 91, {10, 45, 250, 70}, "(###) ###", 0);
    AddMasked(list, 95, {10, 80, 250, 105}, "##:##", 1);
    Add<CLvButton>(list, 96, {10, 115, 120, 145}).caption = "Save";
    Add<CLvButton>(list, 1, {130, 115, 240, 145}).caption = "OK";
    return SmallFontMap(list);
}

class HalvanexMapObjects : public HalvanexMap
{
protected:
    void SeedMore() override
    {
        mapserver.Seed(QStringLiteral("maps/clinical/objects"), ObjectsMap());
        mapserver.Seed(QStringLiteral("maps/clinical/lists"), ListsMap());
        mapserver.Seed(QStringLiteral("maps/clinical/masked"), MaskedMap());
    }

    // The host shows the map, then plays the further script lines; the
    // object's window shows. The host hears what the client sends while it
    // waits for a text (expect).
    void ShowMap(const QByteArray& more = {}, const QByteArray& name = "objects", int shown = 70)
    {
        kAck = "\rclinical/" + name + "\r";
        ASSERT_NO_FATAL_FAILURE(StartScript("send \"\\xdd\\e*\"\n"
                                            "send \"\\xeb\\xdcclinical/" + name + "\\xdc\\xeb\"\n"
                                            "expect \"\\rclinical/" + name + "\\r\"\n" +
                                            more + "pause 600000\n"));
        CTemporaryViews& views = app->mainWindow()->temporaryViews();
        ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() != nullptr; }, 20000));
        map = views.GetMapView();
        doc = views.GetMapDoc();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Window(shown) && Window(shown)->isVisible(); }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return host->recorded().contains(kAck); }, 10000));
        QWidget& frame = app->mainWindow()->frame();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }
    void ShowLists(const QByteArray& more = {}) { ShowMap(more, "lists", 86); }
    void ShowMasked(const QByteArray& more = {}) { ShowMap(more, "masked", 1); }
    // Gives the masked field the focus with the caret at caret.
    QLineEdit* FocusField(int id, int caret)
    {
        auto* field = qobject_cast<QLineEdit*>(Window(id));
        if (!field)
            return nullptr;
        field->setFocus(Qt::OtherFocusReason);
        if (!QTest::qWaitFor([&] { return field->hasFocus(); }, 2000))
            return nullptr;
        field->setCursorPosition(caret);
        return field;
    }
    QWidget* Window(int id) const
    {
        CLvObject* o = doc ? doc->FindObject(id) : nullptr;
        return o ? o->window.data() : nullptr;
    }
    // What the host received after the map's acknowledgement.
    QByteArray SentAfterAck() const
    {
        const QByteArray all = host->recorded();
        const qsizetype at = all.indexOf(kAck);
        return at < 0 ? QByteArray() : all.mid(at + kAck.size());
    }
    bool HostGets(const QByteArray& bytes)
    {
        return QTest::qWaitFor([&] { return SentAfterAck() == bytes; }, 5000);
    }

    QByteArray kAck;
    CLvEditView* map = nullptr;
    CLvEditDoc* doc = nullptr;
};

TEST_F(HalvanexMapObjects, TheHostReceivesWhatTheUserChose)
{
    // The host asks for the button's value (empty) and whether the check
    // box shows, before the user does anything.
    ASSERT_NO_FATAL_FAILURE(ShowMap("send \"\\xeb\\xe000151000420\\xe0\\xeb\"\n"
                                    "send \"\\xeb\\xe000151000622\\xe0\\xeb\"\n"
                                    "expect \"\\r1\\r\"\n"
                                    "expect \"0007000003Ward 4B\\r\"\n"
                                    "expect \"0007000003ICU\\r\"\n"
                                    "expect \"0006200100\"\n"
                                    "expect \"0006400100\"\n"
                                    "expect \"000600000300001\\r\"\n"));
    QByteArray expected = "\r1\r";
    ASSERT_TRUE(HostGets(expected)) << SentAfterAck().constData();

    // The combo's list, chosen with the mouse: the chosen item is reported.
    auto* combo = qobject_cast<MapComboBox*>(Window(70));
    ASSERT_NE(combo, nullptr);
    combo->setFocus(Qt::MouseFocusReason);
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
    QTest::qWait(QApplication::doubleClickInterval() + 100); // the list ignores a release right after opening
    const QPoint ward4b = list->visualRect(list->model()->index(1, 0)).center();
    QTest::mouseMove(list->viewport(), ward4b);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, ward4b);
    expected += "0007000003Ward 4B\r";
    ASSERT_TRUE(HostGets(expected)) << SentAfterAck().constData();

    // ... and with the keyboard.
    combo->setFocus(Qt::TabFocusReason);
    combo->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    expected += "0007000003ICU\r";
    ASSERT_TRUE(HostGets(expected)) << SentAfterAck().constData();
    EXPECT_EQ(combo->currentText(), QStringLiteral("ICU"));

    // A click far right of the check box's caption, inside its rectangle.
    QWidget* seen = Window(62);
    ASSERT_NE(seen, nullptr);
    QTest::mouseClick(seen, Qt::LeftButton, {}, QPoint(seen->width() - 4, seen->height() / 2));
    expected += "0006200100";
    ASSERT_TRUE(HostGets(expected)) << SentAfterAck().constData();
    QWidget* left = Window(64);
    QTest::mouseClick(left, Qt::LeftButton, {}, QPoint(left->width() - 4, left->height() / 2));
    expected += "0006400100";
    ASSERT_TRUE(HostGets(expected)) << SentAfterAck().constData();

    // The user's page change: the page index goes to the host.
    auto* tab = dynamic_cast<CLvTab*>(doc->FindObject(60));
    ASSERT_TRUE(tab && tab->TabBar());
    QTest::mouseClick(tab->TabBar(), Qt::LeftButton, {}, tab->TabBar()->tabRect(1).center());
    expected += "000600000300001\r";
    ASSERT_TRUE(HostGets(expected)) << SentAfterAck().constData();
}

TEST_F(HalvanexMapObjects, ObjectsShowOnceInTheViewFontOnTheirPage)
{
    ASSERT_NO_FATAL_FAILURE(ShowMap());
    QWidget* pulse = Window(65);
    QWidget* diet = Window(66);
    ASSERT_TRUE(pulse && diet);
    // The first page is the current one from the start.
    EXPECT_TRUE(pulse->isVisible());
    EXPECT_FALSE(diet->isVisible());
    EXPECT_TRUE(doc->FindObject(65)->GetPageVisible());
    EXPECT_FALSE(doc->FindObject(66)->GetPageVisible());

    // Outside the objects' rectangles the canvas shows the background only:
    // no copy of a window anywhere else, neither in a fresh rendering nor
    // in what the window shows on the screen.
    QWidget* canvas = map->canvas();
    QTest::qWait(200);
    QWidget& frame = app->mainWindow()->frame();
    const QImage screen = frame.screen()->grabWindow(frame.winId()).toImage();
    const QRect onScreen(canvas->mapTo(&frame, QPoint(0, 0)), canvas->size());
    QRegion objects;
    for (const auto& o : doc->GetObjects())
        objects += o->rect.ToQRect().normalized().adjusted(-1, -1, 1, 1);
    const QRgb background = ToQColor(kBackground).rgb();
    for (const QImage& shown : {canvas->grab().toImage(), screen.copy(onScreen)}) {
        ASSERT_EQ(shown.size(), canvas->size());
        int stray = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (!objects.contains(QPoint(x, y)) && shown.pixel(x, y) != background)
                    ++stray;
        EXPECT_EQ(stray, 0);
    }

    // Around the map, the view shows the map's background too.
    ASSERT_LT(canvas->width(), map->width());
    ASSERT_LT(canvas->height(), map->height());
    const QImage view = map->grab().toImage();
    EXPECT_EQ(view.pixel(2, view.height() - 3), background);
    EXPECT_EQ(view.pixel(view.width() - 3, view.height() - 3), background);

    // The button's caption is written in the view's font: its ink is as
    // wide as the view font makes the caption.
    const QFont viewFont = FontFromLogFont(ViewFont());
    QWidget* button = Window(42);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->font().pixelSize(), viewFont.pixelSize());
    const QImage face = button->grab().toImage();
    int first = face.width();
    int last = -1;
    for (int y = 4; y < face.height() - 4; ++y)
        for (int x = 4; x < face.width() - 4; ++x)
            if (qGray(face.pixel(x, y)) < 80) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    const int inkWidth = last - first + 1;
    EXPECT_GE(inkWidth, QFontMetrics(viewFont).horizontalAdvance(QStringLiteral("WWW")) * 3 / 4) << inkWidth;

    // Choosing the other page shows its objects and hides the first page's.
    auto* tab = dynamic_cast<CLvTab*>(doc->FindObject(60));
    ASSERT_TRUE(tab && tab->TabBar());
    QTest::mouseClick(tab->TabBar(), Qt::LeftButton, {}, tab->TabBar()->tabRect(1).center());
    EXPECT_FALSE(pulse->isVisible());
    EXPECT_TRUE(diet->isVisible());
}

// The host fills the lists, the tree and the XList.
const QByteArray kFillLists = "send \"\\xeb\\xe00000100081" "01\\nAnn\\n02\\nBob\\n\\xe0\\xeb\"\n"
                              "send \"\\xeb\\xe00000100084" "A\\n\\nFruits\\nB\\nA\\nApple\\n\\xe0\\xeb\"\n"
                              "send \"\\xeb\\xe00000100085" "k1\\nAnn\\n1\\n\\xe0\\xeb\"\n";

TEST_F(HalvanexMapObjects, EnterInAListReportsOrClicksTheDefaultButton)
{
    // Once the lists reported, the host makes the button the default.
    ASSERT_NO_FATAL_FAILURE(ShowLists(kFillLists + "expect \"0008000007Beta\\r\"\n"
                                                   "expect \"000810000302\\r\"\n"
                                                   "expect \"000810000302\\r000810000702\\r\"\n"
                                                   "send \"\\xeb\\xe00001200086\\xe0\\xeb\"\n"
                                                   "expect \"0008600001\"\n"
                                                   "expect \"0008600001\"\n"));
    auto* box = dynamic_cast<CLvListBox*>(doc->FindObject(80));
    auto* beds = dynamic_cast<CLvListCtrl*>(doc->FindObject(81));
    ASSERT_TRUE(box && box->ListBox() && beds && beds->ListWindow());
    ASSERT_TRUE(QTest::qWaitFor([&] { return beds->ListWindow()->rowCount() == 2; }, 10000));

    // Without a default button the list box reports the choice (7) ...
    CListWindow* items = box->ListBox();
    QTest::mouseClick(items, Qt::LeftButton, {}, items->cellRect(1, 0).center());
    QTest::keyClick(items, Qt::Key_Return);
    QByteArray expected = "0008000003Beta\r0008000007Beta\r";
    ASSERT_TRUE(HostGets(expected)) << SentAfterAck().constData();
    // ... and the list control its selection and choice.
    CListWindow* rows = beds->ListWindow();
    QTest::mouseClick(rows, Qt::LeftButton, {}, rows->cellRect(1, 1).center());
    expected += "000810000302\r";
    ASSERT_TRUE(HostGets(expected)) << SentAfterAck().constData();
    QTest::keyClick(rows, Qt::Key_Return);
    expected += "000810000302\r000810000702\r";
    ASSERT_TRUE(HostGets(expected)) << SentAfterAck().constData();

    // With the default button, Enter in a list clicks it.
    auto* save = static_cast<CLvButton*>(doc->FindObject(86));
    ASSERT_TRUE(QTest::qWaitFor([&] { return save->Control()->look().defaultbutton == 1; }, 5000));
    QTest::keyClick(items, Qt::Key_Return);
    expected += "0008600001";
    ASSERT_TRUE(HostGets(expected)) << SentAfterAck().constData();
    QTest::keyClick(rows, Qt::Key_Return);
    expected += "0008600001";
    ASSERT_TRUE(HostGets(expected)) << SentAfterAck().constData();
}

TEST_F(HalvanexMapObjects, FieldsTreeAndXListShowTheirParts)
{
    ASSERT_NO_FATAL_FAILURE(ShowLists(kFillLists));

    // The rich edit shows the caret's line and column below it and breaks
    // long lines between words.
    auto* notes = qobject_cast<QTextEdit*>(Window(83));
    ASSERT_NE(notes, nullptr);
    auto* caret = map->canvas()->findChild<QWidget*>(QStringLiteral("83-caret"));
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->isVisible());
    notes->setPlainText(QStringLiteral("respiration normal temperature elevated pulse regular"));
    notes->document()->adjustSize();
    const QTextBlock block = notes->document()->firstBlock();
    const QString text = block.text();
    ASSERT_GT(block.layout()->lineCount(), 1);
    for (int i = 1; i < block.layout()->lineCount(); ++i) {
        const int start = block.layout()->lineAt(i).textStart();
        EXPECT_EQ(text.at(start - 1), QLatin1Char(' ')) << text.mid(start).toStdString();
    }

    // Tab in the date picker moves to the next field.
    QWidget* picker = Window(82);
    picker->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker->hasFocus(); }, 2000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(picker->hasFocus());
    EXPECT_FALSE(picker->isAncestorOf(QApplication::focusWidget()));

    // The child's row of the tree shows the line that joins it to its parent.
    auto* tree = dynamic_cast<CLvTreeCtrl*>(doc->FindObject(84));
    ASSERT_TRUE(tree);
    auto* window = qobject_cast<CTreeWindow*>(tree->window.data());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->rowCount() == 2; }, 10000));
    const QRect child = window->cellRect(1, 0);
    const int indent = window->style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, window);
    const QImage treeImage = window->grab().toImage();
    const QRgb line = window->palette().color(QPalette::Dark).rgb();
    int linePixels = 0;
    for (int x = child.left() + indent; x < child.left() + 2 * indent; ++x)
        linePixels += treeImage.pixel(x, child.center().y()) == line;
    EXPECT_GT(linePixels, 2);

    // The XList's check-box column shows a check box in its header.
    auto* round = dynamic_cast<CLvXListCtrl*>(doc->FindObject(85));
    ASSERT_TRUE(round && round->ListWindow());
    CListWindow* xlist = round->ListWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return xlist->rowCount() == 1; }, 10000));
    const QRect firstRow = xlist->cellRect(0, 1);
    const QImage header = xlist->grab(QRect(firstRow.left(), 0, firstRow.width(), firstRow.top())).toImage();
    // The title is empty: what stands out from the section's face is the box.
    const int face = qGray(header.pixel(header.width() - 8, header.height() / 2));
    int marked = 0;
    for (int y = 2; y < header.height() - 2; ++y)
        for (int x = 2; x < header.width() / 2; ++x)
            marked += std::abs(qGray(header.pixel(x, y)) - face) > 40;
    EXPECT_GT(marked, 20);
}

TEST_F(HalvanexMapObjects, TabWalksTheInputPositionsOfAMaskBeforeLeavingTheField)
{
    ASSERT_NO_FATAL_FAILURE(ShowMasked());
    struct Walk
    {
        int field;
        QList<int> carets; // after each Tab that stays in the field
        int next;
    };
    const Walk walks[] = {
        {90, {1, 3, 4, 6, 7, 8, 9}, 91}, // "##/##/####", entertab
        {91, {1, 2, 3, 6, 7, 8}, 95},    // "(###) ###": a literal first, two between
        {95, {1, 3, 4}, 96},             // "##:##", then a button
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.field);
        QLineEdit* field = FocusField(walk.field, 0);
        ASSERT_NE(field, nullptr);
        const QString empty = field->text();
        bool stayed = true;
        for (int caret : walk.carets) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            stayed = field->hasFocus();
            if (!stayed) {
                ADD_FAILURE() << "the focus left before the caret reached " << caret;
                break;
            }
            EXPECT_EQ(field->cursorPosition(), caret);
        }
        if (!stayed)
            continue;
        EXPECT_EQ(field->text(), empty);
        // No input position is left: Tab moves to the next tab stop.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Window(walk.next));
    }
}

TEST_F(HalvanexMapObjects, EnterInAMaskedFieldMovesInTheMaskThenByEntertab)
{
    // The host reads the clicks the last three rows send.
    ASSERT_NO_FATAL_FAILURE(ShowMasked("expect \"0000100001\"\n"
                                       "expect \"0000100001\"\n"
                                       "expect \"0009600001\"\n"));
    struct Press
    {
        int field;
        int caret;
        int caretAfter; // -1: not checked
        int focusAfter;
        QByteArray sent; // what the host then receives
    };
    // The rows that send nothing come first: what a later row receives
    // shows that they sent nothing either.
    const Press presses[] = {
        // A position remains: Enter moves the caret and goes no further,
        // with entertab and without.
        {90, 0, 1, 90, ""},
        {91, 3, 6, 91, ""},
        {95, 1, 3, 95, ""},
        // Last position, no entertab: the focus stays and Enter goes on to
        // the dialog, which clicks object 1.
        {91, 8, -1, 91, "0000100001"},
        // Last position with entertab: the focus moves on first; from a
        // field, Enter clicks object 1, onto a button, it clicks that one.
        {90, 9, -1, 91, "0000100001"},
        {95, 4, -1, 96, "0009600001"},
    };
    QByteArray expected;
    for (const Press& press : presses) {
        SCOPED_TRACE(testing::Message() << press.field << " at " << press.caret);
        QLineEdit* field = FocusField(press.field, press.caret);
        ASSERT_NE(field, nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        expected += press.sent;
        if (!HostGets(expected)) {
            ADD_FAILURE() << "the host received " << SentAfterAck().constData();
            expected = SentAfterAck();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Window(press.focusAfter); }, 2000));
        if (press.caretAfter >= 0)
            EXPECT_EQ(field->cursorPosition(), press.caretAfter);
    }
}

} // namespace
