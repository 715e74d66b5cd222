/*
 * Tests the editor as a whole: as a separate process in its XML batch mode, and as a window driven
 * by mouse events inside the test. The fixture seeds a map server, writes the INI that names it
 * and puts a recording relay between program and server. What was sent is read from the relay,
 * while results are fetched over a direct connection to the server, so they show what was really
 * stored. StartServer has to come first, because it sets the relay's port and writes the INI.
 */
#include <QTcpServer>
#include <QTest>

#include "EditView.h"
#include "EditorStartup.h"
#include "EditorWindow.h"
#include "LveditFixture.h"
#include "OpenRoad.h"

using namespace MapServerProtocol;

TEST_F(Lvedit, XmlBatchUploadsTheMapsXml)
{
    ASSERT_NO_FATAL_FAILURE(StartServer(QStringLiteral("MENU")));
    QByteArray errors;
    EXPECT_EQ(RunLvedit({"xml", "MENU"}, &errors), 0) << errors.constData();
    // The fetch repeats for up to two seconds, as the upload gets no reply and may still be in
    // progress when the program ends.
    const QByteArray xml = FetchFromServer("MENU.xml");
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" ?>\n\t<map version=\"10\" description=\"Menu\""))
        << xml.left(120).constData();
    EXPECT_TRUE(xml.contains("\t\t<Rectangle "));
    EXPECT_TRUE(xml.endsWith("\t</map>"));
    // the named colours are set up at start: an INI without them gets them
    IniFile ini(workDir.filePath(QStringLiteral("halvane.ini")));
    EXPECT_FALSE(ini.readString("Default Colors", "00000", "").isEmpty());
    // the map fetched and the XML uploaded are kept in the cache, after
    // their four-byte version
    const auto cached = [this](const char* path) {
        QFile file(workDir.filePath(QString::fromLatin1(path)));
        return file.open(QIODevice::ReadOnly) ? file.readAll().mid(4) : QByteArray();
    };
    EXPECT_EQ(cached("cache/maps/MENU"), FetchFromServer("MENU"));
    EXPECT_EQ(cached("cache/maps/MENU.xml"), xml);
}

TEST_F(Lvedit, XmlBatchOfAMissingMapFailsAndUploadsNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartServer(QStringLiteral("MENU")));
    QByteArray errors;
    EXPECT_NE(RunLvedit({"xml", "NOSUCH"}, &errors), 0);
    EXPECT_TRUE(errors.contains("NOSUCH")) << errors.constData();
    const QByteArray sent = relay.TakeSent();
    // Looks at the traffic itself, so an upload under any other name would show up too.
    EXPECT_FALSE(sent.contains("Put")) << sent.constData();
    // Takes the full two seconds of retries, since the item never appears.
    EXPECT_TRUE(FetchFromServer("NOSUCH.xml").isEmpty());
}

TEST_F(Lvedit, XmlBatchWithoutItsServerNamesTheServerAndPort)
{
    // a port that was free a moment ago
    QTcpServer probe;
    // Port 0 lets the system pick a free port. It must be read before close(), after which
    // serverPort() returns 0.
    ASSERT_TRUE(probe.listen(QHostAddress("127.0.0.2"), 0));
    const QByteArray port = QByteArray::number(probe.serverPort());
    probe.close();
    IniFile ini(workDir.filePath(QStringLiteral("halvane.ini")));
    ini.writeString("Maps", "EditorServer", "127.0.0.2");
    ini.writeString("Maps", "EditorPort", port);
    QByteArray errors;
    EXPECT_NE(RunLvedit({"xml", "MENU"}, &errors), 0);
    EXPECT_TRUE(errors.contains("Error connecting to map server.\n\nMap server 127.0.0.2, port " + port
                                + " (keys EditorServer and EditorPort of section [Maps] in halvane.ini"))
        << errors.constData();
}

