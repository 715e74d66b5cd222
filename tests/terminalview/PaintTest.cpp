/*
 * Tests what the view draws by reading pixels from images of it. Most tests feed host output into
 * the fixture's document, let the view paint and then either compare exact pixels for fills and
 * rules or count pixels near a colour for text. Changed cells drive the drawing: output and tests
 * mark them, and a repaint draws them and clears the marks. A test that alters options or labels
 * directly therefore has to mark cells or force a repaint before it looks. Printing, profile
 * options and cell geometry are covered as well.
 */
#include "ViewFixture.h"

#include "IniFile.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

// Expected colours pass through the program's own conversion, so the tests make no assumption
// about the byte order of ColorRef.
QColor Rgb(ColorRef c)
{
    return ToQColor(c);
}

// Each channel is compared by itself. With black and a tolerance of 60, a pixel of (60, 60, 60)
// counts and one of (61, 0, 0) does not, which lets in the softened edges of glyphs.
bool Near(QColor a, QColor b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels of the rectangle near the colour.
int CountNear(const QImage& image, const QRect& r, QColor color, int tolerance = 40)
{
    int n = 0;
    // QRect's right and bottom are the last pixels inside, hence the inclusive loops. Parts of the
    // rectangle outside the image add nothing, so a wrong rectangle shows up as a count of zero.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.rect().contains(x, y) && Near(image.pixelColor(x, y), color, tolerance))
                ++n;
    return n;
}

// The inside of a cell, away from borders and rules.
QRect Inside(const QRect& cell)
{
    // A cell of 9 by 17 pixels leaves 5 by 13, without the rules of reverse cells, underlines or
    // etched edges. At 6 pixels per cell only two columns of pixels remain.
    return cell.adjusted(2, 2, -2, -2);
}

// The sample lies two pixels below the top because the first pixel row of a reverse cell is a
// black rule. It gives the fill colour exactly, without a tolerance.
QColor Background(const QImage& image, const QRect& cell)
{
    // The top-left inside corner is clear of glyphs in this font.
    return image.pixelColor(cell.left() + 1, cell.top() + 2);
}

const QColor NormalBg = Rgb(0xE6E6E6);
const QColor ReverseBg = Rgb(0xCE6D08);

} // namespace

TEST(Paint, NormalReverseAndUnderlinedCells)
{
    ViewFixture f;
    // An attribute takes up a cell of its own. In row 2 the letters AB are in columns 0 and 1, the
    // attribute in 2, REV in 3 to 5, two reverse blanks in 6 and 7, the next attribute in 8 and xy
    // from 9.
    f.Feed(At(2, 0) + "AB" + Attr('4') + "REV  " + Attr('0') + "xy" + At(4, 0) + Attr('8') + "UND"
           + Attr('0'));
    f.Save("attributes");
    const QImage shot = f.Shot();

    // Normal: black text on the default colour 0.
    EXPECT_EQ(Background(shot, f.Cell(0, 2)), NormalBg);
    EXPECT_GT(CountNear(shot, Inside(f.Cell(0, 2)), Qt::black, 60), 5);
    EXPECT_EQ(CountNear(shot, Inside(f.Cell(20, 2)), Qt::black, 60), 0);

    // Reverse: white text on default colour 2 between black rules.
    const QRect rev = f.Cell(4, 2);
    // Column 7 is one of the reverse blanks, so no glyph can disturb the sample.
    EXPECT_EQ(Background(shot, f.Cell(7, 2)), ReverseBg);
    EXPECT_GT(CountNear(shot, Inside(rev), Qt::white, 60), 5);
    EXPECT_EQ(shot.pixelColor(rev.center().x(), rev.top()), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(rev.center().x(), rev.bottom()), QColor(Qt::black));
    // The attribute cells around it are normal.
    EXPECT_EQ(Background(shot, f.Cell(2, 2)), NormalBg);
    EXPECT_EQ(Background(shot, f.Cell(8, 2)), NormalBg);
    EXPECT_GT(CountNear(shot, Inside(f.Cell(9, 2)), Qt::black, 60), 3);

    // Underscore: a line along the bottom row of each cell.
    const QRect und = f.Cell(2, 4);
    // The whole width is checked because the lines of neighbouring cells must join without gaps.
    for (int x = und.left(); x <= und.right(); ++x)
        EXPECT_EQ(shot.pixelColor(x, und.bottom()), QColor(Qt::black)) << x;
    EXPECT_EQ(shot.pixelColor(und.center().x(), und.top() + 1), NormalBg);
    // Column 6 lies behind the attribute in column 4 that ends the underlining.
    EXPECT_NE(shot.pixelColor(f.Cell(6, 4).center().x(), f.Cell(6, 4).bottom()), QColor(Qt::black));
}

