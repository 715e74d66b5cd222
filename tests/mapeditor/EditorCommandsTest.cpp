/*
 * Triggers commands of a whole editor window by number and checks their effect on the document, on
 * stored options and on pixels of the view. The windows start with an empty map, and objects are
 * added straight to the document. Commands that open a modal dialog block until it closes, so the
 * code that answers the dialog is queued with a zero timer before the command is triggered. Some
 * tests change state outside the window, such as registry values or the current folder, and put it
 * back or clear it at their end.
 */
#include <QFileDialog>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "EditView.h"
#include "EditorWindow.h"
#include "LvImage.h"
#include "LvRect.h"
#include "Registry.h"
#include "SaneTestBackend.h"
#include "SearchPath.h"
#include "SpaceDlg.h"
#include "UploadFixture.h"

TEST_F(UploadFixture, CenterAndSpaceOptionsDecideWhatTheCommandsDoAndNeed)
{
    // The options are kept in the registry. They are deleted at the start and again at the end, so
    // this test neither inherits choices from an earlier run nor leaves its own behind.
    Registry::user().deleteKey("HKEY_CURRENT_USER\\Software\\TORV Map Editor");
    EditorServerLink nowhere("127.0.0.2", 1, "ABC", 500);
    EditorWindow window(nowhere, true);
    ASSERT_TRUE(window.OpenMap(""));
    QList<CLvObject*> rects;
    for (MapRect r : {MapRect{0, 0, 100, 100}, MapRect{200, 10, 220, 30}, MapRect{300, 10, 340, 30}}) {
        auto rect = std::make_unique<CLvRect>();
        rect->rect = r;
        // The document owns the rectangles; these pointers are kept to read their places after the
        // commands.
        rects.append(rect.get());
        window.Document().AddObject(std::move(rect), nullptr);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.View()->UpdateScrollSizes();
    QWidget* surface = window.View()->viewport();
    // the large square first (dominant last: the small one)
    QTest::mouseClick(surface, Qt::LeftButton, {}, window.View()->MapToClient({0, 50}));
    // Both clicks hit a left edge. Shift adds the small rectangle to the selection, and as the
    // last one clicked it becomes the dominant object.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::ShiftModifier, window.View()->MapToClient({200, 20}));

    // Center in dominant object: the square's centre meets the small one's
    window.Command(42933)->trigger();
    EXPECT_EQ(Registry::user().value("HKEY_CURRENT_USER\\Software\\TORV Map Editor\\LvEdit\\Options", "CenterOption"),
              QByteArray("2"));
    // The enabled state of the commands is brought up to date through the event loop, so it has to
    // run before the state is checked.
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.Command(42906)->isEnabled());
    window.Command(42906)->trigger();
    // (the map is renormalised afterwards: only relative places count)
    EXPECT_EQ(rects[0]->rect.left + 50, rects[1]->rect.left + 10);
    EXPECT_EQ(rects[2]->rect.left - rects[1]->rect.left, 100) << "the dominant object stays";

    // Space with a gap of 7 works on two objects
    EXPECT_FALSE(window.Command(42908)->isEnabled()) << "evenly needs three";
    // The timer fires inside the dialog's own event loop. Started after the trigger it would come
    // too late, since the trigger does not return until the dialog is closed.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CSpaceDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Spacing Options");
        auto* gap = dialog->findChild<QSpinBox*>(QStringLiteral("space-gap"));
        EXPECT_FALSE(gap->isEnabled());
        dialog->findChild<QRadioButton*>(QStringLiteral("space-with"))->click();
        EXPECT_TRUE(gap->isEnabled());
        gap->setValue(7);
        dialog->accept();
    });
    window.Command(42954)->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.Command(42908)->isEnabled());
    window.Command(42908)->trigger();
    // The test does not fix which of the two ends up on the left, so they are sorted by left edge
    // before the gap of 7 is measured.
    const MapRect a = rects[0]->rect.Normalized(), b = rects[1]->rect.Normalized();
    const MapRect& first = a.left < b.left ? a : b;
    const MapRect& second = a.left < b.left ? b : a;
    EXPECT_EQ(second.left, first.right + 7);
    Registry::user().deleteKey("HKEY_CURRENT_USER\\Software\\TORV Map Editor");
}

