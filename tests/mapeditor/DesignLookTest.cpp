/*
 * Renders maps through the editor and checks the pixels, files and command states that result.
 * Tests with a stored map serialize an EditDocument into the test server, open it in an
 * EditorWindow over a link and examine a grab of the viewport; others work on the window's own
 * document or print one with no window. AddEveryClass lays objects out in cells, and a cell with
 * more than one colour counts as drawn. Modal dialogs are driven by timers that must be set before
 * the command that opens them.
 */
#include <QBuffer>
#include <QCheckBox>
#include <QFontDatabase>
#include <QSpinBox>
#include <QImage>
#include <QProcess>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSet>
#include <QTimer>
#include <QToolBar>
#include <QTemporaryDir>
#include <QTest>

#include "DefaultColors.h"
#include "DefaultFonts.h"
#include "EditView.h"
#include "GridOptsDlg.h"
#include "Registry.h"
#include "PostScriptWriter.h"
#include "EditorWindow.h"
#include "LveditFixture.h"
#include "LvButton.h"
#include "LvCombo.h"
#include "LvEditCtrl.h"
#include "LvImage.h"
#include "LvLine.h"
#include "LvListCtrl.h"
#include "LvMap.h"
#include "LvRadioButton.h"
#include "LvTab.h"
#include "LvUnknown.h"
#include "LvXListCtrl.h"
#include "MapObjectFactory.h"
#include "MessageBox.h"

namespace {

constexpr ColorRef kBackground = MakeColorRef(0, 128, 128);

// A map laid out on this screen (so that opening it scales nothing), on a
// teal background.
void LayOutForThisScreen(EditDocument& doc)
{
    doc.Header().view.description = "Every class";
    doc.Header().appcode = "CLIN";
    const QSize screen = QGuiApplication::primaryScreen()->size();
    doc.Header().view.designWidth = screen.width();
    doc.Header().view.designHeight = screen.height();
    doc.Header().view.backgroundColor = kBackground;
}

// One object of every class the editor knows, each in a cell of its own
// (a grid of 150 x 60 cells); returns the objects' class names in order.
QByteArrayList AddEveryClass(EditDocument& doc)
{
    QByteArrayList names;
    int cell = 0;
    for (const QByteArray& name : MapObjectClassNames()) {
        // Skipped names are not appended to the result, so in a document that started out empty
        // names[i] is the class of object i. Later loops pair the two lists by index and depend on
        // it.
        if (name == "CLvObject" || name == "CLvUnknown" || name == "CLvImage")
            continue;
        std::unique_ptr<ArchiveObject> made = CreateMapObject(name);
        std::unique_ptr<CLvObject> object(static_cast<CLvObject*>(made.release()));
        // Four cells go to a row, with 10 units between neighbours: cell 5 gets left = 10 + 1 *
        // 160 = 170 and top = 10 + 1 * 70 = 80, so its rectangle is 170, 80, 320, 140.
        const int left = 10 + (cell % 4) * 160, top = 10 + (cell / 4) * 70;
        object->rect = {left, top, left + 150, top + 60};
        // The values set from here on give the drawing something to show: yellow on teal, a thick
        // line, a column title and a map name. The PostScript test looks for the last two as text.
        if (auto* rect = dynamic_cast<CLvRect*>(object.get()))
            rect->bgcolor = MakeColorRef(255, 255, 0);
        if (auto* line = dynamic_cast<CLvLine*>(object.get())) {
            line->rect = {left, top + 20, left + 150, top + 40};
            line->weight = 3;
        }
        if (auto* list = dynamic_cast<CLvListCtrl*>(object.get()))
            list->columns.append(CColumnHeaders2{"Name", 80});
        if (auto* map = dynamic_cast<CLvMap*>(object.get()))
            map->mapname = "Main";
        doc.AddObject(std::move(object), nullptr);
        names.append(name);
        ++cell;
    }
    return names;
}

// The distinct colours of the viewport's pixels inside the map rectangle.
QSet<QRgb> ColoursIn(const QImage& shot, EditView* view, const MapRect& rect)
{
    // Corners may be stored swapped, and the height is raised to at least 2 units so that a flat
    // line still gives rows to read. QRect counts both corner points as inside, hence the loops
    // stop before bottom() and right(): corners at 10 and 70 are read as 10 to 69.
    const MapRect n = rect.Normalized();
    const QRect area(view->MapToClient({n.left, n.top}), view->MapToClient({n.right, std::max(n.bottom, n.top + 2)}));
    QSet<QRgb> colours;
    // Alpha is masked off, so a colour looked up in the set needs the same mask. Pixels are read
    // without clipping, so the rectangle has to lie inside the shot.
    for (int y = area.top(); y < area.bottom(); ++y)
        for (int x = area.left(); x < area.right(); ++x)
            colours.insert(shot.pixel(x, y) & 0xFFFFFF);
    return colours;
}

} // namespace

