/*
 * Tests how an edit document loads a map out of the cache, together with the reference, checksum,
 * colour and history helpers that go with it. The fixture starts a client and writes hand-built
 * map bytes into the cache; a test then opens a CLvEditDoc on the shared context and reads back
 * its objects, header, fonts and messages. The cache write has to come before OnOpenDocument,
 * because nothing else supplies the map here. The tests without the fixture run the free functions
 * and MapHistory over tables of cases.
 */
#include "ClientFixture.h"
#include "LvObject.h"
#include "LvUnknown.h"
#include "MapArchiveBytes.h"
#include "MapReference.h"

#include <QBuffer>

using namespace MapServerProtocol;

namespace {

// Maps come from the cache alone: the server name "localhost" means there
// is no map server.
class MapDocument : public MapClientFixture
{
protected:
    void SetUp() override
    {
        // CheckEveryTime is the starting mode; the first test below sees it turned into CheckNever
        // by loading a cached map.
        StartClient(1, SharedMapOptions::CheckEveryTime);
        options.SetServer("localhost");
    }
    void Cache(const QByteArray& name, const QByteArray& bytes)
    {
        ASSERT_TRUE(cache->WriteCacheFile(name, bytes, Map, 7));
    }
    // Gives one "class:ID" text per object in list order, so a single comparison covers class, ID
    // and order.
    QByteArrayList classes(const CLvEditDoc& doc)
    {
        QByteArrayList out;
        for (const auto& o : doc.GetObjects()) {
            // a placeholder keeps the class of its record; it is named as one
            const QByteArray name = dynamic_cast<const CLvUnknown*>(o.get()) ? "CLvUnknown" : o->GetClassName();
            out.append(name + ':' + QByteArray::number(o->ID));
        }
        return out;
    }
};

} // namespace

TEST_F(MapDocument, LoadsObjectsWithAPlaceholderAndRecordsTheHistory)
{
    // With true the bytes hold a third object of a class the loader does not know; with false
    // there are two objects.
    const QByteArray bytes = MapBytes(true);
    Cache("clinical/menu", bytes);
    CLvEditDoc doc(*context);
    // The reference is the name, a blank, byte 1 and the on-site checksum. The blank is gone from
    // the path name afterwards, and the checksum turns up in the history entry. The literal is
    // split before 12345 because a hex escape takes in every hex digit that follows it.
    ASSERT_TRUE(doc.OnOpenDocument(QByteArray("clinical/menu \x01") + "12345 7"));
    EXPECT_EQ(classes(doc), QByteArrayList({"CLvRect:1", "CLvLine:2", "CLvUnknown:3"}));
    EXPECT_EQ(messages, QStringList({"WARNING: this map contains objects I don't recognize."}));
    EXPECT_EQ(doc.GetPathName(), "clinical/menu");
    EXPECT_FALSE(doc.IsModified());
    // The version check of a cached item against a local name turns checks off.
    EXPECT_EQ(options.GetCheckVersion(), SharedMapOptions::CheckNever);

    const MapHeader& h = doc.GetHeader();
    EXPECT_EQ(h.mapRect, (MapRect{0, 0, 640, 480}));
    EXPECT_EQ(h.helpserver, "help/menu.htm");
    EXPECT_EQ(h.helpoption, 10 | 4);
    EXPECT_EQ(h.view.description, "Clinical menu");
    EXPECT_EQ(h.appcode, "LAB");
    EXPECT_EQ(h.custcode, "CUST");

    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    const QByteArray sum = ComputeChecksum(file);
    ASSERT_EQ(history.GetEntries().size(), 1);
    EXPECT_EQ(history.GetEntries()[0], MapHistory::FormatEntry("clinical/menu", sum, "12345 7", 1));
    // Spells out the bytes that FormatEntry gives: flag 1, name, zero byte, checksum, zero byte,
    // on-site text. The length 15 is needed to keep the zero byte at the end: 1 for the flag, 13
    // for clinical/menu and 1 for the zero.
    EXPECT_EQ(history.GetEntries()[0], QByteArray("\1clinical/menu\0", 15) + sum + '\0' + "12345 7");
}

