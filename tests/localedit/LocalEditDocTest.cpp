/*
 * Drives CLocalEditDoc with single keys, host bytes and direct changes to its screen model, and
 * reads the result back from that model. Tests that need only the document make a
 * TemporarySettings before it; those that load, save or expect message boxes go through
 * EditorUnderTest and its session. The save tests compare file bytes, or replay the file in a
 * second editor and compare the two screens.
 */
#include "LocalEditFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalEditDoc, StartsAsAnEmptyWrappingScreen)
{
    TemporarySettings settings;
    CLocalEditDoc doc;
    EXPECT_EQ(doc.screen.screenRows, 24);
    EXPECT_EQ(doc.screen.regionBottomRow, 23);
    EXPECT_EQ(doc.screen.scrollMode, 0);
    EXPECT_EQ(doc.screen.statusLineMode, 0);
    EXPECT_EQ(doc.terminal().modePaneText, "BLK");
    EXPECT_EQ(doc.cursorMode, CLocalEditDoc::CursorNoChange);
    EXPECT_EQ(doc.backgroundMode, CLocalEditDoc::BackgroundDefault);
    EXPECT_EQ(doc.header.size(), 100);
    EXPECT_EQ(doc.header.left(4), "N  Y");
}

// Keys and replayed bytes edit the screen at the cursor.
TEST(LocalEditDoc, SendCharMovesAndWrapsTheCursor)
{
    struct Case
    {
        const char* name;
        int col, row;
        unsigned char byte;
        int wantCol, wantRow;
    };
    // Each move wraps within its own row or column: backspace at column 0 of row 3 goes to column
    // 79 of the same row, not to row 2, and a line feed in row 23 keeps column 5.
    const Case cases[] = {
        {"backspace wraps to the row's last column", 0, 3, 0x08, 79, 3},
        {"line feed wraps to the first row", 5, 23, 0x0A, 5, 0},
        {"cursor up wraps to the last row", 5, 0, 0x0B, 5, 23},
        {"cursor right wraps to the row's first column", 79, 3, 0x0C, 0, 3},
        {"carriage return", 40, 3, 0x0D, 0, 3},
        {"a printable byte is put and the cursor moves on", 10, 3, 'x', 11, 3},
        {"another byte is ignored", 10, 3, 0x07, 10, 3},
    };
    for (const Case& c : cases) {
        TemporarySettings settings;
        CLocalEditDoc doc;
        doc.terminal().SetCursorPos(c.col, c.row);
        // The result counts bytes taken, not changes made, so the ignored 0x07 gives 1 as well.
        EXPECT_EQ(doc.SendChar(c.byte), 1);
        EXPECT_EQ(doc.screen.cursorCol, c.wantCol) << c.name;
        EXPECT_EQ(doc.screen.cursorRow, c.wantRow) << c.name;
    }
    TemporarySettings settings;
    CLocalEditDoc doc;
    doc.terminal().SetCursorPos(10, 3);
    EXPECT_EQ(doc.Send("Hi"), 2);
    EXPECT_EQ(doc.screen.charAt(10, 3), 'H');
    EXPECT_EQ(doc.screen.charAt(11, 3), 'i');
    EXPECT_EQ(doc.connection(), nullptr);
}

TEST(LocalEditDoc, StepToGlyphPassesAttributeCells)
{
    TemporarySettings settings;
    CLocalEditDoc doc;
    // Character code 0 marks an attribute cell. Two side by side show that a step passes the whole
    // run and not just one cell.
    doc.screen.screenChars[ScreenModel::index(5, 2)] = 0;
    doc.screen.screenChars[ScreenModel::index(6, 2)] = 0;
    doc.terminal().SetCursorPos(5, 2);
    doc.StepToGlyph(CLocalEditDoc::Right);
    EXPECT_EQ(doc.screen.cursorCol, 7);
    doc.terminal().SetCursorPos(6, 2);
    doc.StepToGlyph(CLocalEditDoc::Left);
    EXPECT_EQ(doc.screen.cursorCol, 4);
    // Typing onto an attribute cell leaves the cursor on the next character.
    doc.terminal().SetCursorPos(4, 2);
    // The character lands in column 4 and the cursor moves to 5; columns 5 and 6 hold 0, so it
    // goes on to 7.
    doc.SendChar('a');
    EXPECT_EQ(doc.screen.cursorCol, 7);
}