TEST_F(Lvedit, EveryClassShowsItsDesignLookAndTabPagesCanBeReached)
{
    EditDocument doc;
    LayOutForThisScreen(doc);
    const QByteArrayList names = AddEveryClass(doc);
    // a two-page tab control with a rectangle on its second page
    auto tabbed = std::make_unique<CLvTab>();
    tabbed->rect = {10, 400, 400, 560};
    tabbed->pages = {"One", "Two"};
    // The pointer is taken before the move hands the object to the document. It stays usable
    // because doc lives to the end of the test, and it serves just for the ID; the window loads
    // its own copies from the serialized bytes.
    CLvObject* tab = tabbed.get();
    doc.AddObject(std::move(tabbed), nullptr);
    auto member = std::make_unique<CLvRect>();
    member->rect = {40, 450, 120, 500};
    member->bgcolor = MakeColorRef(255, 0, 0);
    member->SetTabPosition(tab->ID, 1);
    doc.AddObject(std::move(member), nullptr);
    // A failed ASSERT inside a helper leaves only that helper, so this macro is what ends the test
    // when the server does not start.
    ASSERT_NO_FATAL_FAILURE(StartServerWith(doc.Serialize(), {QStringLiteral("every")}));

    EditorServerLink link("127.0.0.2", relayPort, "ABC", 2000);
    EditorWindow window(link, true);
    ASSERT_TRUE(window.OpenMap("every"));
    window.resize(800, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EditView* view = window.View();
    const CLvObList& objects = window.Document().Objects();
    ASSERT_EQ(objects.GetCount(), names.size() + 2);

    QImage shot = view->viewport()->grab().toImage();
    const QRgb background = ToQColor(kBackground).rgb() & 0xFFFFFF;
    for (int i = 0; i < names.size(); ++i) {
        const QSet<QRgb> colours = ColoursIn(shot, view, objects.GetAt(i)->rect);
        SCOPED_TRACE(names[i].constData());
        // An object left undrawn fails both checks, one painted in another flat colour only the
        // first, so the messages tell the two apart.
        EXPECT_GT(colours.size(), 1) << "a uniform rectangle";
        EXPECT_FALSE(colours.size() == 1 && colours.contains(background)) << "nothing drawn";
    }

    // The rectangle on page two shows once its tab is clicked.
    CLvObject* onPageTwo = objects.GetAt(objects.GetCount() - 1);
    const QRgb red = qRgb(255, 0, 0) & 0xFFFFFF;
    EXPECT_FALSE(ColoursIn(shot, view, onPageTwo->rect).contains(red));
    EXPECT_FALSE(onPageTwo->GetPageVisible());
    // The click lands 50 units right of the tab control's left edge and 8 below its top, on the
    // header of page index 1. The member has to be hidden before it, or the red found afterwards
    // would prove nothing.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->MapToClient({60, 408}));
    EXPECT_EQ(window.Document().Pages().ShownPage(tab->ID), 1);
    shot = view->viewport()->grab().toImage();
    EXPECT_TRUE(ColoursIn(shot, view, onPageTwo->rect).contains(red));
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(view));

    // A rectangle drawn on the tab lands on the page shown.
    window.Command(42774)->trigger();
    const QPoint from = view->MapToClient({200, 450}), to = view->MapToClient({260, 500});
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    // The move is built by hand because QTest::mouseMove takes no button: the event itself is
    // caused by none, while the left one is reported as held, which makes it a drag.
    QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    ASSERT_EQ(objects.GetCount(), names.size() + 3);
    int id = -1, page = -1;
    objects.GetAt(objects.GetCount() - 1)->GetTabPosition(&id, &page);
    EXPECT_EQ(id, tab->ID);
    EXPECT_EQ(page, 1);
}

