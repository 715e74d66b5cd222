/*
 * Builds serialized object records in memory, loads them into a CLvRect and checks what the loader
 * makes of them. rectRecord joins the common fields and a rectangle part into one closed record,
 * and ReadRecord reports how many bytes it consumed. The cases run from a full version 18 record,
 * which is also written back, through older and newer versions to damaged input, named colours and
 * access levels. The colour and access tests depend on global state, which they replace for the
 * length of a test.
 */
#include <gtest/gtest.h>

#include "ArchiveHelpers.h"
#include "DefaultColors.h"
#include "LvRect.h"
#include "MapFakes.h"
#include "MapFixtures.h"

namespace {

// With defaultbg at -1 no named colour is chosen, so bgcolor reaches the object as given. Close
// ends the outer block that BeginRecord opened, so it has to come after the rectangle part.
QByteArray rectRecord(const CommonFields& c, int transparent = 0, int bgcolor = 0x00FFFFFF,
                      int defaultbg = -1)
{
    ByteBuilder b;
    BeginRecord(b, c);
    RectPart(b, transparent, bgcolor, defaultbg);
    return b.Close().bytes;
}

// Two named colours for the index tests.
class NamedColors : public ::testing::Test
{
protected:
    // The colour list is a global, so it is saved here and put back in TearDown; otherwise later
    // tests would load with these two colours.
    void SetUp() override
    {
        saved = theDefaultColors;
        theDefaultColors = {CDefaultColors(0, "Zero", 0x000A0B0C), CDefaultColors(1, "One", 0x00010203)};
    }
    void TearDown() override { theDefaultColors = saved; }
    QList<CDefaultColors> saved;
};

} // namespace

// The common fields are set to telling values before the record is built, so a field read from the
// wrong place shows up. enabledNow, visibleNow and requestedVisible must follow the stored zeros,
// and savedWeight the stored weight of 2.
TEST(ObjectRecord, Version18ReadsEveryCommonField)
{
    CommonFields c;
    c.neighbor[0] = 200;
    c.neighbor[1] = 300;
    c.neighbor[2] = 5;
    c.neighbor[3] = 6;
    c.tabctrlid = 7;
    c.tabctrlindex = 2;
    c.enabled = 0;
    c.visible = 0;
    c.checkserver = 1;
    const QByteArray bytes = rectRecord(c, 0, 0x00ABCDEF, -1);
    CLvRect r;
    EXPECT_EQ(ReadRecord(bytes, r), bytes.size());
    EXPECT_EQ(r.rect, (MapRect{10, 20, 110, 70}));
    EXPECT_EQ(r.weight, 2);
    EXPECT_EQ(r.color, 0x00123456u);
    EXPECT_EQ(r.ID, 42);
    EXPECT_EQ(r.group, 3);
    EXPECT_EQ(r.tabctrlid, 7);
    EXPECT_EQ(r.tabctrlindex, 2);
    EXPECT_EQ(r.clickoption, 1);
    EXPECT_EQ(r.helptext, "help");
    EXPECT_EQ(r.checkserver, 1);
    EXPECT_EQ(r.origresX, 1024);
    EXPECT_EQ(r.origresY, 768);
    EXPECT_EQ(r.neighbor, (MapRect{200, 300, 5, 6}));
    EXPECT_EQ(r.description, "desc");
    EXPECT_EQ(r.enabled, 0);
    EXPECT_EQ(r.visible, 0);
    EXPECT_EQ(r.enabledNow, 0);
    EXPECT_EQ(r.visibleNow, 0);
    EXPECT_EQ(r.requestedVisible, 0);
    EXPECT_EQ(r.bgcolor, 0x00ABCDEFu);
    EXPECT_EQ(r.savedWeight, 2);
    // The writer gives back the same bytes.
    EXPECT_EQ(WriteRecord(r).toHex(), bytes.toHex());
}

// Each row sits at a version where a field starts to be read. Version 5 still yields an empty help
// text and version 6 yields "help"; version 10 falls back to 800 x 600 and version 11 reads 1024 x
// 768.
TEST(ObjectRecord, OldVersionsTakeDefaults)
{
    const struct
    {
        int version;
        int group;
        int clickoption;
        QByteArray helptext;
        int origresX;
    } cases[] = {
        {1, 1, 0, "", 800},
        {3, 3, 0, "", 800},
        {5, 3, 1, "", 800},
        {6, 3, 1, "help", 800},
        {7, 3, 1, "help", 800},
        {10, 3, 1, "help", 800},
        {11, 3, 1, "help", 1024},
    };
    for (const auto& t : cases) {
        CommonFields c;
        c.version = t.version;
        // 99 survives loading below version 7; from 7 on the object ends up with 12 whatever was
        // set here.
        c.trackerStyle = 99;
        const QByteArray bytes = rectRecord(c);
        CLvRect r;
        EXPECT_EQ(ReadRecord(bytes, r), bytes.size()) << t.version;
        EXPECT_EQ(r.ID, 42) << t.version;
        EXPECT_EQ(r.group, t.group) << t.version;
        EXPECT_EQ(r.clickoption, t.clickoption) << t.version;
        EXPECT_EQ(r.helptext, t.helptext) << t.version;
        EXPECT_EQ(r.origresX, t.origresX) << t.version;
        EXPECT_EQ(r.origresY, t.origresX == 800 ? 600 : 768) << t.version;
        EXPECT_EQ(r.trackerStyle, t.version < 7 ? 99 : 12) << t.version;
        EXPECT_EQ(r.printoption, -1) << t.version;
        EXPECT_EQ(r.bgcolor, 0x00FFFFFFu) << t.version;
        EXPECT_EQ(r.description, "") << t.version;
        EXPECT_EQ(r.neighbor, (MapRect{-1, -1, -1, -1})) << t.version;
    }
}

