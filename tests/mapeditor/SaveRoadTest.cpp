/*
 * Takes maps through opening, editing and saving against a real map server and, for failures,
 * against a scripted peer. A relay between the editor and the real server records the bytes sent,
 * so tests can check both the requests and what a fresh link fetches afterwards. A save sends the
 * map first and then its description, followed by the PostScript or backdrop where one is due. The
 * document's modified flag shows the outcome: it is cleared only after a complete save, and a
 * failed open leaves the old map in place.
 */
#include "UploadFixture.h"

#include "EditDocument.h"
#include "HandleGeometry.h"
#include "HandleTracker.h"
#include "GridSnap.h"
#include "LvRect.h"
#include "LvText.h"
#include "MapServerProtocol.h"
#include "OpenRoad.h"
#include "SaveRoad.h"

#include <QImage>
#include <QThread>

using namespace MapServerProtocol;

namespace {

// The map that StartServer seeds and that most tests open or save.
const QByteArray kName = "clinical/menu";

// A small map that can be saved: two objects, a description and a code.
void FillMap(EditDocument& doc)
{
    // Objects get IDs in the order they are added, so the title is found later as object 2.
    auto frame = std::make_unique<CLvRect>();
    frame->rect = {10, 10, 300, 200};
    doc.AddObject(std::move(frame), nullptr);
    auto title = std::make_unique<CLvText>();
    title->rect = {40, 30, 200, 60};
    doc.AddObject(std::move(title), nullptr);
    doc.Header().view.description = "Clinical menu";
    doc.Header().appcode = "CLIN";
    doc.Header().view.palette = {0x00010203u, 0x00FFFFFFu, 0x00000000u};
}

// Connects the fixture's link to the server by way of the relay; a test that uses a scripted peer
// links to that instead.
class SaveRoad : public UploadFixture
{
protected:
    RunningMapServer mapserver;
    RecordingRelay relay;

    // The order matters: files are seeded, then imported, and only then is the server started and
    // the relay pointed at its port. Without seed a different map is stored, so the import still
    // has something to read. The asserts leave only this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void StartServer(bool seed)
    {
        if (seed) {
            EditDocument doc;
            FillMap(doc);
            mapserver.Seed(QStringLiteral("maps/clinical/menu"), doc.Serialize());
        } else {
            mapserver.Seed(QStringLiteral("maps/clinical/other"), "x");
        }
        const QByteArray imported = mapserver.Import();
        ASSERT_TRUE(imported.startsWith("imported ")) << imported.constData();
        ASSERT_TRUE(mapserver.Start());
        Link(relay.Start(mapserver.port));
    }
};

} // namespace