TEST_F(Lvedit, AnObjectOfAnUnknownClassComesBackFromASaveUnchanged)
{
    // A text area stored under a class name this program does not know.
    EditDocument doc;
    LayOutForThisScreen(doc);
    // The radio button comes first, so later changes to it alter bytes ahead of the text's record:
    // moving it leaves the length alone, a longer caption shifts what follows.
    auto first = std::make_unique<CLvRadioButton>();
    first->rect = {10, 10, 100, 100};
    first->caption = "Title";
    doc.AddObject(std::move(first), nullptr);
    auto text = std::make_unique<CLvText>();
    text->rect = {120, 10, 300, 60};
    text->text = "kept as it was";
    doc.AddObject(std::move(text), nullptr);
    QByteArray archive = doc.Serialize();
    const qsizetype at = archive.indexOf("CLvText");
    ASSERT_GT(at, 0);
    // Both names have 7 characters, so the bytes after the name keep their places. What is kept
    // for the comparison runs from there to the end of the archive, not just to the end of this
    // record.
    archive.replace(at, 7, "CLvTxxx");
    const QByteArray record = archive.mid(at + 7);
    ASSERT_NO_FATAL_FAILURE(StartServerWith(archive, {QStringLiteral("kept")}));

    EditorServerLink link("127.0.0.2", relayPort, "ABC", 2000);
    EditorWindow window(link, true);
    ASSERT_TRUE(window.OpenMap("kept"));
    ASSERT_EQ(window.Document().Objects().GetCount(), 2);
    auto* unknown = dynamic_cast<CLvUnknown*>(window.Document().Objects().GetAt(1));
    ASSERT_NE(unknown, nullptr);
    // the radio button moves: the map is saved again
    window.Document().Objects().GetAt(0)->Offset(5, 5);
    window.Document().SetModifiedFlag(true);
    answer = MessageBox::IdYes;
    ASSERT_TRUE(window.Save()) << messages.join('|').toStdString();
    const QByteArray stored = FetchFromServer("kept");
    const qsizetype storedAt = stored.indexOf("CLvTxxx");
    ASSERT_GT(storedAt, 0) << "the record's class is kept";
    EXPECT_EQ(stored.mid(storedAt + 7).toHex(), record.toHex());

    // A longer title moves the record: its block ends move with it, so the
    // class can still read it.
    dynamic_cast<CLvRadioButton*>(window.Document().Objects().GetAt(0))->caption = "A title that is longer";
    window.Document().SetModifiedFlag(true);
    ASSERT_TRUE(window.Save()) << messages.join('|').toStdString();
    QByteArray again = FetchFromServer("kept");
    const qsizetype againAt = again.indexOf("CLvTxxx");
    // The caption grows from 5 to 22 characters, so the name has to turn up later than in the
    // first save. At the same place nothing would have moved, and reading the record back would
    // prove less.
    ASSERT_GT(againAt, storedAt);
    again.replace(againAt, 7, "CLvText");
    EditDocument reread;
    ASSERT_TRUE(reread.Deserialize(again));
    auto* kept = dynamic_cast<CLvText*>(reread.Objects().GetAt(1));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->text, "kept as it was");
    EXPECT_EQ(kept->rect, (MapRect{120, 10, 300, 60}));
}