TEST(Paint, UnderliningCanBeSwitchedOff)
{
    ViewFixture f;
    // The byte 0xE7 switches underlining off and 0xE6 switches it on again. The attribute stays
    // underscore in both halves of the test, and only the drawing differs.
    f.Feed("\xe7" + At(4, 0) + Attr('8') + "UND" + Attr('0'));
    const QRect und = f.Cell(2, 4);
    EXPECT_EQ(f.Shot().pixelColor(und.center().x(), und.bottom()), NormalBg);
    // The attribute is written again, now in column 1, so that column 2 behind it is drawn anew
    // with the option on.
    f.Feed(QByteArray("\xe6") + At(4, 1) + Attr('8'));
    EXPECT_EQ(f.Shot().pixelColor(und.center().x(), und.bottom()), QColor(Qt::black));
}

TEST(Paint, BlinkingCellsAlternateEvery500ms)
{
    ViewFixture f;
    f.Feed(At(3, 0) + Attr('2') + "BLINK" + Attr('0') + "steady");
    const QRect blink = Inside(f.Cell(2, 3));
    const QRect steady = Inside(f.Cell(8, 3));
    EXPECT_TRUE(f.view->painter().blinkTimerActive());
    EXPECT_FALSE(f.view->painter().blinkPhase());
    const int shown = CountNear(f.Shot(), blink, Qt::black, 60);
    EXPECT_GT(shown, 5);
    f.Save("blink-shown");

    // The tick is called directly so that the test need not wait for the timer. Phase false shows
    // blinking text and phase true hides it.
    f.view->painter().OnBlinkTimer();
    EXPECT_TRUE(f.view->painter().blinkPhase());
    QImage shot = f.Shot();
    f.Save("blink-hidden");
    EXPECT_EQ(CountNear(shot, blink, Qt::black, 60), 0);
    EXPECT_GT(CountNear(shot, steady, Qt::black, 60), 5);
    // Only the glyph disappears in the hidden phase; the fill of the cell stays.
    EXPECT_EQ(Background(shot, f.Cell(2, 3)), NormalBg);

    f.view->painter().OnBlinkTimer();
    // An equal count, not just a positive one, shows that the glyph comes back completely.
    EXPECT_EQ(CountNear(f.Shot(), blink, Qt::black, 60), shown);

    // Without blinking cells the timer stops.
    f.Feed(At(3, 0) + Attr('0'));
    f.view->painter().OnBlinkTimer();
    EXPECT_FALSE(f.view->painter().blinkTimerActive());
}