TEST_F(SaveRoad, MoveUndoRedoSaveAndFetchAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartServer(true));
    EditDocument doc;
    UndoStack undo(doc);
    QByteArray name;
    ASSERT_EQ(OpenMapFromServer(doc, kName, *link, &name), OpenResult::Opened);
    EXPECT_EQ(name, kName);
    EXPECT_FALSE(doc.IsModified());
    CLvObject* title = doc.FindObject(2);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->rect, (MapRect{40, 30, 200, 60}));

    GridSnapper snapper;
    // The undo state is recorded before the drag, since it has to hold the old position.
    undo.RecordUndo("move");
    HandleTracker drag(*title, kMoveHandle, {50, 40}, snapper);
    drag.Move({70, 60});
    // The distance is counted from the first point to the release, 40 across and 35 down, so 40,30
    // becomes 80,65. The move in between does not add to it.
    ASSERT_TRUE(drag.Release({90, 75}));
    doc.SetModifiedFlag(true);
    EXPECT_EQ(title->rect, (MapRect{80, 65, 240, 95}));

    ASSERT_TRUE(undo.Undo());
    // The object is looked up again after each undo and redo, and title is not used from here on.
    EXPECT_EQ(doc.FindObject(2)->rect, (MapRect{40, 30, 200, 60}));
    ASSERT_TRUE(undo.Redo());
    EXPECT_EQ(doc.FindObject(2)->rect, (MapRect{80, 65, 240, 95}));
    EXPECT_TRUE(doc.IsModified());

    // With this option and a file name set, the save also uploads the map as PostScript.
    doc.Header().savePS = 1;
    doc.Header().psfile = "menu.ps";
    ASSERT_TRUE(SaveMapToServer(doc, name, *link, {800, 600}));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    // The last upload has no reply: wait until the relay has seen all of it.
    QByteArray sent = relay.TakeSent();
    for (int waited = 0; !sent.endsWith("%%EOF\n") && waited < 2000; waited += 10) {
        QThread::msleep(10);
        sent += relay.TakeSent();
    }
    EXPECT_TRUE(sent.contains("Put3\nclinical/menu\n")) << sent.left(200).constData();
    EXPECT_TRUE(sent.contains("PutDesc2\nclinical/menu\nClinical menu\nCLIN\n\nN\n"));
    const qsizetype ps = sent.indexOf("PutPS3\nmenu.ps\n");
    ASSERT_GE(ps, 0);
    // Seven spaces and ABC make a field of 10 characters, and the program must begin straight
    // after it.
    EXPECT_EQ(sent.indexOf("%!PS-Adobe-3.0", ps), sent.indexOf("       ABC", ps) + 10);

    // This link goes directly to the server, past the relay, so what it fetches is what was really
    // stored.
    EditorServerLink other("127.0.0.2", mapserver.port, "XYZ", 2000);
    EditDocument again;
    ASSERT_EQ(OpenMapFromServer(again, kName, other, &name), OpenResult::Opened);
    ASSERT_EQ(again.Objects().GetCount(), 2);
    EXPECT_EQ(again.FindObject(2)->rect, (MapRect{80, 65, 240, 95}));
    EXPECT_EQ(again.Header().view.palette, doc.Header().view.palette);
    EXPECT_EQ(again.Header().view.description, "Clinical menu");
}

