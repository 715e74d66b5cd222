/*
 * Exercises map security from its text formats up to the access an object ends with. The plain
 * tests run security files, answers, group lists and queries through their formatting and parsing.
 * SecurityAnswers feeds a document answers through host commands or a scripted server,
 * HostSessionSecurity lets a document ask the host through a view, and RealServerSecurity saves
 * records to a running map server and opens the map again for several groups. Results are read
 * from the objects' visible and enabled state and from a fake application that registers itself
 * for as long as it lives.
 */
#include "ClientFixture.h"
#include "LvObject.h"
#include "LvRect.h"
#include "MapArchiveBytes.h"
#include "MapCommandDispatcher.h"
#include "MapEventChannel.h"
#include "MapFakes.h"
#include "MapSecurity.h"
#include "MapSecurityApplication.h"
#include "MapServerPeers.h"
#include "TrafficLog.h"

#include <QDir>
#include <QFile>

using namespace MapServerProtocol;

namespace {

const QByteArray kName = "clinical/menu";

// GetList fills a list handed to it; these two overloads return the list instead, so that it can
// stand inside an EXPECT.
QByteArrayList List(const CMapSecuritySetting& r, int type)
{
    QByteArrayList out;
    r.GetList(type, &out);
    return out;
}

QByteArrayList List(const CSecuritySetting& s, int type)
{
    QByteArrayList out;
    s.GetList(type, &out);
    return out;
}

// The application's side: the user's groups and the permission handed on.
class FakeSecurityApplication : public IMapSecurityApplication
{
public:
    QByteArrayList groups;
    // The permissions handed on, in order; an empty list means that none was.
    QList<int> targets;
    bool settingSecurity = false;
    bool allowed = false;
    bool severalWindows = false;
    // The place for the application is shared by the whole process. The destructor clears it, so
    // that no pointer to a dead fake is left for the next test.
    FakeSecurityApplication() { SetMapSecurityApplication(this); }
    ~FakeSecurityApplication() override { SetMapSecurityApplication(nullptr); }
    QByteArrayList CurrentSecurityGroups() const override { return groups; }
    void SetMapSecurityTarget(int permission) override { targets.append(permission); }
    void SetSettingSecurity(bool on) override { settingSecurity = on; }
    void UpdateMapSecurityMenu(bool) override {}
    bool IsMapSecurityAllowed() const override { return allowed; }
    bool HasSeveralSessionWindows() const override { return severalWindows; }
};

// A view that notes whether hold mode and the outstanding mark were on for
// each text it sent.
class HoldNotingView : public FakeMapView
{
public:
    void SendToHost(const QByteArray& text) override
    {
        // The flags are read at the moment of sending, because the document may put them back
        // right afterwards and a later look would miss them.
        sent.append(text + (hold[0] ? "[hold]" : "") + (hold[1] ? "[outstanding]" : ""));
    }
};

std::unique_ptr<CLvObject> Rect(int id, int exempt = 0)
{
    auto o = std::make_unique<CLvRect>();
    o->ID = id;
    o->securityexempt = exempt;
    // Starts with full access, shown and enabled, so a loss of access seen in a test comes from
    // what the test did.
    o->accessLevel = FullAccess;
    o->enabled = o->enabledNow = 1;
    o->visible = o->visibleNow = o->requestedVisible = 1;
    return o;
}

// "hidden", "read only" (shown, disabled) or "full".
QByteArray Access(const CLvObject& o)
{
    // Hidden but still enabled has a text of its own, so an access level applied only by half
    // shows up in the failure output.
    if (!o.IsVisible())
        return o.IsEnabled() ? "hidden but enabled" : "hidden";
    return o.IsEnabled() ? "full" : "read only";
}

} // namespace

