/*
 * Compares the exact bytes ScreenMapFile::Write makes from a document and its view data. The
 * output runs in a fixed order: a 100-byte header, settings, the command block between 0xEB bytes,
 * an attribute pass, a text pass and a closing ESC O, with the home byte 0x1E after each pass.
 * Screens are set up straight in the model, so these tests do not depend on how host data is read.
 */
#include "LocalEditFixture.h"

#include <ScreenMapFile.h>

#include <gtest/gtest.h>

namespace {

QByteArray DefaultHeader()
{
    QByteArray h(100, ' ');
    h[0] = 'N';
    h[3] = 'Y';
    return h;
}

// The bytes of the text pass: after the command block and the attribute
// pass's home, up to the closing home and ESC O.
QByteArray TextPass(const QByteArray& file)
{
    // The last 0xEB is taken as the end of the block, so a screen under test must not cause that
    // byte in either pass.
    const qsizetype blockEnd = file.lastIndexOf('\xEB');
    const qsizetype from = file.indexOf('\x1e', blockEnd) + 1;
    // Leaves out the final three bytes: the closing home, ESC and O.
    const qsizetype to = file.size() - 3;
    return file.mid(from, to - from);
}

QByteArray AttributePass(const QByteArray& file)
{
    const qsizetype blockEnd = file.lastIndexOf('\xEB');
    // The first home after the block ends this pass; with nothing to mark, the result is empty.
    return file.mid(blockEnd + 1, file.indexOf('\x1e', blockEnd) - blockEnd - 1);
}

void Put(CLocalEditDoc& doc, int col, int row, const QByteArray& text)
{
    // Writes codes without moving the cursor or checking the row's width, so the text must fit
    // behind col.
    for (qsizetype i = 0; i < text.size(); ++i)
        doc.screen.screenChars[ScreenModel::index(col + int(i), row)] =
            static_cast<unsigned char>(text[i]);
}

void PutAttributeCell(CLocalEditDoc& doc, int col, int row, char following)
{
    // The attribute goes to the next cell alone, so col must not be the row's last column.
    doc.screen.screenChars[ScreenModel::index(col, row)] = 0;
    doc.screen.screenAttrs[ScreenModel::index(col + 1, row)] = static_cast<unsigned char>(following);
}

TEST(ScreenMapWriter, AnEmptyScreenIsHeaderSettingsAndAnEmptyBlock)
{
    TemporarySettings settings;
    CLocalEditDoc doc;
    const ScreenMapFile::Written w = ScreenMapFile::Write(doc, {});
    ASSERT_TRUE(w.error.isEmpty()) << w.error.toStdString();
    // The 80 columns give ESC ` : and CursorNoChange adds nothing. Both passes are empty, which
    // leaves their two home bytes side by side.
    const QByteArray expected = DefaultHeader()
        + QByteArray("\x1b`:" "\x1bN" "\xEB" "\xDA\xDA" "\xD5" "0000000000" "\xD5" "\xEB"
                     "\x1e" "\x1e" "\x1bO");
    EXPECT_EQ(Shown(w.bytes), Shown(expected));
}

struct TextPassCase
{
    const char* name;
    std::function<void(CLocalEditDoc&)> build;
    QByteArray expected;
};

TEST(ScreenMapWriter, TextPassWritesSpacesAddressesGraphicsAndAttributes)
{
    // An address takes four bytes, so it pays off from the fifth pending space: b in column 6 of
    // row 0 becomes ESC = with a space (0 + 32) and & (6 + 32). The decimal form counts from one,
    // so column 100 of row 0 is 1R101C. Before the normal attribute the text pass only steps
    // right, because the attribute pass has already written that cell.
    const TextPassCase cases[] = {
        {"four pending spaces are written", [](CLocalEditDoc& d) { Put(d, 0, 0, "a    b"); },
         "a    b"},
        {"five pending spaces become the cell's address",
         [](CLocalEditDoc& d) { Put(d, 0, 0, "a     b"); }, "a\x1b= &b"},
        {"spaces at a row's end run on into the next row",
         [](CLocalEditDoc& d) {
             Put(d, 78, 0, "a");
             Put(d, 1, 1, "b");
         },
         At(78, 0) + "a  b"},
        {"a box-drawing character goes through the graphics set",
         [](CLocalEditDoc& d) { Put(d, 0, 0, "\xC4\xDA"); }, "\x1bH:\x1bH2"},
        {"an attribute cell before a changed attribute",
         [](CLocalEditDoc& d) {
             PutAttributeCell(d, 0, 0, '4');
             Put(d, 1, 0, "x");
         },
         "\x1bG4x"},
        {"an attribute cell before the normal attribute steps over",
         [](CLocalEditDoc& d) {
             PutAttributeCell(d, 0, 0, '0');
             Put(d, 1, 0, "x");
         },
         "\x0cx"},
        {"a character beyond column 80 is addressed in decimal",
         [](CLocalEditDoc& d) {
             d.screen.screenCols = 132;
             Put(d, 100, 0, "w");
         },
         "\x1b" "a1R101Cw"},
    };
    for (const TextPassCase& c : cases) {
        TemporarySettings settings;
        CLocalEditDoc doc;
        c.build(doc);
        const ScreenMapFile::Written w = ScreenMapFile::Write(doc, {});
        EXPECT_EQ(Shown(TextPass(w.bytes)), Shown(c.expected)) << c.name;
    }
}

TEST(ScreenMapWriter, AttributePassMarksAttributeCellsBeforeTheNormalAttribute)
{
    TemporarySettings settings;
    CLocalEditDoc doc;
    PutAttributeCell(doc, 5, 2, '0');
    PutAttributeCell(doc, 9, 2, '4');
    const ScreenMapFile::Written w = ScreenMapFile::Write(doc, {});
    // Only the cell before attribute 0 appears here; the one before 4 is left to the text pass.
    EXPECT_EQ(Shown(AttributePass(w.bytes)), Shown(At(5, 2) + Esc + "G0"));
}

TEST(ScreenMapWriter, ColumnsAndCursorChoices)
{
    TemporarySettings settings;
    CLocalEditDoc doc;
    doc.screen.screenCols = 132;
    doc.cursorMode = CLocalEditDoc::CursorOff;
    // The seventh byte is the ESC of the next sequence, which shows that nothing stands between
    // the cursor choice and it.
    EXPECT_EQ(ScreenMapFile::Write(doc, {}).bytes.mid(100, 7), Esc + "`;" + Esc + "`0" + Esc);
    doc.screen.screenCols = 80;
    doc.cursorMode = CLocalEditDoc::CursorOn;
    // Y in the first header byte adds ESC + ahead of the column choice, giving 2 + 3 + 3 bytes.
    doc.header[0] = 'Y';
    EXPECT_EQ(ScreenMapFile::Write(doc, {}).bytes.mid(100, 8), Esc + "+" + Esc + "`:" + Esc + "`1");
}

TEST(ScreenMapWriter, HotSpotIdsOfAnyCursorCellKeepTheirSign)
{
    TemporarySettings settings;
    CLocalEditDoc doc;
    doc.hotSpots.AddHotSpot(0, 8, 10, 9, -1, -1, "Go", "Tip", 1, {});
    const QByteArray bytes = ScreenMapFile::Write(doc, {}).bytes;
    // The id is two characters for the row and three for the column, so -1, -1 becomes -1-01 and
    // the record keeps its length. The label follows in a record of its own, tied to the hot spot
    // by its top left cell, 08 000.
    EXPECT_TRUE(bytes.contains("\xFF" "0800009010" "-1-01" "Go" "\xFF" "\xFB" "08000" "Tip" "\xFB"))
        << Shown(bytes);
}

// Texts that cannot be written so that they read back are refused with a
// reason, and nothing is written.
TEST(ScreenMapWriter, RefusesTextsThatWouldNotReadBack)
{
    struct Case
    {
        const char* name;
        ScreenMapControl control;
        const char* reason;
    };
    // Messages count rows and columns from one, so the cell at column 1, row 14 is reported as row
    // 15 column 2.
    ScreenMapControl check{2, {1, 14, 5, 15}, 14, 1, "Y", "N", "X\xF8", 9, false, '0', 0};
    // A three-digit length field ends at 999, so 1000 bytes are one too many.
    ScreenMapControl combo{3, {1, 15, 10, 16}, 15, 1, "c", {}, QByteArray(1000, 'i'), 0, false, '8', 0};
    // An edit that is not chained may hold 0xFA, since it can go into the record without lengths;
    // being chained takes that way out.
    ScreenMapControl chained{1, {1, 12, 30, 13}, 12, 1, "x\xFA", {}, {}, 0, true, '4', 0};
    const Case cases[] = {
        {"code byte", check,
         "The screen cannot be saved: the control at row 15 column 2 has a text holding the byte "
         "0xF8 that ends its record."},
        {"long text", combo,
         "The screen cannot be saved: the control at row 16 column 2 has a text of 1000 bytes (at "
         "most 999 fit)."},
        {"code byte of an edit that needs the counted form", chained,
         "The screen cannot be saved: the control at row 13 column 2 has a text holding the byte "
         "0xFA that ends its record."},
    };
    for (const Case& c : cases) {
        TemporarySettings settings;
        CLocalEditDoc doc;
        ScreenMapViewData view;
        view.controls.append(c.control);
        const ScreenMapFile::Written w = ScreenMapFile::Write(doc, view);
        EXPECT_EQ(w.error.toStdString(), c.reason) << c.name;
        // An error comes with no bytes at all, so a caller has no partial screen to store.
        EXPECT_TRUE(w.bytes.isEmpty()) << c.name;
    }
}

} // namespace