namespace {

// PNG keeps colours exactly, so the tests can look for the fill colour itself in a grab of the
// viewport.
QByteArray Png(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST_F(Lvedit, PicturesComeFromTheServerAndAPictureButtonTakesItsImagesSize)
{
    EditDocument doc;
    LayOutForThisScreen(doc);
    auto button = std::make_unique<CLvButton>();
    // The button starts at 80 x 30 while its picture is 120 x 40; after opening it is expected at
    // 20, 20, 140, 60, with the top left corner kept. The image object already has its picture's
    // size, 40 x 30, so nothing needs scaling.
    button->rect = {20, 20, 100, 50};
    button->look.bitmapbutton = 1;
    button->imageFiles[kStateUp] = "up.png";
    button->imageFiles[kStateDown] = "missing.png"; // never asked for
    doc.AddObject(std::move(button), nullptr);
    auto image = std::make_unique<CLvImage>();
    image->rect = {200, 20, 240, 50};
    image->imagename = "logo.png";
    doc.AddObject(std::move(image), nullptr);
    mapserver.Seed(QStringLiteral("images/up.png"), Png({120, 40}, Qt::red));
    mapserver.Seed(QStringLiteral("images/logo.png"), Png({40, 30}, Qt::blue));
    ASSERT_NO_FATAL_FAILURE(StartServerWith(doc.Serialize(), {QStringLiteral("pictures")}));

    EditorServerLink link("127.0.0.2", relayPort, "ABC", 2000);
    EditorWindow window(link, true);
    ASSERT_TRUE(window.OpenMap("pictures"));
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const CLvObList& objects = window.Document().Objects();
    EXPECT_EQ(objects.GetAt(0)->rect, (MapRect{20, 20, 140, 60}));
    EXPECT_EQ(dynamic_cast<CLvImage*>(objects.GetAt(1))->Picture().size(), QSize(40, 30));
    // The link runs through the relay, so a request for the picture of the down state would show
    // up in what was sent.
    EXPECT_FALSE(relay.TakeSent().contains("missing.png"));

    EditView* view = window.View();
    const QImage shot = view->viewport()->grab().toImage();
    // The button need only show red somewhere, but the image has to fill its rectangle with pure
    // blue: one stray pixel of frame or background makes the sets differ.
    EXPECT_TRUE(ColoursIn(shot, view, objects.GetAt(0)->rect).contains(qRgb(255, 0, 0) & 0xFFFFFF));
    EXPECT_EQ(ColoursIn(shot, view, objects.GetAt(1)->rect), QSet<QRgb>{qRgb(0, 0, 255) & 0xFFFFFF});
}

namespace {

// Runs a program with its arguments in the folder; false when it fails.
bool RunTool(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // A program that cannot be started or runs longer than 60 seconds already fails at the wait.
    // The exit status is checked before the code because the code means nothing after a crash.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

} // namespace

TEST(DesignLookPrint, EveryClassPrintsWhereTheScreenShowsItOnTheDevicesPage)
{
    EditDocument doc;
    LayOutForThisScreen(doc);
    const QByteArrayList names = AddEveryClass(doc);
    // A4 in points, 72 to the inch. Ghostscript runs at -r72 below, so one point becomes one pixel
    // and page positions serve directly as pixel positions.
    const QSize a4(595, 842);
    QTemporaryDir dir;
    {
        // The enclosing braces close the file, and so flush it, before Ghostscript reads it.
        QFile file(dir.filePath(QStringLiteral("map.ps")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(WriteMapPostScript(doc, "every", {}, a4));
    }
    ASSERT_TRUE(RunTool(QStringLiteral("gs"), {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r72",
                                          "-sOutputFile=page.png", "map.ps"},
                    dir.path()));
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    EXPECT_EQ(page.size(), a4);

    // Each object lies where the page mapping puts its rectangle, drawn.
    const MapPageMapping mapping = MapPageScaling(DocumentPrintGeometry(doc, {}), a4);
    const double sx = double(mapping.viewport.width()) / mapping.window.width();
    const double sy = double(mapping.viewport.height()) / mapping.window.height();
    for (int i = 0; i < names.size(); ++i) {
        const MapRect n = doc.Objects().GetAt(i)->rect.Normalized();
        // Map units become page pixels by subtracting the origin and scaling. With sx = 0.5 and an
        // origin of 10, left = 170 and right = 320 give 80 and 155 - 1 = 154. The 1 comes off
        // because QRect includes its corner points, and these loops, unlike those in ColoursIn,
        // run up to and including them.
        const QRect area(QPoint(int((n.left - mapping.origin.x()) * sx), int((n.top - mapping.origin.y()) * sy)),
                         QPoint(int((n.right - mapping.origin.x()) * sx) - 1, int((n.bottom - mapping.origin.y()) * sy) - 1));
        QSet<QRgb> colours;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                colours.insert(page.pixel(x, y) & 0xFFFFFF);
        EXPECT_GT(colours.size(), 1) << names[i].constData() << " at " << area.x() << "," << area.y();
    }

    // Going on to PDF and then to plain text shows that captions reach the page as text and not
    // merely as shapes.
    ASSERT_TRUE(RunTool(QStringLiteral("ps2pdf"), {"map.ps", "map.pdf"}, dir.path()));
    ASSERT_TRUE(RunTool(QStringLiteral("pdftotext"), {"map.pdf", "map.txt"}, dir.path()));
    QFile text(dir.filePath(QStringLiteral("map.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QByteArray words = text.readAll();
    for (const char* shown : {"Button", "Edit", "Combo", "Name", "Radio button", "List", "DatePicker", "Tab",
                              "Parent", "Grandchild1", "Map: Main"})
        EXPECT_TRUE(words.contains(shown)) << shown << " in " << words.constData();
}

TEST_F(UploadFixture, SaveAndTheLayoutCommandsAreGreyedUntilTheyCanDoSomething)
{
    EditorServerLink nowhere("127.0.0.2", 1, "ABC", 500);
    EditorWindow window(nowhere, true);
    ASSERT_TRUE(window.OpenMap(""));
    for (int left : {10, 100, 200}) {
        auto rect = std::make_unique<CLvRect>();
        rect->rect = {left, 10, left + 50, 60};
        window.Document().AddObject(std::move(rect), nullptr);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The rectangles went straight into the document, so the view's scroll range is brought up to
    // date by hand before MapToClient converts the clicks.
    window.View()->UpdateScrollSizes();
    QWidget* surface = window.View()->viewport();
    EXPECT_FALSE(window.Command(57603)->isEnabled()) << "an unmodified map";
    EXPECT_FALSE(window.Command(42891)->isEnabled());
    // Align needs two objects, Center one, Space three
    const struct
    {
        QPoint click;
        bool shift;
        bool center, align, space;
    } steps[] = {
        {{10, 30}, false, true, false, false}, // rectangles are hit at their edges
        {{100, 30}, true, true, true, false},
        {{200, 30}, true, true, true, true},
    };
    // The selection grows from step to step, so the order of the table matters: the first click
    // selects one rectangle, the next two add to it with Shift. The clicks fall on left edges,
    // such as x = 100 for the rectangle from 100 to 150.
    for (const auto& step : steps) {
        QTest::mouseClick(surface, Qt::LeftButton, step.shift ? Qt::ShiftModifier : Qt::NoModifier,
                          window.View()->MapToClient(step.click));
        EXPECT_EQ(window.Command(42906)->isEnabled(), step.center) << step.click.x();
        EXPECT_EQ(window.Command(42902)->isEnabled(), step.align) << step.click.x();
        EXPECT_EQ(window.Command(42908)->isEnabled(), step.space) << step.click.x();
    }
    window.Command(42902)->trigger();
    // Pending events run first, so that states refreshed from the event loop are current when they
    // are read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.Command(57603)->isEnabled()) << "a modified map";
    EXPECT_TRUE(window.Command(42891)->isEnabled());
}

TEST_F(UploadFixture, ThePrintDialogPrintsEveryClassAndThePreviewShowsIt)
{
    EditorServerLink nowhere("127.0.0.2", 1, "ABC", 500);
    EditorWindow window(nowhere, true);
    ASSERT_TRUE(window.OpenMap(""));
    LayOutForThisScreen(window.Document());
    AddEveryClass(window.Document());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Print to a file chosen in the print dialog.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("map.pdf"));
    // Triggering the print command blocks in the dialog's own event loop, so the timer is set
    // beforehand and fires inside it. An ASSERT in the lambda leaves just the lambda, not the
    // test.
    QTimer::singleShot(0, [pdf] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->printer()->setOutputFileName(pdf);
        // The path goes both to the printer and into the dialog's own field, so that it holds
        // whichever of them the dialog reads on accept.
        for (auto* edit : dialog->findChildren<QLineEdit*>())
            if (edit->objectName() == QLatin1String("filename"))
                edit->setText(pdf);
        dialog->accept();
    });
    window.Command(57607)->trigger();
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_TRUE(RunTool(QStringLiteral("pdftotext"), {"map.pdf", "map.txt"}, dir.path()));
    QFile text(dir.filePath(QStringLiteral("map.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QByteArray words = text.readAll();
    for (const char* shown : {"Button", "Combo", "DatePicker", "Parent", "Map: Main"})
        EXPECT_TRUE(words.contains(shown)) << shown << " in " << words.constData();

    // The preview draws the page.
    bool previewed = false;
    // The delay gives the preview time to lay out its page before pages are counted. The flag can
    // be captured by reference because trigger returns only once the dialog has closed; it shows
    // that the lambda got past its ASSERTs, which cannot stop the test themselves.
    QTimer::singleShot(200, [&previewed] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        auto* pages = preview->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->pageCount(), 1);
        previewed = true;
        preview->reject();
    });
    window.Command(57609)->trigger();
    EXPECT_TRUE(previewed);
}

TEST_F(UploadFixture, EveryToolbarButtonHasAnIconAndItsTextAsToolTip)
{
    EditorServerLink nowhere("127.0.0.2", 1, "ABC", 500);
    EditorWindow window(nowhere, true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const char* id : {"59392", "42920", "42921"}) {
        auto* bar = window.findChild<QToolBar*>(QString::fromLatin1(id));
        ASSERT_NE(bar, nullptr) << id;
        EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly) << id;
        for (QAction* action : bar->actions()) {
            if (action->isSeparator())
                continue;
            SCOPED_TRACE(action->objectName().toStdString());
            EXPECT_FALSE(action->icon().isNull());
            // An action's text marks its shortcut letter with an ampersand, which the tool tip
            // leaves out: "&Save" would become "Save". text() returns a copy, so remove changes
            // nothing in the action.
            EXPECT_EQ(action->toolTip(), action->text().remove(QLatin1Char('&')));
            // the icon shows something
            const QImage icon = action->icon().pixmap(24, 24).toImage();
            // Alpha stays in the values here, unlike in ColoursIn, so a one-colour shape on a
            // transparent ground still counts as two colours.
            QSet<QRgb> colours;
            for (int y = 0; y < icon.height(); ++y)
                for (int x = 0; x < icon.width(); ++x)
                    colours.insert(icon.pixel(x, y));
            EXPECT_GT(colours.size(), 1);
        }
    }
}

TEST_F(UploadFixture, GridAndGridOptionsShowTheGridAndCancelPutsItBack)
{
    const QByteArray options = "HKEY_CURRENT_USER\\Software\\TORV Map Editor\\LvEdit\\Options";
    // Settings left by an earlier run could show the grid or change its spacing, so they are
    // deleted before the window is created.
    Registry::user().deleteKey("HKEY_CURRENT_USER\\Software\\TORV Map Editor");
    EditorServerLink nowhere("127.0.0.2", 1, "ABC", 500);
    EditorWindow window(nowhere, true);
    ASSERT_TRUE(window.OpenMap(""));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EditView* view = window.View();
    const QRgb gridInk = qRgb(224, 224, 224);
    const auto gridShown = [view, gridInk] {
        const QImage shot = view->viewport()->grab().toImage();
        // With the default spacing of 25, x = 0 and x = 25 lie on neighbouring grid lines, and y =
        // 10 falls between crossings.
        return shot.pixel(0, 10) == gridInk && shot.pixel(25, 10) == gridInk;
    };
    EXPECT_FALSE(gridShown());
    window.Command(42878)->trigger();
    EXPECT_TRUE(window.Command(42878)->isChecked());
    EXPECT_TRUE(gridShown());
    EXPECT_EQ(Registry::user().value(options, "ShowGrid"), QByteArray("1"));

    // Preview shows a spacing at once; Cancel puts the one found back.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CGridOptsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Grid Options");
        // The preview box is switched on before the spacing changes, so the view takes the 10
        // while the dialog is still open. The snap distance stays greyed as long as its own box is
        // off, which is why the second round clicks that box first.
        dialog->findChild<QCheckBox*>(QStringLiteral("41100"))->click();
        dialog->findChild<QSpinBox*>(QStringLiteral("41025"))->setValue(10);
        EXPECT_EQ(view->Grid().markEvery, 10);
        EXPECT_FALSE(dialog->findChild<QSpinBox*>(QStringLiteral("41036"))->isEnabled());
        dialog->reject();
    });
    window.Command(42879)->trigger();
    EXPECT_EQ(view->Grid().markEvery, 25);
    EXPECT_TRUE(gridShown());

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CGridOptsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QCheckBox*>(QStringLiteral("41026"))->click();
        dialog->findChild<QSpinBox*>(QStringLiteral("41036"))->setValue(12);
        dialog->accept();
    });
    window.Command(42879)->trigger();
    EXPECT_EQ(view->Grid().snapToGrid, 1);
    EXPECT_EQ(Registry::user().value(options, "SnapToGridPixels"), QByteArray("12"));
    // the tests after this one start from the default grid
    view->SetGridOptions(GridOptions{});
}

TEST_F(UploadFixture, TabOrderModeNumbersTheObjectsAndClicksReorderThem)
{
    EditorServerLink nowhere("127.0.0.2", 1, "ABC", 500);
    EditorWindow window(nowhere, true);
    ASSERT_TRUE(window.OpenMap(""));
    QList<CLvObject*> buttons;
    for (int left : {10, 110, 210}) {
        auto button = std::make_unique<CLvButton>();
        button->rect = {left, 10, left + 80, 40};
        buttons.append(button.get());
        window.Document().AddObject(std::move(button), nullptr);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EditView* view = window.View();
    view->UpdateScrollSizes();
    QAction* tabOrder = window.Command(42887);
    ASSERT_NE(tabOrder, nullptr);
    // a click on the empty map brings the commands' states up to date
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->MapToClient({150, 200}));
    EXPECT_TRUE(tabOrder->isEnabled());
    tabOrder->trigger();
    EXPECT_TRUE(tabOrder->isChecked());
    const QImage shot = view->viewport()->grab().toImage();
    // The point lies 2 units inside the second button, whose corner is at 110, 10, where its
    // number label is drawn.
    EXPECT_EQ(shot.pixel(view->MapToClient({112, 12})) & 0xFFFFFF, qRgb(0, 0, 128) & 0xFFFFFF) << "a navy label";

    // the third, then the first: the third becomes number 1; the last
    // number given ends the mode
    for (QPoint label : {QPoint{215, 15}, QPoint{15, 15}, QPoint{115, 15}})
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->MapToClient(label));
    EXPECT_FALSE(tabOrder->isChecked());
    const CLvObList& objects = window.Document().Objects();
    // The clicks hit the third, the first and the second button, so the list becomes buttons 2, 0,
    // 1: the order of the objects is the tab order.
    EXPECT_EQ(objects.GetAt(0), buttons[2]);
    EXPECT_EQ(objects.GetAt(1), buttons[0]);
    EXPECT_EQ(objects.GetAt(2), buttons[1]);
    EXPECT_TRUE(window.Document().IsModified());
    EXPECT_TRUE(window.Command(42891)->isEnabled());
    window.Undo();
    // After Undo the object is recognised by its class and left edge, not by the saved pointer, so
    // the check holds even if Undo rebuilds the objects.
    EXPECT_STREQ(window.Document().Objects().GetAt(0)->GetClassName(), "CLvButton");
    EXPECT_EQ(window.Document().Objects().GetAt(0)->rect.left, 10);
}

TEST_F(Lvedit, ANewMapHasTheSystemFontANamedBackgroundAndItsObjectsThisScreensResolution)
{
    // The colour table is shared by the whole process, so it is filled only when no earlier test
    // has done so. The use of first() further down needs at least one entry.
    if (theDefaultColors.isEmpty()) {
        IniFile ini(workDir.filePath(QStringLiteral("colours.ini")));
        InitDefaultColorsAndFonts(ini);
    }
    ASSERT_NO_FATAL_FAILURE(StartServer(QStringLiteral("clinical/menu")));
    EditorServerLink link("127.0.0.2", relayPort, "ABC", 2000);
    EditorWindow window(link, true);
    ASSERT_TRUE(window.OpenMap("clinical/ward"));
    ASSERT_EQ(window.Document().Objects().GetCount(), 0) << "the server has no such map";
    const MapHeader& header = window.Document().Header();
    const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // The family name is cut to 31 characters for the comparison, so a longer one passes when the
    // header holds its beginning.
    EXPECT_EQ(QString::fromLatin1(header.mapFont.faceName), system.family().left(31));
    EXPECT_LT(header.mapFont.height, 0);
    EXPECT_EQ(header.view.backgroundColorIndex, 0);
    EXPECT_EQ(header.view.backgroundColor, theDefaultColors.first().GetColor());

    // a rectangle and a button drawn with their tools
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EditView* view = window.View();
    // These positions are viewport pixels, passed on without MapToClient. The rectangle is drawn
    // before the button, which makes the button object 1, as the last check expects.
    for (auto [tool, from, to] : {std::tuple{42774, QPoint(100, 100), QPoint(200, 160)},
                                  std::tuple{42777, QPoint(250, 100), QPoint(330, 130)}}) {
        ASSERT_NE(window.Command(tool), nullptr) << tool;
        window.Command(tool)->trigger();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    }
    ASSERT_EQ(window.Document().Objects().GetCount(), 2);
    window.Document().Header().view.description = "Ward";
    window.Document().Header().appcode = "CLIN";
    QStringList messages;
    // The responder writes into the local list, which hides the fixture's list of the same name.
    // It is removed before the ASSERT on the result, because a failed ASSERT leaves the test and
    // the responder would then refer to a list that is gone.
    MessageBox::setResponder([&messages](const MessageBox::Request& r) {
        messages << r.text;
        return int(MessageBox::IdYes);
    });
    const bool savedOk = window.Save();
    MessageBox::setResponder(nullptr);
    ASSERT_TRUE(savedOk) << messages.join('|').toStdString();
    EditDocument saved;
    // Reading the map back from the server shows that the resolution is in the saved bytes and not
    // just in the window's document.
    ASSERT_TRUE(saved.Deserialize(FetchFromServer("clinical/ward")));
    const QSize screen = window.screen()->size();
    ASSERT_EQ(saved.Objects().GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const CLvObject* made = saved.Objects().GetAt(i);
        EXPECT_EQ(QSize(made->origresX, made->origresY), screen) << made->GetClassName();
    }
    auto* button = dynamic_cast<const CLvButton*>(saved.Objects().GetAt(1));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->originalres[kStateUp], QPoint(screen.width(), screen.height()));
}