TEST(SecurityFile, WrittenInItsLayoutAndReadBack)
{
    // The line break and the runs of blanks must come out as single blanks, because a description
    // takes one line of the file. A blank closes the description in any case, as "Button " shows.
    CMapSecuritySetting record(1, kName, "Clinical\r\n  menu  ");
    record.SetList(FullAccessList, {"GRPA1 Nurses", "12345"});
    record.SetList(SetSecurityList, {"ADMIN"});
    CSecuritySetting button(5, "Button");
    CSecuritySetting floor(7, "3rd\r\nfloor");
    floor.SetList(FullAccessList, {"NURSE"});
    floor.SetList(ReadOnlyList, {"99999"});
    record.AddSetting(button);
    record.AddSetting(floor);
    // Written by hand from the layout: a group code that begins with a digit
    // stands after an empty line; a description that begins with one is
    // kept apart from its ID by a blank.
    const QByteArray file = "1Clinical menu \n"
                            "1\n"
                            "2GRPA1\n\n12345\n"
                            "0\n"
                            "1ADMIN\n"
                            "2\n"
                            "5Button \n0\n0\n"
                            "7 3rd floor \n1NURSE\n1\n99999\n";
    EXPECT_EQ(MapSecurity::FormatSecurityFile(record).toStdString(), file.toStdString());

    // Starts switched off and without lists, so what is checked below comes from the file. Objects
    // 5 and 7 have to be in the record beforehand: parsing fills the settings it finds and adds
    // none, which is why the appended object 9 is dropped.
    CMapSecuritySetting read(0, kName, "Clinical menu");
    read.AddSetting(CSecuritySetting(5, "Button"));
    read.AddSetting(CSecuritySetting(7, "3rd floor"));
    MapSecurity::ParseSecurityFile(file + "9Dropped \n1GRPA1\n0\n", &read);
    EXPECT_EQ(read.GetEnabled(), 1);
    EXPECT_EQ(List(read, FullAccessList), QByteArrayList({"GRPA1", "12345"}));
    EXPECT_EQ(List(read, ReadOnlyList), QByteArrayList());
    EXPECT_EQ(List(read, SetSecurityList), QByteArrayList({"ADMIN"}));
    EXPECT_TRUE(List(*read.FindObject(5), FullAccessList).isEmpty());
    EXPECT_EQ(List(*read.FindObject(7), FullAccessList), QByteArrayList({"NURSE"}));
    EXPECT_EQ(List(*read.FindObject(7), ReadOnlyList), QByteArrayList({"99999"}));
    EXPECT_FALSE(read.HasObject(9));
    EXPECT_FALSE(read.HasObject(3)); // the "3rd" of object 7 is no ID
}

TEST(SecurityFile, EmptyFileLeavesTheRecord)
{
    CMapSecuritySetting record(1, kName, "");
    record.SetList(FullAccessList, {"GRPA1"});
    // An empty text changes nothing; the flag and the lists are not reset.
    MapSecurity::ParseSecurityFile("", &record);
    EXPECT_EQ(record.GetEnabled(), 1);
    EXPECT_EQ(List(record, FullAccessList), QByteArrayList({"GRPA1"}));
}

TEST(SecurityAnswer, Lines)
{
    using A = MapSecurity::SecurityAnswer;
    struct Case
    {
        QByteArray text;
        A::Kind kind;
        int permission;
        std::vector<std::pair<int, int>> levels;
    };
    const Case cases[] = {
        {"nosec\n", A::NoSecurity, 0, {}},
        {"nofile\n", A::NoFile, 0, {}},
        {"1\n12\n0\n", A::Levels, 1, {{12, 0}}},
        {"0\n12\n2\n13\n1\n", A::Levels, 0, {{12, 2}, {13, 1}}},
        {"0\n12\n2\n13\n1", A::Levels, 0, {{12, 2}}}, // the last line has no LF
        {"0\n12\n", A::Levels, 0, {}},                  // an ID without a level
        {"nosec", A::Nothing, 0, {}},
        {"", A::Nothing, 0, {}},
    };
    for (const Case& c : cases) {
        const A a = MapSecurity::ParseSecurityAnswer(c.text);
        EXPECT_EQ(a.kind, c.kind) << c.text.constData();
        EXPECT_EQ(a.permission, c.permission) << c.text.constData();
        EXPECT_EQ(a.levels, c.levels) << c.text.constData();
    }
}