TEST(Paint, ColouredHotAreaHasAnEtchedEdgeAndRaisesUnderTheMouse)
{
    ViewFixture f;
    // A hot spot over the area: the mouse raises hot spots.
    f.doc.hotSpots.Add(10, 6, 18, 7, -1, -1, "GO", {}, 1, {});
    f.Feed(At(6, 9) + Attr(0x42) + "HOT AREA" + Attr('0'));
    QImage shot = f.Shot();
    f.Save("hot-area");
    const QRect first = f.Cell(10, 6);
    // Column 13 holds the blank between the two words, so its pixels are fill or edge and never
    // glyph.
    const QRect middle = f.Cell(13, 6);
    const QRect last = f.Cell(17, 6);
    EXPECT_EQ(Background(shot, middle).rgb(), Rgb(0x8CE68C).rgb());
    // Etched: shadow outside and highlight inside on the top and left.
    EXPECT_EQ(shot.pixelColor(first.left(), first.center().y()), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(shot.pixelColor(first.left() + 1, first.center().y()), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(middle.center().x(), middle.top()), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(shot.pixelColor(last.right(), last.center().y()), QColor(Qt::white));
    // No edge between cells of the same area.
    EXPECT_EQ(shot.pixelColor(middle.left(), middle.top() + 4).rgb(), Rgb(0x8CE68C).rgb());

    // Hovering shows it raised: light outside on the top and left.
    QMouseEvent move(QEvent::MouseMove, QPointF(middle.center()), QPointF(middle.center()),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.view.get(), &move);
    // Moving the mouse with no button down already sets the pressed cell, and the raised edge is
    // drawn around the whole area, not only that cell.
    EXPECT_EQ(f.view->pressedCell(), QPoint(13, 6));
    f.Paint();
    shot = f.Shot();
    f.Save("hot-area-hover");
    EXPECT_EQ(shot.pixelColor(first.left(), first.center().y()), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(shot.pixelColor(last.right(), last.center().y()), QColor(0x40, 0x40, 0x40));

    // Letting go of the hot spot must bring back the etched edge, so the shadow colour is expected
    // again at the same pixel.
    f.view->ReleaseHotSpot();
    f.Paint();
    EXPECT_EQ(f.Shot().pixelColor(first.left(), first.center().y()), QColor(0x80, 0x80, 0x80));
}

TEST(Paint, WideScreenHas132ColumnsOfSixPixels)
{
    ViewFixture f;
    f.Feed("\x1b`;");
    EXPECT_EQ(f.doc.screen.screenCols, 132);
    EXPECT_EQ(f.view->cellGeometry().cellWidth, 6);
    // The grid is now 132 * 6 = 792 pixels wide, so the view is resized to it to have the last
    // columns in the image.
    f.view->resize(f.view->cellGeometry().gridSize());
    QString ruler;
    for (int i = 0; i < 132; ++i)
        ruler += QChar('0' + i % 10);
    // Columns past 95 are reached with ESC a row R column C.
    f.Feed(At(5, 0) + ruler.toLatin1() + "\x1b" "a7R129C" + Attr('4') + "EN");
    f.Save("columns-132");
    const QImage shot = f.Shot();
    EXPECT_EQ(f.Cell(131, 5).left(), f.view->cellGeometry().gridOffset() + 131 * 6);
    EXPECT_GT(CountNear(shot, f.Cell(131, 5), Qt::black, 60), 3);
    // Column 131 has no letter in row 7, but the reverse attribute carries on to the end of the
    // row.
    EXPECT_EQ(Background(shot, f.Cell(131, 7)), ReverseBg);
    EXPECT_GT(CountNear(shot, Inside(f.Cell(129, 7)), Qt::white, 60), 3);

    f.Feed("\x1b`:");
    EXPECT_EQ(f.view->cellGeometry().cellWidth, 9);
}

TEST(Paint, LabelLineSpansTheWholeWidth)
{
    ViewFixture f;
    // The grid is 80 * 9 = 720 pixels wide, so a view of 880 leaves 160 spare, half of it on each
    // side.
    f.view->resize(f.view->cellGeometry().gridSize() + QSize(160, 0));
    EXPECT_EQ(f.view->cellGeometry().gridOffset(), 80);
    // Row 0 ignores the margins and divides the 880 pixels among 80 columns, 11 for each. Column
    // 40 begins at 440 there, the same place as in the centred grid, where it is 80 + 360.
    EXPECT_EQ(f.view->cellGeometry().CellToPixel(40, 0).x(), f.view->width() / 2);
    EXPECT_EQ(f.view->cellGeometry().CellToPixel(40, 1).x(), 80 + 40 * 9);
    int col = 0, row = 0;
    // The last pixel is in the right margin of the ordinary rows, yet in row 0 it belongs to
    // column 79.
    f.view->cellGeometry().PixelToCell(f.view->width() - 1, 2, col, row);
    EXPECT_EQ(col, 79);
    EXPECT_EQ(row, 0);
}

TEST(Paint, DoubleSizeZoneDrawsGlyphsOverTwoByTwoCells)
{
    ViewFixture f;
    // The zone covers rows 10 and 11. It is added before the text so that the letters in row 10
    // are drawn double, while the same letters in row 13 stay normal for comparison.
    f.doc.terminal().AddTextSizeZone({0, 10, 20, 12}, 2);
    f.Feed(At(10, 0) + "WW");
    f.Feed(At(13, 0) + "WW");
    f.Save("double-size");
    const QImage shot = f.Shot();
    const QRect big = f.view->cellGeometry().CellRectToPixels({0, 10, 2, 12});
    const QRect small = f.view->cellGeometry().CellRectToPixels({0, 13, 1, 14});
    const int bigInk = CountNear(shot, big, Qt::black, 60);
    const int smallInk = CountNear(shot, small, Qt::black, 60);
    // Twice the width and twice the height give about four times the ink. Asking for more than
    // double leaves room for the way the font scales.
    EXPECT_GT(bigInk, 2 * smallInk);
    // The lower half of the block holds ink of the big glyph.
    EXPECT_GT(CountNear(shot, f.Cell(0, 11), Qt::black, 60), 0);
}

TEST(Paint, PictureCoversCellsInBackgroundMode)
{
    QTemporaryDir dir;
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath("red.png")));
    ViewFixture f;
    f.view->screenPictures().SetMediaSearchPath({dir.path()});
    f.view->screenPictures().SetBackgroundMode(true);
    f.Feed(At(11, 10) + "COVERED TEXT");
    // ShowPicture counts host rows, so rows 10 and 11 here are view rows 11 and 12. The picture
    // hides columns 10 to 14 of the text in view row 11, and the text from column 15 on stays
    // visible.
    f.view->screenPictures().ShowPicture("red.png", 10, 10, 15, 12, 1, std::nullopt);
    f.Paint();
    f.Save("picture");
    const QImage shot = f.Shot();
    EXPECT_EQ(shot.pixelColor(f.Cell(12, 11).center()), QColor(Qt::red));
    EXPECT_EQ(CountNear(shot, f.Cell(12, 11), Qt::black, 60), 0);
    // Column 17 is the blank between the words, and column 18 the first letter of the second word.
    EXPECT_EQ(Background(shot, f.Cell(17, 11)), NormalBg);
    EXPECT_GT(CountNear(shot, f.Cell(18, 11), Qt::black, 60), 3);

    // A host name is a file of the search folders, never a path.
    f.view->screenPictures().ShowPicture("../red.png", 0, 15, 3, 16, 1, std::nullopt);
    f.view->screenPictures().ShowPicture(dir.filePath("red.png").toLocal8Bit(), 0, 16, 3, 17, 1, std::nullopt);
    f.Paint();
    // Host rows 15 and 16 correspond to view rows 16 and 17, where the two refused pictures would
    // have appeared.
    EXPECT_EQ(Background(f.Shot(), f.Cell(1, 16)), NormalBg);
    EXPECT_EQ(Background(f.Shot(), f.Cell(1, 17)), NormalBg);

    // Clearing the screen reloads the background and forgets the pictures.
    f.Feed("\x1b+");
    EXPECT_EQ(Background(f.Shot(), f.Cell(12, 11)), NormalBg);
}

TEST(Paint, FormatRectangleDrawsCentredProportionalText)
{
    ViewFixture f;
    f.view->fonts().SetUsePropFont(true);
    f.Feed(At(8, 10) + "MMMM");
    f.view->painter().AddFormatRect(10, 7, 40, 8, 4 | 0x20); // host rows: shifted by one
    // The text was already painted at its cells. Marking one cell inside the rectangle makes the
    // next paint draw it again as formatted text.
    f.doc.screen.markChanged(10, 8);
    f.Paint();
    f.Save("format-rect");
    const QImage shot = f.Shot();
    EXPECT_EQ(CountNear(shot, Inside(f.Cell(10, 8)), Qt::black, 60), 0);
    // The rectangle spans columns 10 to 39, so its middle is column 25, and the text must have
    // moved there from column 10.
    const QRect centre = f.view->cellGeometry().CellRectToPixels({22, 8, 28, 9});
    EXPECT_GT(CountNear(shot, centre, Qt::black, 60), 10);
    f.view->painter().ClearFormatRects({});
    EXPECT_TRUE(f.view->painter().formatRects().isEmpty());
}

TEST(Paint, CaretSitsAtTheHostCursor)
{
    ViewFixture f;
    f.view->activateWindow();
    f.view->setFocus();
    // The caret depends on the focus, and Qt gives the focus only within an active window, so the
    // test stops here if the window system does not activate it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.view.get()));
    f.Feed(At(5, 7));
    // Style 25: line caret, visible.
    QRect caret = f.view->caret().CaretRect();
    const QRect cell = f.Cell(7, 5);
    EXPECT_EQ(caret.left(), cell.left());
    EXPECT_EQ(caret.bottom(), cell.bottom());
    // A line caret is the lowest three pixels of the cell over its full width of 9.
    EXPECT_EQ(caret.height(), 3);
    EXPECT_EQ(caret.width(), 9);
    f.Feed("\x1b`2"); // block
    caret = f.view->caret().CaretRect();
    EXPECT_EQ(caret, cell);
    // The block inverts the cell.
    EXPECT_EQ(f.Shot().pixelColor(cell.center()), QColor(0xFF - 0xE6, 0xFF - 0xE6, 0xFF - 0xE6));
    f.Feed("\x1b`0");
    EXPECT_TRUE(f.view->caret().CaretRect().isEmpty());
}

TEST(Paint, PrintUsesThePrintColoursOnOnePage)
{
    ViewFixture f;
    f.Feed(At(2, 0) + "AB" + Attr('4') + "REV" + Attr('0') + At(3, 0) + Attr('2') + "BLINK"
           + Attr('0'));
    f.view->painter().OnBlinkTimer(); // the screen hides the blinking text
    const QSize grid = f.view->cellGeometry().gridSize();
    // The page is twice the grid in both directions, so a cell of 9 by 17 pixels prints as 18 by
    // 34, the sizes used by the cell lambda below.
    QImage page(grid * 2, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The painter has a block of its own so that it has finished before the page is saved and
        // its pixels are read.
        QPainter p(&page);
        f.view->painter().PaintForPrint(p, page.rect());
    }
    page.save(ViewFixture::OutputDir() + "/print.png");
    auto cell = [&](int col, int row) {
        return QRect(col * 18, row * 34, 18, 34);
    };
    // Reverse cells print as black text on light grey, unlike the white text on a strong colour of
    // the screen.
    EXPECT_EQ(page.pixelColor(cell(4, 2).left() + 2, cell(4, 2).top() + 4), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_GT(CountNear(page, cell(4, 2).adjusted(2, 4, -2, -4), Qt::black, 60), 5);
    EXPECT_EQ(page.pixelColor(cell(20, 10).center()), QColor(Qt::white));
    // Blinking text prints.
    EXPECT_GT(CountNear(page, cell(2, 3).adjusted(2, 4, -2, -4), Qt::black, 60), 5);
    // The black frame around the grid.
    EXPECT_EQ(page.pixelColor(0, page.height() / 2), QColor(Qt::black));

    // And through a printer: a PDF file of one page.
    const QString pdf = ViewFixture::OutputDir() + "/print.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    f.view->painter().PrintScreen(printer);
    // Only the size of the file is tested, as a sign that a drawing was written and not just an
    // empty shell.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

TEST(Paint, RepaintWaitsUpTo600CharactersAndComesAtOnceAbove)
{
    ViewFixture f;
    f.doc.screen.markChanged(5, 5);
    // 600 is the largest amount that still waits. The changed cell stays marked until the flush
    // paints it, whereas 601 paints within the call and leaves nothing pending.
    f.view->ScheduleRepaint(600);
    EXPECT_TRUE(f.view->repaintPending());
    EXPECT_EQ(f.doc.screen.changedCellCount(), 1);
    f.view->FlushRepaint();
    EXPECT_FALSE(f.view->repaintPending());
    EXPECT_EQ(f.doc.screen.changedCellCount(), 0);

    f.doc.screen.markChanged(5, 5);
    f.view->ScheduleRepaint(601);
    EXPECT_FALSE(f.view->repaintPending());
    EXPECT_EQ(f.doc.screen.changedCellCount(), 0);

    // Host output: the timer paints it 30 ms later.
    f.doc.ProcessHostData(At(9, 0) + "later");
    EXPECT_TRUE(f.view->repaintPending());
    EXPECT_NE(f.doc.screen.changedCellCount(), 0);
    // This runs the event loop until the timer has fired. A plain check would block the very event
    // it waits for.
    QTRY_VERIFY(!f.view->repaintPending());
    EXPECT_EQ(f.doc.screen.changedCellCount(), 0);
    EXPECT_GT(CountNear(f.Shot(), Inside(f.Cell(0, 9)), Qt::black, 60), 3);
}

TEST(Paint, HotSpotsGetProportionalCentredLabels)
{
    ViewFixture f;
    f.view->fonts().SetUsePropFont(true);
    f.doc.hotSpots.Add(10, 8, 30, 9, -1, -1, "GO", {}, 1, {});
    f.Feed(At(8, 9) + Attr(0x42) + "GO" + At(8, 30) + Attr('0'));
    f.Save("hot-spot-label");
    const QImage shot = f.Shot();
    // The hot spot became one format rectangle; its text is centred.
    ASSERT_NE(f.view->painter().formatRects().At(10, 8), nullptr);
    EXPECT_EQ(f.view->painter().formatRects().At(10, 8)->value, 36);
    EXPECT_EQ(CountNear(shot, Inside(f.Cell(10, 8)), Qt::black, 60), 0);
    // The hot spot spans columns 10 to 29, so the label belongs around column 20, although GO was
    // written at column 10.
    EXPECT_GT(CountNear(shot, f.view->cellGeometry().CellRectToPixels({17, 8, 23, 9}), Qt::black, 60), 5);
    // The label line gets its two rectangles.
    EXPECT_EQ(f.view->painter().formatRects().At(30, 0)->rect, (CellRect{21, 0, 57, 1}));
    EXPECT_EQ(f.view->painter().formatRects().At(70, 0)->value, 33);
}

TEST(Paint, HotSpotPictureIsDrawnFromTheCurrentFolder)
{
    QTemporaryDir dir;
    QImage green(30, 10, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(dir.filePath("btn.png")));
    const QString before = QDir::currentPath();
    // The current folder belongs to the whole process. It is put back once the output has been
    // painted, so later tests do not run in a temporary folder that has been deleted.
    QDir::setCurrent(dir.path());
    ViewFixture f;
    f.doc.hotSpots.Add(20, 10, 24, 11, -1, -1, "GO", {}, 1, "btn.png");
    f.doc.hotSpots.Add(40, 10, 44, 11, -1, -1, "GO", {}, 1, "../btn.png");
    f.Feed(At(10, 19) + Attr(0x42) + "PICT" + Attr('0') + At(10, 39) + Attr(0x42) + "PATH"
           + Attr('0'));
    QDir::setCurrent(before);
    const QImage shot = f.Shot();
    // From one run width left of the run to its right edge, inset.
    const QRect run = f.view->cellGeometry().CellRectToPixels({20, 10, 24, 11});
    EXPECT_EQ(shot.pixelColor(run.center()), QColor(Qt::green));
    // The run is four cells or 36 pixels wide, and the picture starts 36 pixels further left. This
    // sample is 18 pixels left of the run, in the middle of that extra part.
    EXPECT_EQ(shot.pixelColor(run.left() - run.width() / 2, run.center().y()), QColor(Qt::green));
    EXPECT_EQ(shot.pixelColor(run.center().x(), run.top() - 2), QColor(Qt::black));
    // A picture name with a path is not loaded.
    const QRect other = f.view->cellGeometry().CellRectToPixels({40, 10, 44, 11});
    EXPECT_NE(shot.pixelColor(other.center()), QColor(Qt::green));
}

TEST(Paint, SignOffHidesTheScreen)
{
    ViewFixture f;
    f.Feed(At(2, 0) + Attr('4') + "SECRET" + Attr('0'));
    f.view->painter().SetSignOffSuspended(true);
    const QImage shot = f.Shot();
    // The narrow tolerance counts only true reverse fill. Searching the whole image also covers
    // the label line and the margins.
    EXPECT_EQ(CountNear(shot, shot.rect(), ReverseBg, 10), 0);
    EXPECT_EQ(CountNear(shot, shot.rect(), Qt::black, 60), 0);
    f.view->painter().SetSignOffSuspended(false);
    // The cells keep their contents while the screen is hidden, so it returns without new host
    // output.
    EXPECT_GT(CountNear(f.Shot(), f.Cell(3, 2), ReverseBg, 10), 5);
}

TEST(Paint, OptionsComeFromTheProfileAndOnlyThePrimaryViewWrites)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("halvane.ini"));
    ini.writeInt("Font Size", "80 Col Width", 10);
    ini.writeInt("Font Size", "80 Col Height", 20);
    ini.writeInt("Options Section", "Caret Style", 0x12);
    ini.writeInt("Options Section", "UseAltDEL", 0);
    CHalvaneDoc doc;
    CallLog log;
    RecordingConnection connection(log);
    doc.setConnection(&connection);
    doc.OnConnectionWritable();
    {
        // The last argument makes a view primary or not. Both kinds read the profile, and the
        // scope ends before the file is checked so that anything written on destruction is
        // included.
        CHalvaneView secondary(&doc, &ini, false);
        EXPECT_EQ(secondary.cellGeometry().cellWidth, 10);
        EXPECT_EQ(secondary.cellGeometry().cellHeight, 20);
        EXPECT_EQ(secondary.caret().GetCaretStyle(), 0x12);
        secondary.fonts().RecalcFont(false, 11, -1, -1, 80);
        // The secondary view uses the new width itself, though the profile keeps 10.
        EXPECT_EQ(secondary.cellGeometry().cellWidth, 11);
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(&secondary, &del);
        // With UseAltDEL set to 0 the Delete key sends the single byte 0x7F.
        EXPECT_EQ(connection.sent, QByteArray("\x7f"));
    }
    EXPECT_EQ(ini.readInt("Font Size", "80 Col Width", -1), 10);
    {
        CHalvaneView primary(&doc, &ini, true);
        primary.fonts().RecalcFont(false, 12, -1, -1, 80);
    }
    EXPECT_EQ(ini.readInt("Font Size", "80 Col Width", -1), 12);
    // These two keys were never set by the test, so the primary view writes its defaults along
    // with the changed width. The -1 passed as fallback would reveal a missing key.
    EXPECT_EQ(ini.readInt("Font Size", "132 Col Height", -1), 17);
    EXPECT_EQ(ini.readString("Options Section", "BackFileName"), QByteArray("wallpapr.map"));
}

TEST(Paint, BoxCharactersAreLinesOnlyInTheScreenEditor)
{
    ViewFixture f;
    // A lone horizontal line between letters is text; box characters next
    // to each other are lines, which a session screen leaves blank.
    // (0xDA from the host is a command byte: the box row is set directly.)
    f.Feed(At(6, 0) + "a\xc4" "b");
    // In the PC character set these are a top-left corner, a horizontal line and a top-right
    // corner, so the three cells form the upper edge of a box.
    const unsigned char box[] = {218, 196, 191};
    for (int col = 0; col < 3; ++col) {
        f.doc.screen.screenChars[ScreenModel::index(col, 8)] = box[col];
        f.doc.screen.markChanged(col, 8);
    }
    f.Paint();
    QImage shot = f.Shot();
    const QRect lone = f.Cell(1, 6);
    EXPECT_GT(CountNear(shot, lone, Qt::black, 60), 3);
    EXPECT_EQ(CountNear(shot, f.view->cellGeometry().CellRectToPixels({0, 8, 3, 9}), Qt::black, 90), 0);

    f.view->painter().SetDrawBoxLines(true);
    // Changing the option leaves the cells unmarked as far as this test relies on it, so every
    // cell is marked to have the box row drawn again.
    f.doc.screen.screenChanged.fill(1);
    f.Paint();
    shot = f.Shot();
    f.Save("box-lines");
    // Shadow and light lines through the middle of the cells.
    const QRect middle = f.Cell(1, 8);
    const int y = middle.center().y();
    // The line is two pixels thick: shadow at 205 - 50 = 155 and, directly below, light at 205 +
    // 50 = 255.
    EXPECT_EQ(shot.pixelColor(middle.center().x(), y), QColor(205 - 50, 205 - 50, 205 - 50));
    EXPECT_EQ(shot.pixelColor(middle.center().x(), y + 1), QColor(205 + 50, 205 + 50, 205 + 50));
    // The corner joins right and down only.
    const QRect corner = f.Cell(0, 8);
    // Nothing may run from the corner to the left, so its left edge is still the normal
    // background.
    EXPECT_EQ(shot.pixelColor(corner.left(), corner.center().y()), Rgb(0xE6E6E6));
    EXPECT_EQ(shot.pixelColor(corner.center().x(), corner.bottom()), QColor(155, 155, 155));
}

TEST(Paint, LabelLineCellsAlwaysHaveTopAndBottomRules)
{
    ViewFixture f;
    f.doc.terminal().BuildStatusToolbar();
    // A count above 600 paints at once, so the image taken next already contains the toolbar.
    f.view->ScheduleRepaint(2000);
    f.Save("label-line");
    const QImage shot = f.Shot();
    // 't' (dim reverse) across row 0: rules above and below outside buttons.
    int col = 79;
    // Buttons have edges of their own, so the search goes left from the last column to the first
    // cell that no hot spot covers.
    while (col > 0 && f.doc.hotSpots.IsHotSpotAt(col, 0))
        --col;
    const QRect cell = f.Cell(col, 0);
    EXPECT_EQ(shot.pixelColor(cell.center().x(), cell.top()), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(cell.center().x(), cell.bottom()), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(cell.center().x(), cell.top() + 3), Rgb(0xDE924A));
}

TEST(Paint, TheLabelLineShowsTheDocumentsLabelTexts)
{
    ViewFixture f;
    f.view->fonts().SetUsePropFont(true);
    f.doc.terminal().BuildStatusToolbar();
    f.view->ScheduleRepaint(2000);
    const QImage without = f.Shot();
    f.doc.terminal().labelCenterText = "WARD 7 CENSUS";
    f.doc.terminal().labelRightText = "BED 12";
    // Assigning the label texts marks no cells, so the part of row 0 that shows them is marked by
    // hand before the repaint.
    for (int col = 20; col < 80; ++col)
        f.doc.screen.markChanged(col, 0);
    f.view->ScheduleRepaint(2000);
    f.Save("label-texts");
    const QImage with = f.Shot();
    // Counts the pixels that differ at all between the two images. The rectangle is clipped to the
    // image because pixel() needs valid coordinates.
    const auto differing = [&](const CellRect& cells) {
        const QRect box = f.view->cellGeometry().CellRectToPixels(cells) & with.rect();
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                n += with.pixel(x, y) != without.pixel(x, y);
        return n;
    };
    EXPECT_GT(differing({21, 0, 57, 1}), 20);
    EXPECT_GT(differing({62, 0, 80, 1}), 10);
    // The new labels must leave rows 1 to 24 exactly as they were.
    EXPECT_EQ(differing({0, 1, 80, 25}), 0);
}

TEST(Paint, DecreasedPrintWidthWidensTheLogicalPage)
{
    ViewFixture f;
    const QSize grid = f.view->cellGeometry().gridSize();
    auto frameRight = [&](bool decrease) {
        f.view->settings().SetDecreasePrintWidth(decrease);
        QImage page(grid.width() * 2, grid.height() * 2, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        f.view->painter().PaintForPrint(p, page.rect());
        // Painting has to be finished before the pixels are read. The loop then walks left from
        // the edge until it meets the black frame, whose position shows how far the grid was
        // scaled.
        p.end();
        int x = page.width() - 1;
        while (x > 0 && page.pixelColor(x, page.height() / 4) != QColor(Qt::black))
            --x;
        return x;
    };
    const int normal = frameRight(false);
    const int decreased = frameRight(true);
    EXPECT_NEAR(normal, grid.width() * 2 - 1, 2);
    // The option lays the page out as if it were 7 units wider. With a grid of 720 the frame moves
    // from pixel 1439 to 719 * 1440 / 727, which is 1424.
    EXPECT_NEAR(decreased, (grid.width() - 1) * 2 * grid.width() / (grid.width() + 7), 2);
}

TEST(Paint, OutputWrittenWhileHiddenShowsWhenTheViewReappears)
{
    ViewFixture f;
    f.view->hide();
    f.doc.ProcessHostData(At(6, 0) + "WRITTEN WHILE HIDDEN");
    // The cells must stay marked when painting is skipped for a hidden view, otherwise the text
    // would be missing after show().
    f.Paint(); // the repaint timer finds the view hidden
    EXPECT_EQ(CountNear(f.Shot(), f.Cell(2, 6), Qt::black, 60), 0);
    f.view->show();
    EXPECT_GT(CountNear(f.Shot(), f.Cell(2, 6), Qt::black, 60), 3);
}

TEST(Paint, TrackerRectanglesSnapToWholeCells)
{
    ViewFixture f;
    const int w = f.view->cellGeometry().cellWidth;
    const int h = f.view->cellGeometry().cellHeight;
    const auto cells = [&](int left, int top, int right, int bottom) {
        // Cell edges are exclusive but a QRect built from two points includes both, hence the -1.
        // For cells 9 wide, columns 2 to 5 become pixels 18 to 44.
        return QRect(QPoint(left * w, top * h), QPoint(right * w - 1, bottom * h - 1));
    };
    struct Case
    {
        const char* name;
        QRect rect;
        bool grow;
        QRect expected;
    };
    // With cells of 9 by 17 the small move is 3 by 7 pixels and the large one 5. In the grow case
    // a shift by one pixel puts the right and bottom edges into column 5 and row 6, so the
    // exclusive limits become 6 and 7.
    const Case cases[] = {
        {"on the cells already", cells(2, 3, 5, 6), false, cells(2, 3, 5, 6)},
        {"a move under half a cell is ignored", cells(2, 3, 5, 6).translated(w / 2 - 1, h / 2 - 1), false,
         cells(2, 3, 5, 6)},
        {"a move over half a cell goes to the next cell", cells(2, 3, 5, 6).translated(w / 2 + 1, 0), false,
         cells(3, 3, 6, 6)},
        {"grow takes every touched cell", cells(2, 3, 5, 6).translated(1, 1), true, cells(2, 3, 6, 7)},
        {"a reversed rectangle is normalised", QRect(cells(2, 3, 5, 6).bottomRight(), cells(2, 3, 5, 6).topLeft()),
         false, cells(2, 3, 5, 6)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.view->cellGeometry().SnapRectToCells(c.rect, c.grow), c.expected) << c.name;
}

TEST(Paint, TheStripAnAttributeCellLeavesBesideABorderedAreaIsNormalBackground)
{
    ViewFixture f;
    f.Feed(At(6, 9) + Attr(0x42) + "HOT AREA" + Attr('0'));
    // A new size makes a new canvas, drawn whole with the area already there.
    f.view->resize(f.view->size() + QSize(0, 3));
    const QImage shot = f.Shot();
    // The attribute cell's fill stops two pixels short of the etched area;
    // those pixels show the normal background.
    const QRect cell = f.Cell(9, 6);
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.right() - 1; x <= cell.right(); ++x)
            EXPECT_EQ(shot.pixelColor(x, y), NormalBg) << x << "," << y;
}