TEST(LocalEditDoc, OverridesRecordFeatureBackgroundAndHelp)
{
    TemporarySettings settings;
    CLocalEditDoc doc;
    doc.ProcessHostData(Esc + "`0");
    EXPECT_EQ(doc.cursorMode, CLocalEditDoc::CursorOff);
    doc.ProcessHostData(Esc + "`1");
    EXPECT_EQ(doc.cursorMode, CLocalEditDoc::CursorOn);
    doc.ProcessHostData(Esc + "`;");
    EXPECT_EQ(doc.screen.screenCols, 132);
    doc.SetBackgroundFile("wall.bmp");
    EXPECT_EQ(doc.backgroundMode, CLocalEditDoc::BackgroundYes);
    // An empty name is recorded as a choice of no background, which differs from the
    // BackgroundDefault of a new document.
    doc.SetBackgroundFile({});
    EXPECT_EQ(doc.backgroundMode, CLocalEditDoc::BackgroundNo);
    doc.ApplyHelpTarget("page", 6);
    EXPECT_EQ(doc.helpText, "page");
    EXPECT_EQ(doc.helpOption, 6);
}

TEST(LocalEditDoc, LoadingMissingShortAndHeaderOnlyFiles)
{
    EditorUnderTest e;
    EXPECT_FALSE(e.doc().OnOpenDocument(e.path("absent")));
    // Without a path nothing is written.
    EXPECT_TRUE(e.doc().OnCloseDocument());
    EXPECT_FALSE(QFile::exists(e.path("absent")));

    // A file of the header alone: cursor on, so the save turns it on.
    QByteArray header(100, '-');
    header[0] = 'N';
    e.writeFile("HEADER", header);
    ASSERT_TRUE(e.doc().OnOpenDocument(e.path("HEADER")));
    EXPECT_EQ(e.doc().cursorMode, CLocalEditDoc::CursorOn);
    EXPECT_TRUE(e.view().caret().GetCaretStyle() & ViewCaret::CaretVisible);
    ASSERT_TRUE(e.doc().OnCloseDocument());
    const QByteArray saved = e.readFile("HEADER");
    EXPECT_EQ(saved.left(100), header);
    EXPECT_EQ(saved.mid(100, 6), Esc + "`:" + Esc + "`1");

    // A short file gives the header of a new screen.
    EditorUnderTest shortFile;
    // Three bytes are too few for the 100-byte header. The open still succeeds, but the saved
    // header begins with N, not with this Y.
    shortFile.writeFile("SHORT", "Y\x01\x02");
    ASSERT_TRUE(shortFile.doc().OnOpenDocument(shortFile.path("SHORT")));
    ASSERT_TRUE(shortFile.doc().OnCloseDocument());
    QByteArray fresh(100, ' ');
    fresh[0] = 'N';
    fresh[3] = 'Y';
    EXPECT_EQ(shortFile.readFile("SHORT").left(100), fresh);
}

TEST(LocalEditDoc, ANewScreenIsSavedWhereItWasOpened)
{
    EditorUnderTest e;
    // The file does not exist yet; Open still keeps the path for the save.
    e.session->Open(e.path("WKMAP"));
    e.doc().Send("Hello");
    QSignalSpy closing(e.session.get(), &LocalEditSession::closeRequested);
    e.view().action(CLocalEditView::SaveAndQuit)->trigger();
    EXPECT_EQ(closing.count(), 1);
    EditorUnderTest replay;
    replay.writeFile("WKMAP", e.readFile("WKMAP"));
    replay.session->Open(replay.path("WKMAP"));
    EXPECT_EQ(DescribeScreen(replay), DescribeScreen(e));
}