TEST_F(Lvedit, DragUndoRedoSaveInTheView)
{
    ASSERT_NO_FATAL_FAILURE(StartServer(QStringLiteral("clinical/menu")));
    EditorServerLink link("127.0.0.2", relayPort, "ABC", 2000);
    EditorWindow window(link, true);
    ASSERT_TRUE(window.OpenMap("clinical/menu"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EditView* view = window.View();
    CLvObject* title = window.Document().FindObject(2);
    ASSERT_NE(title, nullptr);

    // select the text object by its frame, then drag it by its body
    QWidget* surface = view->viewport();
    // The points are in map coordinates, so the test doesn't depend on scrolling or scaling in the
    // view. 40,45 lies on the left edge of the text object.
    auto at = [view](int x, int y) { return view->MapToClient({x, y}); };
    QTest::mouseClick(surface, Qt::LeftButton, {}, at(40, 45));
    QTest::mousePress(surface, Qt::LeftButton, {}, at(100, 45));
    // Built by hand so that it reports the left button as held down during the move.
    QMouseEvent move(QEvent::MouseMove, at(130, 65), surface->mapToGlobal(at(130, 65)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, at(160, 85));
    // moved by (60, 40); the map is then renormalised, its frame at 10, 10
    // going to the origin
    const MapRect moved{90, 60, 250, 90};
    EXPECT_EQ(window.Document().FindObject(1)->rect, (MapRect{0, 0, 290, 190}));
    EXPECT_EQ(window.Document().FindObject(2)->rect, moved);
    EXPECT_TRUE(window.Document().IsModified());

    // One Undo takes back both the drag and the renormalising: the text returns to its old
    // coordinates.
    window.Undo();
    EXPECT_EQ(window.Document().FindObject(2)->rect, (MapRect{40, 30, 200, 60}));
    window.Redo();
    EXPECT_EQ(window.Document().FindObject(2)->rect, moved);

    relay.TakeSent();
    ASSERT_TRUE(window.Save()) << messages.join('|').toStdString();
    EXPECT_FALSE(window.Document().IsModified());

    // Opened into a new document over a new connection, so the rectangle comes from the server and
    // not from the window's memory.
    EditDocument again;
    EditorServerLink fresh("127.0.0.2", mapserver.port, "XYZ", 2000);
    QByteArray name;
    ASSERT_EQ(OpenMapFromServer(again, "clinical/menu", fresh, &name), OpenResult::Opened);
    EXPECT_EQ(again.FindObject(2)->rect, moved);
}

TEST_F(UploadFixture, LayoutMenuAlignsTheSelection)
{
    // Aligning needs no server, so the link points to a port where none is expected.
    EditorServerLink nowhere("127.0.0.2", 1, "ABC", 500);
    EditorWindow window(nowhere, true);
    for (MapRect r : {MapRect{0, 0, 100, 50}, MapRect{40, 100, 90, 140}}) {
        auto o = std::make_unique<CLvRect>();
        o->rect = r;
        window.Document().AddObject(std::move(o), nullptr);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // the second object, then the first (dominant) with Ctrl
    QWidget* surface = window.View()->viewport();
    // Order matters: the object clicked last is the dominant one and keeps its place. Object 2
    // moves its left edge from 40 to 0 and keeps its width of 50.
    QTest::mouseClick(surface, Qt::LeftButton, {}, window.View()->MapToClient({41, 120}));
    QTest::mouseClick(surface, Qt::LeftButton, Qt::ControlModifier, window.View()->MapToClient({1, 25}));
    QAction* align = nullptr;
    // The action is found by its menu text, so renaming the entry makes the ASSERT below fail.
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == "Align left")
            align = a;
    ASSERT_NE(align, nullptr);
    align->trigger();
    EXPECT_EQ(window.Document().FindObject(2)->rect, (MapRect{0, 100, 50, 140}));
    EXPECT_TRUE(window.Document().IsModified());
    window.Undo();
    EXPECT_EQ(window.Document().FindObject(2)->rect, (MapRect{40, 100, 90, 140}));
}

TEST(EditorStartup, OnlyAnEightHundredBySixHundredScreenPassesTheResolutionCheck)
{
    const struct
    {
        QSize screen;
        // One side over 800 or 600 is enough for a warning, as 800x768 and 1280x600 show; 640x480
        // gets none.
        bool warned;
    } cases[] = {{{800, 600}, false}, {{640, 480}, false}, {{1024, 768}, true}, {{800, 768}, true}, {{1280, 600}, true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsNotDesignScreen(c.screen), c.warned) << c.screen.width() << "x" << c.screen.height();
}