TEST_F(MapDocument, ApplicationCodeRule)
{
    struct Case
    {
        QByteArray stored, path, expected;
    };
    // A stored code wins and is upper-cased and cut to four characters, so abcdef gives ABCD. With
    // none stored, the first folder of the path is treated the same way, and a path without a
    // folder gives an empty code. The folder "shared" in small letters gives OS, while "Shared"
    // follows the general rule and gives SHAR.
    const Case cases[] = {
        {"", "shared/menu", "OS"}, {"", "lab/x", "LAB"},   {"", "clinical/x", "CLIN"},
        {"", "menu", ""},          {"lab", "x/y", "LAB"},   {"abcdef", "q/r", "ABCD"},
        {"", "sharedmap", ""},     {"", "Shared/m", "SHAR"},
    };
    for (const Case& c : cases) {
        HandHeader h;
        h.appcode = c.stored;
        Cache(c.path, MapBytes(false, h));
        CLvEditDoc doc(*context);
        ASSERT_TRUE(doc.OnOpenDocument(c.path)) << c.path.constData();
        EXPECT_EQ(doc.GetHeader().appcode, c.expected) << c.stored.constData() << " " << c.path.constData();
    }
}

TEST_F(MapDocument, DesignAndScaledFonts)
{
    struct Case
    {
        bool scale;
        QSize display;
        int designW, designH;
        int expectedHeight;
    };
    // With scaling on, the height is multiplied by display size over design size and the fraction
    // is dropped: 16 * 1600 / 800 = 32, 16 * 1024 / 800 = 20.48 gives 20, and 16 * 800 / 1024 =
    // 12.5 gives 12. With it off, 16 stays whatever the display. Width and height have the same
    // ratio in each case.
    const Case cases[] = {
        {false, {1600, 1200}, 800, 600, -16},
        {true, {1600, 1200}, 800, 600, -32},
        {true, {800, 600}, 800, 600, -16},
        {true, {1024, 768}, 800, 600, -20},
        {true, {800, 600}, 1024, 768, -12},
    };
    for (const Case& c : cases) {
        HandHeader h;
        h.designWidth = c.designW;
        h.designHeight = c.designH;
        Cache("m/x", MapBytes(false, h));
        context->scaleNewMaps = c.scale;
        context->scaleResolution = c.display;
        CLvEditDoc doc(*context);
        ASSERT_TRUE(doc.OnOpenDocument("m/x"));
        SCOPED_TRACE(c.expectedHeight);
        // The design font keeps the stored height in all cases; the map and zoom base fonts follow
        // the display.
        EXPECT_EQ(doc.GetDesignFont().height, -16);
        EXPECT_EQ(doc.GetMapFont().height, c.expectedHeight);
        EXPECT_EQ(doc.GetZoomBaseFont().height, c.expectedHeight);
    }
}

TEST_F(MapDocument, HeaderCutShortKeepsWhatWasReadAndSkipsTheRules)
{
    HandHeader h;
    h.cutAfter = 100; // inside the view part
    Cache("clinical/menu", MapBytes(false, h));
    CLvEditDoc doc(*context);
    // A short header does not fail the open, unlike a cut inside an object.
    ASSERT_TRUE(doc.OnOpenDocument("clinical/menu"));
    EXPECT_EQ(doc.GetObjects().GetCount(), 2);
    EXPECT_EQ(doc.GetHeader().mapRect, (MapRect{0, 0, 640, 480}));
    // Had the rules run, the folder would have given the code CLIN.
    EXPECT_EQ(doc.GetHeader().appcode, "");
    EXPECT_EQ(doc.GetMapFont().height, -16);
    EXPECT_EQ(doc.GetDesignFont().height, -13); // not copied: the rules did not run
}

TEST_F(MapDocument, CorruptMapFailsAndLeavesTheCache)
{
    QByteArray bytes = MapBytes(false);
    bytes.truncate(40); // inside the first object
    Cache("clinical/menu", bytes);
    CLvEditDoc doc(*context);
    EXPECT_FALSE(doc.OnOpenDocument("clinical/menu"));
    EXPECT_EQ(messages, QStringList({"WARNING: this map is corrupt.  Please try again."}));
    // The failed load also removes the cached copy, both its version and its file, so a later open
    // cannot meet the same bad bytes again.
    EXPECT_EQ(cache->ReadCachedVersion("clinical/menu", Map), 0);
    EXPECT_FALSE(QFile::exists(QString::fromLocal8Bit(cache->GetCachePath("clinical/menu", Map))));
}

TEST_F(MapDocument, MapNotInTheCacheCannotBeShownWithoutAServer)
{
    CLvEditDoc doc(*context);
    EXPECT_FALSE(doc.OnOpenDocument("clinical/missing"));
    EXPECT_TRUE(history.GetEntries().isEmpty());
    // An empty reference is not a missing map: the open succeeds and leaves a document without
    // objects.
    CLvEditDoc empty(*context);
    EXPECT_TRUE(empty.OnOpenDocument(""));
    EXPECT_EQ(empty.GetObjects().GetCount(), 0);
}