TEST(LocalEditDoc, ASaveThatFailsIsReportedAndTheEditorStays)
{
    EditorUnderTest e;
    e.doc().SetPathName(e.path("no-such-folder/WKMAP"));
    QSignalSpy closing(e.session.get(), &LocalEditSession::closeRequested);
    e.view().action(CLocalEditView::SaveAndQuit)->trigger();
    EXPECT_EQ(closing.count(), 0);
    ASSERT_EQ(e.boxes.size(), 1);
    EXPECT_TRUE(e.boxes[0].startsWith("The screen file ")) << e.boxes[0].toStdString();
    EXPECT_TRUE(e.boxes[0].contains("could not be written")) << e.boxes[0].toStdString();

    // A screen whose text cannot be saved keeps the file that was there.
    EditorUnderTest refused;
    refused.writeFile("WKMAP", "old");
    refused.doc().SetPathName(refused.path("WKMAP"));
    OverlayControls::Request check;
    check.type = 2;
    check.rect = {1, 14, 5, 15};
    // 0xF8 opens and closes the record of a type 2 control, so inside a text it would end the
    // record early.
    check.checkedText = "\xF8";
    refused.view().CreateOverlayControl(check);
    EXPECT_FALSE(refused.session->Save());
    EXPECT_EQ(refused.readFile("WKMAP"), "old");
    ASSERT_EQ(refused.boxes.size(), 1);
    EXPECT_TRUE(refused.boxes[0].contains("0xF8")) << refused.boxes[0].toStdString();
}

TEST(LocalEditDoc, MoveTextSizeZonesKeepsTheirFormat)
{
    TemporarySettings settings;
    CLocalEditDoc doc;
    ASSERT_TRUE(doc.terminal().AddTextSizeZone({2, 2, 12, 4}, 0x12));
    // Source and target differ by ten rows, so the zone with top 2 and bottom 4 arrives at 12 and
    // 14 with its columns unchanged, and its old cells fall back to size 1.
    doc.MoveTextSizeZones({0, 0, 20, 6}, {0, 10, 20, 16}, false);
    EXPECT_EQ(doc.screen.findTextSizeZone(2, 12), (CellRect{2, 12, 12, 14}));
    EXPECT_EQ(doc.screen.formats[ScreenModel::index(2, 12)].format, 0x12);
    EXPECT_EQ(doc.screen.getTextSize(2, 2), 1);
}

TEST(LocalEditDoc, CopyScreenFromMarksTheCellsThatChange)
{
    TemporarySettings settings;
    CLocalEditDoc from;
    CLocalEditDoc to;
    from.screen.screenChars[ScreenModel::index(3, 3)] = 'q';
    // Column 7 is far enough from column 3 that the cells around this attribute do not overlap the
    // changed character, so the count at the end is 1 + 1 + 4.
    from.screen.screenAttrs[ScreenModel::index(7, 3)] = '4';
    from.hotSpots.AddHotSpot(0, 0, 5, 1, 0, 0, "X", {}, 1, {});
    from.cursorMode = CLocalEditDoc::CursorOff;
    // Clears earlier flags so that the final count covers the copy alone.
    to.screen.clearChangedFlags();
    to.CopyScreenFrom(from);
    EXPECT_EQ(to.screen.charAt(3, 3), 'q');
    EXPECT_EQ(to.hotSpots.GetCount(), 1);
    EXPECT_EQ(to.cursorMode, CLocalEditDoc::CursorOff);
    // The changed character, the changed attribute and its four neighbours.
    EXPECT_EQ(to.screen.changedCellCount(), 6);
}

} // namespace