TEST_F(UploadFixture, ABackdropIsImportedFromAFileOrAScanner)
{
    ASSERT_TRUE(useSaneTestBackend());
    EditorServerLink nowhere("127.0.0.2", 1, "ABC", 500);
    EditorWindow window(nowhere, true);
    ASSERT_TRUE(window.OpenMap(""));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("ward.png"));
    QImage drawn(120, 80, QImage::Format_RGB32);
    drawn.fill(Qt::green);
    ASSERT_TRUE(drawn.save(picture));
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    {
        // The file object lives in its own block, so the bytes are flushed and the file closed
        // before the editor reads it.
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    const auto chooseInNextDialog = [](const QString& path) {
        // The path is captured by value, because the caller's string may be gone when the timer
        // fires.
        QTimer::singleShot(0, [path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(path);
            // QFileDialog declares accept as protected, so it is called by name through the
            // meta-object system.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    };
    chooseInNextDialog(picture);
    window.Command(42943)->trigger();
    EXPECT_EQ(window.Document().Backdrop().size(), QSize(120, 80));
    EXPECT_TRUE(window.Document().IsBackdropChanged());
    EXPECT_EQ(window.Document().Header().backdropPresent, 1);
    EXPECT_TRUE(window.Document().IsModified());
    EXPECT_TRUE(window.Command(42891)->isEnabled()) << "an undo step";

    chooseInNextDialog(broken);
    // A picture is already in place at this point, so the check below shows that a failed import
    // removes the old backdrop as well.
    window.Command(42943)->trigger();
    EXPECT_EQ(messages.value(0), "Error loading " + QDir::toNativeSeparators(broken));
    EXPECT_TRUE(window.Document().Backdrop().isNull()) << "the map is left without backdrop";

    // One page of SANE's test scanner.
    window.Command(42942)->trigger();
    EXPECT_FALSE(window.Document().Backdrop().isNull());
    EXPECT_EQ(window.Document().Header().backdropPresent, 1);
}

// The table covers upper and lower case in drive paths, which is ignored, and backslashes, which
// become slashes in the result. It also covers whole folder names: /srv/pics must not match
// /srv/pictures merely because the first letters agree.
TEST(SearchPath, ChosenFilesAreNamedRelativeToTheSearchPath)
{
    const struct
    {
        QByteArray searchPath, path, name;
        bool relative;
    } cases[] = {
        {"C:\\Pics;D:\\Img;", "c:\\pics\\a\\b.bmp", "a/b.bmp", true},
        {"C:\\Pics;D:\\Img;", "D:\\IMG\\logo.bmp", "logo.bmp", true},
        {"C:\\Pics", "c:\\pics\\a\\b.bmp", "c:\\pics\\a\\b.bmp", false}, // no ";": no entry
        {"/srv/pics;", "/srv/pictures/x.png", "/srv/pictures/x.png", false},
        {"/srv/pics;", "/srv/pics/ward/x.png", "ward/x.png", true},
    };
    for (const auto& c : cases) {
        // The function changes its argument in place, so it gets a copy. When it returns false the
        // path must be unchanged.
        QByteArray path = c.path;
        EXPECT_EQ(MakeSearchPathRelative(path, c.searchPath), c.relative) << c.path.constData();
        EXPECT_EQ(path, c.name) << c.path.constData();
    }
}

TEST_F(UploadFixture, AnImageFromTheSearchPathShowsInTheEditor)
{
    QTemporaryDir dir;
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        QFile ini(QStringLiteral("halvane.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Multi Media]\nSearch Path=media\\;\n");
    }
    QDir().mkpath(QStringLiteral("media/ward"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    ASSERT_TRUE(picture.save(QStringLiteral("media/ward/logo.png")));
    {
        // The block ends the window's life before the current folder is switched back.
        EditorServerLink nowhere("127.0.0.2", 1, "ABC", 500);
        EditorWindow window(nowhere, true);
        ASSERT_TRUE(window.OpenMap(""));
        auto image = std::make_unique<CLvImage>();
        image->rect = {10, 10, 50, 40};
        image->imagename = "ward/logo.png";
        image->resolutuionopt = 1; // from the search path
        CLvImage* shown = image.get();
        window.Document().AddObject(std::move(image), nullptr);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // a nudge and its undo: the map is loaded again and its pictures fetched
        window.Command(42934)->trigger();
        QTest::keyClick(window.View(), Qt::Key_Right);
        window.Undo();
        ASSERT_EQ(window.Document().Objects().GetCount(), 1);
        // Undo loads the map anew, so the earlier pointer is not used again and the image is
        // fetched from the list.
        shown = dynamic_cast<CLvImage*>(window.Document().Objects().GetAt(0));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Picture().size(), QSize(40, 30));
        // a name that climbs out of its folder is never read
        QByteArray data;
        // The ini file does exist one level above media, so false here means the name was refused
        // and not that the file was missing.
        EXPECT_FALSE(ReadFromSearchPath("../halvane.ini", "media;", &data));
    }
    QDir::setCurrent(saved);
}

TEST_F(UploadFixture, ARectangleUnderTheMouseShowsItsBorderInTheMouseOverColour)
{
    EditorServerLink nowhere("127.0.0.2", 1, "ABC", 500);
    EditorWindow window(nowhere, true);
    ASSERT_TRUE(window.OpenMap(""));
    auto rect = std::make_unique<CLvRect>();
    rect->rect = {10, 10, 110, 60};
    rect->bgcolor = MakeColorRef(255, 255, 255);
    rect->color = MakeColorRef(0, 0, 0);
    rect->mouseOverColor = MakeColorRef(0, 0, 255);
    window.Document().AddObject(std::move(rect), nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EditView* view = window.View();
    view->UpdateScrollSizes();
    // The sample point is the middle of the top edge. The mask drops the alpha byte, so plain
    // colour values can be compared.
    const auto border = [view] { return view->viewport()->grab().toImage().pixel(view->MapToClient({60, 10})) & 0xFFFFFF; };
    EXPECT_EQ(border(), qRgb(0, 0, 0) & 0xFFFFFF);
    const QPoint edge = view->MapToClient({10, 30});
    // The event goes straight to the viewport, without moving the real pointer. It hits the left
    // edge while the sample is taken on the top edge, so the whole border must have changed
    // colour.
    QMouseEvent move(QEvent::MouseMove, edge, view->viewport()->mapToGlobal(edge), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    EXPECT_EQ(border(), qRgb(0, 0, 255) & 0xFFFFFF);
}