TEST_F(MapDocument, ObjectLookupAndRemoval)
{
    Cache("m/x", MapBytes(true));
    CLvEditDoc doc(*context);
    ASSERT_TRUE(doc.OnOpenDocument("m/x"));
    EXPECT_EQ(doc.FindObject(0), nullptr);
    EXPECT_EQ(doc.FindObject(10000), nullptr);
    ASSERT_NE(doc.FindObject(2), nullptr);
    EXPECT_EQ(doc.FindObject(2)->ID, 2);
    // IDs 1 to 3 are taken, so a search from 1 or 2 ends at 4, while 9999 is free and comes back
    // as it is. Once object 2 is removed, the search from 1 gives 2.
    EXPECT_EQ(doc.FindFreeId(1), 4);
    EXPECT_EQ(doc.FindFreeId(2), 4);
    EXPECT_EQ(doc.FindFreeId(9999), 9999);
    EXPECT_TRUE(doc.RemoveObject(doc.FindObject(2)));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.FindFreeId(1), 2);
    // Every object stands at 10,20 - 110,70.
    doc.RemoveObjectsInRect({110, 70, 10, 20}); // right and bottom edges excluded
    EXPECT_EQ(doc.GetObjects().GetCount(), 2);
    // Both rectangles are given with their corners swapped, so the call has to put them in order.
    // The first ends exactly on the objects' far corner and takes nothing; one unit more each way
    // takes the two that are left.
    doc.RemoveObjectsInRect({111, 71, 10, 20});
    EXPECT_EQ(doc.GetObjects().GetCount(), 0);
}

TEST(MapReference, NameAndOnSiteChecksum)
{
    struct Case
    {
        QByteArray reference, name, onSite;
    };
    // The first byte 1 parts the name from the on-site checksum, and a later one stays in the
    // checksum, as in the last case. Trailing blanks are cut from the name only when that mark is
    // there.
    const Case cases[] = {
        {QByteArray("ABC/MENU\x01") + "12345 7", "ABC/MENU", "12345 7"},
        {"ABC/MENU  ", "ABC/MENU  ", "Not provided"},
        {QByteArray("ABC/MENU  \x01") + "1 1", "ABC/MENU", "1 1"},
        {"ABC/MENU", "ABC/MENU", "Not provided"},
        {"", "", "Not provided"},
        {QByteArray("\x01") + "9 9\x01x", "", QByteArray("9 9\x01x")},
    };
    for (const Case& c : cases) {
        const MapReference ref = ParseMapReference(c.reference);
        EXPECT_EQ(ref.name, c.name) << c.reference.constData();
        EXPECT_EQ(ref.onSite, c.onSite) << c.reference.constData();
    }
}

TEST(MapReference, SystemVChecksum)
{
    struct Case
    {
        QByteArray bytes, expected;
    };
    // The bytes are summed and folded to 16 bits, and the number of 512-byte blocks, rounded up,
    // follows. "abc" is 97 + 98 + 99 = 294 in 1 block. The last case sums to 17850000, which folds
    // to 24480, and needs 137 blocks because 136 hold only 69632 bytes.
    const Case cases[] = {
        {"abc", "294 1"},
        {"", "0 0"},
        {QByteArray(512, 'a'), QByteArray::number(512 * 97 % 0xFFFF) + " 1"},
        {QByteArray(513, '\0'), "0 2"},
        {QByteArray(70000, '\xFF'), QByteArray::number((70000LL * 255) % 0xFFFF) + " 137"},
    };
    for (const Case& c : cases) {
        QBuffer file;
        file.setData(c.bytes);
        file.open(QIODevice::ReadOnly);
        EXPECT_EQ(ComputeChecksum(file), c.expected) << c.bytes.size();
        // The device has to stand at its start again, so that the map can be read from it after
        // the checksum.
        EXPECT_EQ(file.pos(), 0);
    }
}

