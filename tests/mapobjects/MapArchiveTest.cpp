/*
 * Builds map archives byte by byte and checks what ReadMapArchive makes of them: an object count,
 * object records and then a versioned map header. mapBytes puts one rectangle record before the
 * header, and read and write run the archive functions over memory buffers. The tests compare
 * header fields or the rewritten bytes, for current, older and truncated headers.
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include "DefaultColors.h"
#include "LvBrowser.h"
#include "LvObject.h"
#include "MapArchive.h"
#include "MapFixtures.h"

namespace {

// Header fields of a given version, by hand.
ByteBuilder& header(ByteBuilder& b, int version, const QByteArray& helpserver = "help/page.htm",
                    int backdropW = 0, int backdropH = 0, int viewVersion = 5,
                    const QByteArray& appcode = "LAB")
{
    // Each version appends its fields behind the earlier ones, so the order of these steps is the
    // byte order and a new version belongs at the end.
    b.Int(version).Ints({0, 0, 800, 600});
    if (version >= 1)
        b.Font(-13, 400, "Arial");
    if (version >= 2)
        b.Int(10).Str(helpserver);
    if (version >= 3)
        b.Int(1);
    if (version >= 4)
        b.Int(1).Str("menu.ps");
    if (version >= 5)
        b.Int(1);
    if (version >= 6)
        b.Ints({backdropW, backdropH});
    if (version >= 7)
        b.Int(1);
    // The view part has a version of its own: 1 stores a palette of two colours, 2 adds the design
    // size, 4 three integers and 5 the description. So 3 writes the same fields as 2, and 6 the
    // same as 5.
    if (version >= 8) {
        b.Int(viewVersion).Int(2).Int(0x00102030).Int(0x00405060);
        if (viewVersion >= 2)
            b.Ints({1024, 768});
        if (viewVersion >= 4)
            b.Ints({0x00778899, -1, 1});
        if (viewVersion >= 5)
            b.Str("Main menu");
    }
    if (version >= 9)
        b.Int(1);
    if (version >= 10)
        b.Str(appcode).Str("CUST").Int(0);
    return b;
}

QByteArray mapBytes(int version, const QByteArray& helpserver = "help/page.htm", int w = 0,
                    int h = 0, int viewVersion = 5)
{
    ByteBuilder b;
    b.Word(1).NewClass("CLvRect");
    BeginRecord(b, CommonFields{});
    RectPart(b).Close();
    return header(b, version, helpserver, w, h, viewVersion).bytes;
}

// Fills list and h in place, so a value set in h before the call shows whether the reader replaced
// it.
MapReadResult read(const QByteArray& bytes, CLvObList& list, MapHeader& h)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return ReadMapArchive(buffer, list, h);
}

QByteArray write(const CLvObList& list, const MapHeader& h)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteMapArchive(buffer, list, h));
    return data;
}

} // namespace

TEST(MapArchive, Version10RoundTripsByteForByte)
{
    const QByteArray bytes = mapBytes(10);
    CLvObList list;
    MapHeader h;
    const MapReadResult result = read(bytes, list, h);
    EXPECT_TRUE(result.objects.ok);
    EXPECT_TRUE(result.headerComplete);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(h.mapRect, (MapRect{0, 0, 800, 600}));
    EXPECT_STREQ(h.mapFont.faceName, "Arial");
    EXPECT_EQ(h.helpoption, 10);
    EXPECT_EQ(h.helpserver, "help/page.htm");
    EXPECT_EQ(h.psfile, "menu.ps");
    EXPECT_EQ(h.printoption, 1);
    EXPECT_EQ(h.view.palette, (QList<std::uint32_t>{0x00102030, 0x00405060}));
    EXPECT_EQ(h.view.designWidth, 1024);
    EXPECT_EQ(h.view.backgroundColor, 0x00778899u);
    EXPECT_EQ(h.view.centreVertically, 1);
    EXPECT_EQ(h.view.description, "Main menu");
    EXPECT_EQ(h.scrollbars, 1);
    EXPECT_EQ(h.appcode, "LAB");
    EXPECT_EQ(h.custcode, "CUST");
    // Also covers fields without a check of their own above, such as the design height.
    EXPECT_EQ(write(list, h).toHex(), bytes.toHex());
}

TEST(MapArchive, BrowserPanesAreReadAsBrowsersAndWrittenBackByteForByte)
{
    // A frame and two browser panes, the second naming its class by the
    // index the archive gave it (class 1 CLvRect, object 2, class 3
    // CLvBrowser, object 4).
    ByteBuilder b;
    b.Word(3).NewClass("CLvRect");
    BeginRecord(b, CommonFields{});
    RectPart(b).Close();
    const QByteArray addresses[] = {"http://ward/round.htm", "orders.htm"};
    for (int i = 0; i < 2; ++i) {
        if (i == 0)
            b.NewClass("CLvBrowser");
        else
            b.OldClass(3);
        CommonFields c;
        c.id = 50 + i;
        BeginRecord(b, c);
        RectPart(b);
        // The first Close ends the browser's own part, the second the outer block that BeginRecord
        // left open.
        b.Open().Int(1).Str(addresses[i]).Close().Close();
    }
    const QByteArray bytes = header(b, 10).bytes;
    CLvObList list;
    MapHeader h;
    const MapReadResult result = read(bytes, list, h);
    EXPECT_TRUE(result.objects.ok);
    ASSERT_EQ(list.GetCount(), 3);
    for (int i = 0; i < 2; ++i) {
        auto* pane = dynamic_cast<CLvBrowser*>(list.GetAt(1 + i));
        ASSERT_NE(pane, nullptr) << i;
        EXPECT_EQ(pane->ID, 50 + i);
        EXPECT_EQ(pane->URLCaption, addresses[i]);
    }
    EXPECT_EQ(write(list, h).toHex(), bytes.toHex());
}

TEST(MapArchive, OldHeaderVersions)
{
    // In version 6 the print option follows from the backdrop: 640 by 480 gives 2, 0 by 0 gives 0.
    // Version 7 adds an integer, 1, and the same backdrop then gives 1. The design width is 800
    // until version 8 brings a view part with 1024.
    const struct
    {
        int version;
        int backdropW, backdropH;
        int printoption;
        int helpoption;
        int designWidth;
    } cases[] = {
        {0, 0, 0, 0, 14, 800},
        {5, 0, 0, 0, 10, 800},
        {6, 640, 480, 2, 10, 800},
        {6, 0, 0, 0, 10, 800},
        {7, 640, 480, 1, 10, 800},
        {8, 0, 0, 1, 10, 1024},
    };
    for (const auto& t : cases) {
        CLvObList list;
        MapHeader h;
        // No case expects 1, so a width of 800 must have been set by the read.
        h.view.designWidth = 1;
        const MapReadResult result = read(mapBytes(t.version, "x", t.backdropW, t.backdropH), list, h);
        EXPECT_TRUE(result.headerComplete) << t.version;
        EXPECT_EQ(h.mapRect, (MapRect{0, 0, 800, 600})) << t.version;
        EXPECT_EQ(h.printoption, t.printoption) << t.version;
        EXPECT_EQ(h.helpoption, t.helpoption) << t.version;
        EXPECT_EQ(h.view.designWidth, t.designWidth) << t.version;
        if (t.version == 0)
            EXPECT_EQ(h.mapFont.faceName[0], 0);
    }
}

TEST(MapArchive, HelpServerPrefixes)
{
    const struct
    {
        QByteArray stored;
        QByteArray kept;
        int helpoption;
    } cases[] = {
        {"http://host/page", "host/page", 14},
        {"//host/page", "host/page", 10},
        {"///page", "page", 10},
        {"page", "page", 10},
    };
    for (const auto& t : cases) {
        CLvObList list;
        MapHeader h;
        read(mapBytes(2, t.stored), list, h);
        EXPECT_EQ(h.helpserver, t.kept) << t.stored.constData();
        EXPECT_EQ(h.helpoption, t.helpoption) << t.stored.constData();
    }
}

TEST(MapArchive, ViewPartVersions)
{
    // The colour table is global, so it is saved here and put back at the end. The checks between
    // are EXPECTs because a failing ASSERT would return early and leave the changed table to later
    // tests.
    const QList<CDefaultColors> saved = theDefaultColors;
    theDefaultColors = {CDefaultColors(0, "Zero", 0x00010101)};
    // View versions 1 and 2 store no background: 1 keeps the colour set before the read, 2 ends
    // with 0x00C0C0C0. From 4 on the stored colour counts. No case keeps the description set
    // beforehand.
    const struct
    {
        int viewVersion;
        int designWidth;
        ColorRef background;
        QByteArray description;
    } cases[] = {
        {1, 800, 0x00ABCDEF, ""},
        {2, 1024, 0x00C0C0C0, ""},
        {4, 1024, 0x00778899, ""},
        {5, 1024, 0x00778899, "Main menu"},
        {6, 1024, 0x00778899, "Main menu"},
    };
    for (const auto& t : cases) {
        CLvObList list;
        MapHeader h;
        h.view.backgroundColor = 0x00ABCDEF;
        h.view.description = "old";
        const MapReadResult result = read(mapBytes(8, "x", 0, 0, t.viewVersion), list, h);
        EXPECT_TRUE(result.headerComplete) << t.viewVersion;
        EXPECT_EQ(h.view.designWidth, t.designWidth) << t.viewVersion;
        EXPECT_EQ(h.view.backgroundColor, t.background) << t.viewVersion;
        EXPECT_EQ(h.view.description, t.description) << t.viewVersion;
    }
    theDefaultColors = saved;
}

TEST(MapArchive, ShortHeaderKeepsWhatWasRead)
{
    const QByteArray bytes = mapBytes(10);
    // Cut inside the view part's design size.
    const qsizetype cut = bytes.lastIndexOf(QByteArray::fromHex("0004000000030000"));
    // The pattern is 1024 and 768 as little-endian 32-bit integers. The rectangle's common part
    // holds the same pair in origresX and origresY, so the search must run from the end to hit the
    // view part.
    ASSERT_GT(cut, 0);
    CLvObList list;
    MapHeader h;
    // Two more bytes leave half of the design width. Fields before the cut keep their stored
    // values, while scrollbars, which follows the view part, stays 0.
    const MapReadResult result = read(bytes.left(cut + 2), list, h);
    EXPECT_TRUE(result.objects.ok);
    EXPECT_FALSE(result.headerComplete);
    EXPECT_EQ(h.psfile, "menu.ps");
    EXPECT_EQ(h.scrollbars, 0);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(MapArchive, PaletteCountBoundByTheData)
{
    ByteBuilder b;
    b.Word(0);
    header(b, 7);
    // The empty object list takes two bytes, so index 2 is the low byte of the header version.
    // Asking header for version 8 instead would have written a complete view part before the
    // damaged one.
    b.bytes[2] = 8; // the header version: a view part follows
    b.Int(5).Int(0x40000000); // claiming a billion palette entries
    CLvObList list;
    MapHeader h;
    EXPECT_FALSE(read(b.bytes, list, h).headerComplete);
}

TEST(MapArchive, ApplicationCodeRule)
{
    // A stored code is upper-cased and cut to four letters, as abcdef gives ABCD, and wins over
    // the path. Otherwise the first folder is treated the same way, clinical/x giving CLIN, except
    // that shared gives OS.
    const struct
    {
        QByteArray stored, path, code;
    } cases[] = {
        {"", "shared/menu", "OS"},   {"", "lab/x", "LAB"}, {"", "clinical/x", "CLIN"},
        {"", "menu", ""},            {"lab", "x/y", "LAB"}, {"abcdef", "", "ABCD"},
    };
    for (const auto& t : cases)
        EXPECT_EQ(NormalizeAppCode(t.stored, t.path), t.code) << t.path.constData();
}