// Blocks carry their own end, so unknown fields at the end of a block can be passed over. The
// extra 8 common bytes and the trailing 12345 must not shift any later field, and the 4 bytes of
// the following record must stay unread.
TEST(ObjectRecord, NewerWriterTailsAreSkipped)
{
    CommonFields c;
    c.version = 19;
    c.extraCommon = QByteArray::fromHex("0102030405060708");
    ByteBuilder b;
    BeginRecord(b, c);
    // A rectangle part of version 3 with a field this reader does not know.
    b.Open().Ints({3, 1, 0x00445566, -1, 12345}).Close();
    b.Close();
    b.Int(0x77777777); // the next record's first bytes
    CLvRect r;
    EXPECT_EQ(ReadRecord(b.bytes, r), b.bytes.size() - 4);
    EXPECT_EQ(r.visible, 1);
    EXPECT_EQ(r.ID, 42);
    EXPECT_EQ(r.transparent, 1);
    EXPECT_EQ(r.bgcolor, 0x00445566u);
}

TEST(ObjectRecord, BlockEndPastTheDataIsCorrupt)
{
    QByteArray bytes = rectRecord(CommonFields{});
    bytes[0] = char(0xF0);
    bytes[1] = char(0xFF); // outer end far past the data
    CLvRect r;
    // A plain EXPECT_THROW could not look at the cause, so the exception is caught by hand.
    try {
        ReadRecord(bytes, r);
        FAIL() << "read a record with a block end past the data";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetCause(), CArchiveException::corruptBlock);
    }
}

TEST(ObjectRecord, TruncatedRecordFails)
{
    const QByteArray bytes = rectRecord(CommonFields{});
    // The cuts cover no data at all, a first integer that is itself incomplete, two places further
    // in, and a record lacking just its last byte.
    for (int cut : {0, 3, 10, 40, int(bytes.size()) - 1}) {
        CLvRect r;
        EXPECT_THROW(ReadRecord(bytes.left(cut), r), CArchiveException) << cut;
    }
}

// An index from 0 to count - 1 replaces the stored colour; -1 and 2, with two colours defined,
// leave it alone. The index itself is kept even when it is out of range.
TEST_F(NamedColors, ValidIndexesReplaceColours)
{
    const struct
    {
        int bordercolor, mouseovercolor, defaultbg;
        ColorRef color, mouseOver, bg;
    } cases[] = {
        {0, 1, 1, 0x000A0B0C, 0x00010203, 0x00010203},
        {-1, -1, -1, 0x00123456, 0x00000099, 0x00FFFFFF},
        {2, 2, 2, 0x00123456, 0x00000099, 0x00FFFFFF}, // index == count
    };
    for (const auto& t : cases) {
        CommonFields c;
        c.bordercolor = t.bordercolor;
        c.mouseovercolor = t.mouseovercolor;
        CLvRect r;
        // Set before loading, so that a surviving 0x99 proves that an invalid index leaves the
        // member untouched.
        r.mouseOverColor = 0x99;
        ReadRecord(rectRecord(c, 0, 0x00FFFFFF, t.defaultbg), r);
        EXPECT_EQ(r.color, t.color);
        EXPECT_EQ(r.mouseOverColor, t.mouseOver);
        EXPECT_EQ(r.bgcolor, t.bg);
        EXPECT_EQ(r.bordercolor, t.bordercolor);
    }
}

// Level 1 comes out when security groups are on and the object is not exempt; otherwise the level
// is 2. The version 14 row asks for an exemption and still gets 1.
TEST(ObjectRecord, AccessLevelAfterLoading)
{
    FakeMapApplication app;
    ScopedMapApplication scope(&app);
    const struct
    {
        bool groups;
        int version;
        int exempt;
        int level;
    } cases[] = {
        {false, 18, 0, 2},
        {true, 18, 0, 1},
        {true, 18, 1, 2},
        {true, 14, 1, 1}, // exemption not stored before version 15
    };
    for (const auto& t : cases) {
        app.securityGroups = t.groups;
        CommonFields c;
        c.version = t.version;
        c.securityexempt = t.exempt;
        CLvRect r;
        ReadRecord(rectRecord(c), r);
        EXPECT_EQ(r.accessLevel, t.level) << t.groups << " " << t.version << " " << t.exempt;
    }
}