TEST(SecurityGroupList, Lines)
{
    struct Case
    {
        QByteArray text;
        QByteArrayList groups;
    };
    // A CR before the LF is removed, so both kinds of line end give the same groups. The words
    // after the code stay in the entry.
    const Case cases[] = {
        {"ADMIN Administrators\r\nNURSE Nurses\r\n", {"ADMIN Administrators", "NURSE Nurses"}},
        {"ADMIN\nNURSE\n", {"ADMIN", "NURSE"}},
        {"ADMIN\r\n\nNURSE\r\n", {"ADMIN"}}, // an empty line ends the list
        {"ADMIN\r\nNURSE", {"ADMIN"}},       // a last line without LF is not taken
        {"\n", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapSecurity::ParseGroupList(c.text), c.groups) << c.text.constData();
}

TEST(SecurityGroups, SentAsFiveCharacterCodes)
{
    // A code is filled with blanks or cut to five characters: AB gets three blanks and NURSES
    // becomes NURSE. A separator also follows the last code. The query uses none, as the fixed
    // width parts the codes, and states their number, 2, on the line before them.
    EXPECT_EQ(FormatSecurityGroups({"AB", "NURSES", "ADMIN"}), "AB   NURSEADMIN");
    EXPECT_EQ(FormatSecurityGroups({"AB", "NURSES"}, ":"), "AB   :NURSE:");
    EXPECT_EQ(BuildSecurityQuery(kName, {"NURSES", "X"}), "GetSec\nclinical/menu\n2\nNURSEX    ");
}

namespace {

// A document with objects 12, 13 and the security-exempt 14, and host
// commands reaching it.
class SecurityAnswers : public MapClientFixture
{
protected:
    FakeSecurityApplication app;
    std::unique_ptr<CLvEditDoc> doc;
    std::unique_ptr<TrafficLog> log;
    std::unique_ptr<MapEventChannel> events;
    std::unique_ptr<MapCommandDispatcher> commands;
    // Taken when the fixture is built, before SetUp changes the folder. The current folder belongs
    // to the whole process, so TearDown has to put it back for later tests.
    QString previousFolder = QDir::currentPath();

    void SetUp() override
    {
        StartClient(1);
        log = std::make_unique<TrafficLog>(dir.path(), 1, [] { return false; });
        // The channel gets no session, so texts for the host are lost here; these tests look only
        // at what comes in.
        events = std::make_unique<MapEventChannel>(*log, [] { return nullptr; });
        NewDocument();
        // Host answer files are named below the start-in folder.
        QDir::setCurrent(dir.path());
    }
    void NewDocument()
    {
        // The dispatcher is built on *doc, so it goes before that document is replaced, and a new
        // one is made after the objects are in place.
        commands.reset();
        doc = std::make_unique<CLvEditDoc>(*context);
        for (auto [id, exempt] : {std::pair{12, 0}, {13, 0}, {14, 1}})
            doc->GetObjects().AddTail(Rect(id, exempt));
        commands = std::make_unique<MapCommandDispatcher>(*doc, *events, *log);
    }
    void TearDown() override
    {
        // The process leaves the temporary folder before it is deleted, since some platforms
        // refuse to delete a current folder.
        QDir::setCurrent(previousFolder);
        MapClientFixture::TearDown();
    }
    QByteArrayList AccessOfAll() const
    {
        QByteArrayList out;
        for (const auto& o : doc->GetObjects())
            out.append(QByteArray::number(o->ID) + ':' + Access(*o));
        return out;
    }
    void HostFile(const QByteArray& name, const QByteArray& text)
    {
        // QFile::open does not create folders, so those in the name are made first.
        QDir().mkpath(QFileInfo(dir.filePath(QString::fromLatin1(name))).path());
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

} // namespace

TEST_F(SecurityAnswers, HostAnswerFileSetsEachObjectsAccess)
{
    struct Case
    {
        const char* what;
        QByteArray file;
        QByteArrayList access;
        QList<int> targets;
        bool expected; // the data-expected flag afterwards
    };
    const Case cases[] = {
        {"nosec", "nosec\n", {"12:full", "13:full", "14:full"}, {}, false},
        {"nofile", "nofile\n", {"12:read only", "13:read only", "14:full"}, {}, false},
        {"levels", "1\n12\n0\n13\n1\n14\n0\n", {"12:hidden", "13:read only", "14:full"}, {1}, true},
        {"CR LF lines", "0\r\n12\r\n0\r\n", {"12:hidden", "13:full", "14:full"}, {0}, true},
        {"empty file", "", {"12:full", "13:full", "14:full"}, {}, false},
    };
    for (const Case& c : cases) {
        NewDocument();
        // An ASSERT inside HostFile ends only HostFile; this wrapper ends the test as well.
        ASSERT_NO_FATAL_FAILURE(HostFile("answers/sec.txt", c.file));
        // The file name follows ten digits and ends at the carriage return. It is relative to the
        // current folder, which SetUp set to the temporary one.
        commands->ExecuteObjectCommand("0014500000answers/sec.txt\r");
        EXPECT_EQ(AccessOfAll(), c.access) << c.what;
        EXPECT_EQ(app.targets, c.targets) << c.what;
        EXPECT_EQ(doc->IsSecurityDataExpected(), c.expected) << c.what;
        EXPECT_EQ(doc->IsSecurityActive(), !c.targets.isEmpty()) << c.what;
        // The fake application outlives the documents of the loop, so its list is emptied by hand
        // for the next case.
        app.targets.clear();
    }
}

TEST_F(SecurityAnswers, HostFileNamesAreConfinedToTheStartInFolder)
{
    QTemporaryDir outside;
    QFile f(outside.filePath(QStringLiteral("sec")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A valid answer that would hide object 12, so full access afterwards shows that the file was
    // not used.
    f.write("0\n12\n0\n");
    f.close();
    // One name is absolute; the other climbs out of the start-in folder and down into the
    // neighbouring temporary folder.
    for (const QByteArray& name : {outside.filePath(QStringLiteral("sec")).toLocal8Bit(),
                                   "../" + QFileInfo(outside.path()).fileName().toLocal8Bit() + "/sec"}) {
        commands->ExecuteObjectCommand("0014500000" + name);
        EXPECT_EQ(AccessOfAll(), QByteArrayList({"12:full", "13:full", "14:full"})) << name.constData();
    }
}

TEST_F(SecurityAnswers, GroupListFromTheHost)
{
    // Command 141 carries the list in its own text, where command 145 names a file.
    commands->ExecuteObjectCommand("0014100000ADMIN Administrators\r\nNURSE Nurses\r\n");
    EXPECT_EQ(doc->GetGroupList(), QByteArrayList({"ADMIN Administrators", "NURSE Nurses"}));
}

TEST_F(SecurityAnswers, WithoutGroupsNothingIsAskedAndDataIsExpected)
{
    // Having no groups counts as success: access stays as it was, and data is expected although
    // security is not active.
    EXPECT_TRUE(doc->RequestSecurity(kName, {}));
    EXPECT_TRUE(doc->IsSecurityDataExpected());
    EXPECT_FALSE(doc->IsSecurityActive());
    EXPECT_EQ(AccessOfAll(), QByteArrayList({"12:full", "13:full", "14:full"}));
}

TEST_F(SecurityAnswers, ServerErrorIsShownAndAccessStaysAsItWas)
{
    const QByteArray request = "GetSec\nclinical/menu\n1\nNURSE";
    // A reply that begins with byte 1 is an error whose text is shown to the user; byte 0 stands
    // before a real answer. The second reply would hide object 12, so its full access below shows
    // that this reply was not applied.
    ScriptedServer scripted({{ExpectOf(request), Reply("\x01No security for clinical/menu\n")},
                             {ExpectOf(request), Reply(QByteArray(1, '\0') + "0\n12\n0\n")}});
    const quint16 port = scripted.Start();
    options.SetPort(port);
    // Index 1 is object 13. It is made read only beforehand so that the test can tell access left
    // alone from access set back to full.
    doc->GetObjects().GetAt(1)->SetAccess(ReadOnlyAccess);
    EXPECT_TRUE(doc->RequestSecurity(kName, {"NURSE"}));
    EXPECT_EQ(messages, QStringList({QStringLiteral("No security for clinical/menu\n")}));
    EXPECT_EQ(AccessOfAll(), QByteArrayList({"12:full", "13:read only", "14:full"}));
    EXPECT_TRUE(app.targets.isEmpty());
    EXPECT_EQ(scripted.Got().value(0), request);
}

namespace {

// A map with a merged sub-map, both from the cache, in host-session mode.
class HostSessionSecurity : public MapClientFixture
{
protected:
    FakeSecurityApplication app;
    HoldNotingView view;
    QByteArray securityFolder() const { return dir.filePath(QStringLiteral("security")).toLocal8Bit(); }

    void SetUp() override
    {
        StartClient(1);
        ASSERT_TRUE(cache->WriteCacheFile(kName, MapBytes(false), Map, 3));
        ASSERT_TRUE(cache->WriteCacheFile("clinical/sub", MapBytes(false), Map, 3));
    }
    std::unique_ptr<CLvEditDoc> Open()
    {
        auto doc = std::make_unique<CLvEditDoc>(*context);
        // Set before the open, so that the document is already in host-session mode while it
        // loads.
        doc->SetHostTransfer(true, false);
        EXPECT_TRUE(doc->OnOpenDocument(kName));
        EXPECT_EQ(doc->MergeSubMapIndex("clinical/sub", {5000, 5000, 5010, 5010}), 2);
        // Connected last, so view.sent holds only texts that come from the steps of the test.
        doc->SetMapView(&view);
        return doc;
    }
    QByteArray SecurityFile(const QByteArray& name) const
    {
        QFile f(QString::fromLocal8Bit(securityFolder() + '/' + name));
        // A missing file reads as "(none)", which keeps it apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
};

} // namespace

TEST_F(HostSessionSecurity, RecordsForTheMapAndItsSubMap)
{
    auto doc = Open();
    ASSERT_TRUE(doc->IsSecurityEnabled());
    const auto& records = doc->GetSecurityRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].GetName(), kName);
    // The text of the record is the view description from the map header, and the names of its
    // settings come from the objects.
    EXPECT_EQ(records[0].GetText(), "Clinical menu");
    ASSERT_EQ(records[0].Settings().size(), 2u);
    EXPECT_EQ(records[0].Settings()[0].GetId(), 1);
    EXPECT_EQ(records[0].Settings()[0].GetName(), "desc");
    EXPECT_EQ(records[1].GetName(), "clinical/sub");
    // The sub-map's objects got free IDs.
    EXPECT_EQ(records[1].Settings()[0].GetId(), 3);
    EXPECT_EQ(records[1].Settings()[1].GetId(), 4);
    doc->RemoveMapSecurity("clinical/sub");
    EXPECT_EQ(doc->GetSecurityRecords().size(), 1u);
}

TEST_F(HostSessionSecurity, QueryGoesToTheHostHeldAndMarkedOutstanding)
{
    auto doc = Open();
    app.groups = {"NURSE", "ADM"};
    doc->RequestAllSecurity();
    // One query per record. ADM is filled to five characters, and a colon follows each code, the
    // last one included. Hold mode and the outstanding mark are on while a text is sent, and hold
    // mode is off again afterwards.
    EXPECT_EQ(view.sent, QByteArrayList({"0000000145clinical/menu NURSE:ADM  :\r[hold][outstanding]",
                                         "0000000145clinical/sub NURSE:ADM  :\r[hold][outstanding]"}));
    EXPECT_FALSE(view.hold[0]); // hold mode as it was
}

TEST_F(HostSessionSecurity, LoadingAsksTheHostFirstAndReadsOnTheNextCall)
{
    auto doc = Open();
    ASSERT_TRUE(cache->WriteCacheFile(kName, "1x\n1\n1NURSE\n0\n1ADMIN\n1\n1desc \n1DOCTR\n0\n", Security, 0));
    // The file for the main map is already in the cache, yet this call must not read it: it asks
    // the host for both files, marks the transfer as pending and leaves the lists empty. The same
    // call made while the transfer is pending reads the files and clears the mark.
    doc->LoadAllSecurity();
    EXPECT_EQ(view.sent, QByteArrayList({"0000100137clinical/menu\r[hold]", "0000100137clinical/sub\r[hold]"}));
    EXPECT_TRUE(doc->IsHostTransferPending());
    EXPECT_TRUE(List(doc->GetSecurityRecords()[0], FullAccessList).isEmpty());

    view.sent.clear();
    doc->LoadAllSecurity(); // the host's code 131 again: the files are there
    EXPECT_TRUE(view.sent.isEmpty());
    EXPECT_FALSE(doc->IsHostTransferPending());
    const CMapSecuritySetting& main = doc->GetSecurityRecords()[0];
    EXPECT_EQ(main.GetEnabled(), 1);
    EXPECT_EQ(List(main, FullAccessList), QByteArrayList({"NURSE"}));
    EXPECT_EQ(List(main, SetSecurityList), QByteArrayList({"ADMIN"}));
    EXPECT_EQ(List(*main.FindObject(1), FullAccessList), QByteArrayList({"DOCTR"}));
    // No file for the sub-map: its record is switched on and keeps its lists.
    EXPECT_EQ(doc->GetSecurityRecords()[1].GetEnabled(), 1);
}

TEST_F(HostSessionSecurity, SavingWritesEveryRecordAndTellsTheHostOfEach)
{
    auto doc = Open();
    // The first record gets a list but stays switched off, and the second is switched on without
    // lists. The second line of the two files, 0 and 1, thus shows that the flag is stored apart
    // from the lists.
    doc->GetSecurityRecords()[0].SetList(FullAccessList, {"NURSE"});
    doc->GetSecurityRecords()[1].SetEnabled(1);
    doc->SaveSecurity();
    EXPECT_EQ(view.sent, QByteArrayList({"0000000138clinical/menu\r", "0000000138clinical/sub\r"}));
    EXPECT_EQ(SecurityFile(kName), "1Clinical menu \n0\n1NURSE\n0\n0\n2\n1desc \n0\n0\n2desc \n0\n0\n");
    EXPECT_EQ(SecurityFile("clinical/sub"), "1Clinical menu \n1\n0\n0\n0\n2\n3desc \n0\n0\n4desc \n0\n0\n");
}

namespace {

// The real mapserver with a map of two objects: a rectangle (1) and a line (2).
class RealServerSecurity : public MapClientFixture
{
protected:
    RunningMapServer mapserver;
    FakeSecurityApplication app;

    void SetUp() override
    {
        // The order counts: files are seeded, then imported, then the server starts, and the
        // client comes last because it needs the server's port.
        mapserver.Seed(QStringLiteral("maps/clinical/menu"), MapBytes(false));
        mapserver.Seed(QStringLiteral("groups.txt"), "ADMIN Administrators\nNURSE Nurses\nDOCTR Doctors\n");
        ASSERT_TRUE(mapserver.Import().startsWith("imported "));
        ASSERT_TRUE(mapserver.Start());
        StartClient(mapserver.port, SharedMapOptions::CheckEveryTime);
    }
    QByteArrayList AccessFor(const QByteArrayList& groups)
    {
        // Set before the request, since the document takes the user's groups from the application.
        // A new document in each call keeps one user's access from carrying over to the next.
        app.groups = groups;
        CLvEditDoc doc(*context);
        EXPECT_TRUE(doc.OnOpenDocument(kName));
        doc.RequestAllSecurity();
        QByteArrayList out;
        for (const auto& o : doc.GetObjects())
            out.append(QByteArray::number(o->ID) + ':' + Access(*o));
        return out;
    }
};

} // namespace

TEST_F(RealServerSecurity, TwoGroupsSeeDifferentObjectsOfOneMap)
{
    {
        // The administrator sets the map up: nurses use the rectangle and see
        // the map read only; doctors use the line; the rectangle has no lists
        // for doctors.
        CLvEditDoc setup(*context);
        ASSERT_TRUE(setup.OnOpenDocument(kName));
        ASSERT_TRUE(setup.IsSecurityEnabled());
        setup.RequestGroups();
        // The groups come back sorted by code, not in the order of groups.txt, where NURSE stands
        // before DOCTR.
        EXPECT_EQ(setup.GetGroupList(),
                  QByteArrayList({"ADMIN Administrators", "DOCTR Doctors", "NURSE Nurses"}));
        // Has to be a reference: the lists set below must land in the document's own record, which
        // is what SaveSecurity writes.
        CMapSecuritySetting& record = setup.GetSecurityRecords().at(0);
        record.SetEnabled(1);
        record.SetList(ReadOnlyList, {"NURSE"});
        record.SetList(SetSecurityList, {"ADMIN"});
        record.FindObject(1)->SetList(FullAccessList, {"NURSE"});
        record.FindObject(2)->SetList(FullAccessList, {"DOCTR"});
        record.FindObject(2)->SetList(ReadOnlyList, {"NURSE"});
        setup.SaveSecurity();
        // Uploaded, and the local copy is gone so that the next read fetches
        // the server's.
        EXPECT_FALSE(QFile::exists(QString::fromLocal8Bit(cache->GetCachePath(kName, Security))));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    struct Case
    {
        QByteArrayList groups;
        QByteArrayList access;
        int target;
    };
    // An object is hidden from a group that stands in neither of its lists. DOCTR is missing from
    // those of the rectangle and so sees only the line. ADMIN is in no object's list and sees
    // neither, but gets permission 1 from the set-security list: the right to set security does
    // not bring a view of the objects.
    const Case cases[] = {
        {{"NURSE"}, {"1:full", "2:read only"}, 0},
        {{"DOCTR"}, {"1:hidden", "2:full"}, 0},
        {{"ADMIN"}, {"1:hidden", "2:hidden"}, 1},
        {{"NURSES"}, {"1:full", "2:read only"}, 0}, // compared by its five characters
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AccessFor(c.groups), c.access) << c.groups.join(',').constData();
        // The list grows over the cases, so the last entry is the one to check; -1 stands for an
        // empty list and matches no case.
        EXPECT_EQ(app.targets.value(app.targets.size() - 1, -1), c.target) << c.groups.join(',').constData();
    }

    // Reading the files again brings the server's copy back.
    CLvEditDoc again(*context);
    ASSERT_TRUE(again.OnOpenDocument(kName));
    // No host transfer is set here, so a single call both fetches the file and reads it, unlike in
    // the host-session tests.
    again.LoadAllSecurity();
    const CMapSecuritySetting& read = again.GetSecurityRecords().at(0);
    EXPECT_EQ(read.GetEnabled(), 1);
    EXPECT_EQ(List(read, ReadOnlyList), QByteArrayList({"NURSE"}));
    EXPECT_EQ(List(*read.FindObject(2), FullAccessList), QByteArrayList({"DOCTR"}));
}

TEST_F(RealServerSecurity, MapWithoutSecurityFileGivesFullAccessAndAFailedUploadIsReported)
{
    // Without a security file on the server, access stays full and no permission is handed on.
    EXPECT_EQ(AccessFor({"NURSE"}), QByteArrayList({"1:full", "2:full"}));
    EXPECT_TRUE(app.targets.isEmpty());

    RunningMapServer strict;
    strict.Seed(QStringLiteral("maps/clinical/menu"), MapBytes(false));
    ASSERT_TRUE(strict.Import().startsWith("imported "));
    // This server takes uploads from one address only, and it is not the one the test connects
    // from. Reading is still allowed, so the open below succeeds and the save is what fails.
    ASSERT_TRUE(strict.Start({QStringLiteral("--editors"), QStringLiteral("10.1.2.3")}));
    // The open connection still leads to the first server. It is closed so that the next request
    // connects to the port set on the following line.
    server->CloseMapServerConnection();
    options.SetPort(strict.port);
    CLvEditDoc doc(*context);
    ASSERT_TRUE(doc.OnOpenDocument(kName));
    doc.GetSecurityRecords().at(0).SetEnabled(1);
    doc.SaveSecurity();
    // Two messages in a fixed order: the server's reason first, then the client's own report that
    // the save failed.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Uploads are accepted only from editor addresses")));
    EXPECT_EQ(messages[1], QStringLiteral("Error saving security"));
}