TEST(MapReference, HostColours)
{
    struct Case
    {
        QByteArray text;
        unsigned colour;
    };
    // Three digits each for red, green and blue, with red in the lowest byte: 012034056 is 0C, 22,
    // 38 in hex and gives 38220C. A part of exactly 256 gives 0x1000000 whatever the other parts
    // hold, while 257 keeps its low byte and gives 1.
    const Case cases[] = {
        {"255000000", 0x0000FF}, {"000255000", 0x00FF00}, {"000000255", 0xFF0000},
        {"256000000", 0x1000000}, {"001002256", 0x1000000}, {"257000000", 0x000001},
        {"012034056", 0x38220C}, {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseColor(c.text), c.colour) << c.text.constData();
}

TEST_F(MapDocument, LocalImagesComeFromTheMultimediaFoldersOnly)
{
    QDir().mkpath(dir.filePath("media/sub"));
    QFile image(dir.filePath("media/sub/logo.bmp"));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.write("BMP");
    image.close();
    QFile outside(dir.filePath("secret"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("SECRET");
    outside.close();
    // The first folder was not created, so a hit shows that the search goes on to the next one.
    context->multimediaPath = {dir.filePath("empty"), dir.filePath("media")};
    CLvEditDoc doc(*context);
    struct Case
    {
        QByteArray name;
        bool found;
        QByteArray bytes;
    };
    // A backslash works as a folder separator, and subfolders are not searched for a bare name.
    // The file "secret" exists and is readable, so the last two cases fail because of their names:
    // one climbs out of the folders, the other is absolute.
    const Case cases[] = {
        {"sub/logo.bmp", true, "BMP"},
        {"sub\\logo.bmp", true, "BMP"},
        {"logo.bmp", false, ""},
        {"../secret", false, ""},
        {dir.filePath("secret").toLocal8Bit(), false, ""},
    };
    for (const Case& c : cases) {
        QBuffer out;
        out.open(QIODevice::ReadWrite);
        EXPECT_EQ(doc.FetchItem(c.name, out, Image, 1), c.found) << c.name.constData();
        EXPECT_EQ(out.data(), c.bytes) << c.name.constData();
    }
}

TEST(MapHistoryList, NewestFirstUpToTheDepth)
{
    MapHistory history(2);
    history.AddMapHistory("a", "1 1", "Not provided", 1);
    history.AddMapHistory("b", "2 1", "Not provided", 1);
    history.AddMapHistory("c", "3 1", "9 9", 0);
    ASSERT_EQ(history.GetEntries().size(), 2);
    // The length 10 is flag, name and zero byte (3), "3 1" and its zero byte (4) and "9 9" (3).
    // The literal is split so that a digit after \0 is not read as part of the octal escape.
    EXPECT_EQ(history.GetEntries()[0], QByteArray("\0c\0" "3 1\0" "9 9", 10));
    EXPECT_TRUE(history.GetEntries()[1].startsWith("\1b"));
    // A smaller depth drops the oldest entries at once, without waiting for the next add. At depth
    // 0 an add returns an empty entry and stores nothing, and a negative depth also empties the
    // list.
    history.SetDepth(1);
    EXPECT_EQ(history.GetEntries().size(), 1);
    history.SetDepth(0);
    EXPECT_TRUE(history.GetEntries().isEmpty());
    EXPECT_TRUE(history.AddMapHistory("d", "4 1", "", 1).isEmpty());
    EXPECT_TRUE(history.GetEntries().isEmpty());
    history.SetDepth(2);
    EXPECT_EQ(history.AddMapHistory("e"), QByteArray("\0e", 2));
    history.AddMapHistory({}); // an empty name only trims
    EXPECT_EQ(history.GetEntries().size(), 1);
    history.SetDepth(-1);
    EXPECT_TRUE(history.GetEntries().isEmpty());
}

TEST(MapHistoryList, EntryHoldsTheFlagTheNameAndBothChecksums)
{
    // The checksums are written only when both are given; a displayed one alone is left out, and
    // the entry is just flag and name.
    const struct
    {
        const char* name;
        QByteArray displayed;
        QByteArray onSite;
        int flag;
        QByteArray entry;
    } cases[] = {
        {"both checksums", "123 4", "567 8", 1, QByteArray("\1ADMIT\0" "123 4\0" "567 8", 18)},
        {"one checksum only", "123 4", {}, 0, QByteArray("\0ADMIT", 6)},
        {"none", {}, {}, 0, QByteArray("\0ADMIT", 6)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapHistory::FormatEntry("ADMIT", c.displayed, c.onSite, c.flag), c.entry) << c.name;
}

TEST_F(MapDocument, BusyCountsNestedSubMapLoads)
{
    CLvEditDoc doc(*context);
    doc.SetBusy(true);
    doc.SetBusy(true);
    doc.SetBusy(false);
    EXPECT_TRUE(doc.IsBusy());
    doc.SetBusy(false);
    EXPECT_FALSE(doc.IsBusy());
    // One false too many is ignored. If it took the count to -1, the next true would only bring it
    // back to 0 and the document would not count as busy.
    doc.SetBusy(false);
    doc.SetBusy(true);
    EXPECT_TRUE(doc.IsBusy());
}