// The backdrop goes as PNG with the first save, not again while it stays
// unchanged on the same server, and again once the editor's server differs.
TEST_F(SaveRoad, BackdropIsSentWhenNewToTheServer)
{
    ASSERT_NO_FATAL_FAILURE(StartServer(true));
    EditDocument doc;
    QByteArray name;
    ASSERT_EQ(OpenMapFromServer(doc, kName, *link, &name), OpenResult::Opened);
    QImage backdrop(40, 30, QImage::Format_RGB888);
    backdrop.fill(Qt::red);
    doc.SetBackdrop(backdrop);
    auto saveAndCollect = [&] {
        // Each round needs its own modified mark, because a successful save clears it.
        doc.SetModifiedFlag(true);
        EXPECT_TRUE(SaveMapToServer(doc, name, *link, {800, 600}));
        QByteArray sent = relay.TakeSent();
        // A save without a backdrop has no closing bytes to wait for, so the full 300 ms pass
        // before the absence of one is judged.
        for (int waited = 0; waited < 300; waited += 10) {
            QThread::msleep(10);
            sent += relay.TakeSent();
        }
        return sent;
    };
    const QByteArray first = saveAndCollect();
    const qsizetype put = first.indexOf("PutBd3\nclinical/menu\n");
    ASSERT_GE(put, 0) << first.toPercentEncoding(" \n").left(600).constData();
    EXPECT_GT(first.indexOf("\x89PNG", put), put);
    EXPECT_FALSE(saveAndCollect().contains("PutBd"));

    // Naming a different server makes the unchanged picture count as new, so it is sent again.
    doc.SetBackdropServer("another.server");
    EXPECT_TRUE(saveAndCollect().contains("PutBd3\nclinical/menu\n"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();

    QByteArray stored;
    EditorServerLink other("127.0.0.2", mapserver.port, "XYZ", 2000);
    ASSERT_TRUE(other.FetchItem(kName, Backdrop, &stored));
    // Decoding a PNG may give another pixel format, so the picture is converted before the
    // comparison.
    EXPECT_EQ(QImage::fromData(stored, "PNG").convertToFormat(QImage::Format_RGB888), backdrop);
}

TEST_F(SaveRoad, OpenOfAMissingMapIsANewEmptyOne)
{
    ASSERT_NO_FATAL_FAILURE(StartServer(true));
    EditDocument doc;
    QByteArray name;
    // A map is opened first so that there are objects and header values for the new empty one to
    // clear.
    ASSERT_EQ(OpenMapFromServer(doc, kName, *link, &name), OpenResult::Opened);
    doc.Header().mapRect = {5, 5, 5, 5};
    doc.Header().scrollbars = 1;
    // The name ends at the \x01 byte, and the text after it is dropped. The literal is split there
    // because the digits would otherwise be read as part of the hex escape.
    ASSERT_EQ(OpenMapFromServer(doc, "clinical/none\x01" "12 1", *link, &name), OpenResult::NewMap);
    EXPECT_EQ(name, "clinical/none");
    EXPECT_TRUE(doc.Objects().IsEmpty());
    EXPECT_TRUE(doc.Header().view.description.isEmpty());
    EXPECT_TRUE(doc.Header().appcode.isEmpty());
    EXPECT_EQ(doc.Header().mapRect, MapRect{});
    EXPECT_EQ(doc.Header().scrollbars, 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(SaveRoad, FailedOpenKeepsThePreviousMap)
{
    // A connection that closes as soon as it is made.
    ScriptedServer peer({{Drop()}, {Drop()}, {Drop()}});
    Link(peer.Start());
    EditDocument doc;
    // Gives the document something to lose, so the checks below can tell that a failed open
    // cleared nothing.
    FillMap(doc);
    QByteArray name;
    EXPECT_EQ(OpenMapFromServer(doc, kName, *link, &name), OpenResult::Failed);
    EXPECT_EQ(doc.Objects().GetCount(), 2);
    EXPECT_EQ(doc.Header().appcode, "CLIN");
}

TEST_F(SaveRoad, ChecksBeforeAnythingIsSent)
{
    // Answering No to the resolution question returns true although nothing was saved, so true
    // alone does not mean the map is on the server. The other cases return false. The case without
    // a code also differs in resolution, and there Yes lets the checks go on to the code.
    const struct
    {
        const char* what;
        QSize screen;
        int answer;
        QByteArray name, description, appcode;
        bool result;
        QString message;
    } cases[] = {
        {"resolution, No", {1024, 768}, MessageBox::IdNo, kName, "Menu", "CLIN", true,
         kResolutionQuestion},
        {"no description", {800, 600}, MessageBox::IdYes, kName, "", "CLIN", false,
         kNeedDescription},
        {"no code", {1024, 768}, MessageBox::IdYes, kName, "Menu", "", false, kNeedAppCode},
        {"no name", {800, 600}, MessageBox::IdYes, "", "Menu", "CLIN", false, kNeedMapName},
    };
    for (const auto& c : cases) {
        ScriptedServer peer({{Silence(100)}});
        Link(peer.Start());
        messages.clear();
        answer = c.answer;
        EditDocument doc;
        FillMap(doc);
        doc.Header().view.description = c.description;
        doc.Header().appcode = c.appcode;
        EXPECT_EQ(SaveMapToServer(doc, c.name, *link, c.screen), c.result) << c.what;
        EXPECT_TRUE(doc.IsModified()) << c.what;
        EXPECT_TRUE(messages.contains(c.message)) << c.what;
        // The link is closed before the peer is asked what it received.
        link.reset();
        EXPECT_TRUE(peer.Got().value(0).isEmpty()) << c.what;
    }
}

TEST_F(SaveRoad, RefusedMapUploadKeepsTheMapModified)
{
    // The reply's first byte, 1, marks a refusal, and the rest is the text shown to the user.
    ScriptedServer peer({Then(Handshake(7), {Expect(28), Reply("\x01Map is locked")})});
    Link(peer.Start());
    EditDocument doc;
    FillMap(doc);
    EXPECT_FALSE(SaveMapToServer(doc, kName, *link, {800, 600}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(messages, QStringList{"Map is locked"});
    link.reset();
    const QByteArray got = peer.Got().value(0);
    EXPECT_TRUE(got.startsWith(kHello + "Put3\nclinical/menu\n"));
    // A refused map ends the save, so its description must not follow.
    EXPECT_FALSE(got.contains("PutDesc2"));
}
