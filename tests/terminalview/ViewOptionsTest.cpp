/*
 * Drives the view's colour, font, caret and printing options the way a user would and checks the
 * result in painted pixels, in the view's own tables and in the INI file. Sheets are modal, so
 * RunModalSteps is given one function that opens the sheet and another that acts on each modal
 * window. Each test has its own profile in a temporary folder, which lets it check both what was
 * written and that a cancelled sheet wrote nothing.
 */
#include "ViewFixture.h"

#include "ColorsPage.h"
#include "FontPage.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "ModalSteps.h"
#include "PropertySheet.h"

#include <QColorDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

// Reads one pixel just inside the cell's top left corner. It is the background only while the cell
// is blank, so the tests sample cells that were never fed text.
QColor Background(const QImage& image, const QRect& cell)
{
    return image.pixelColor(cell.left() + 1, cell.top() + 2);
}

const QColor NormalBg = ToQColor(0xE6E6E6);

QPushButton* Button(QWidget& parent, int id)
{
    // Controls carry their numeric id as object name. An unknown id gives null, which the callers
    // here would dereference.
    return parent.findChild<QPushButton*>(QString::number(id));
}

// A view with its own halvane.ini in a temporary folder.
struct ProfiledView
{
    ProfiledView() : ini(dir.filePath(QStringLiteral("halvane.ini"))) {}
    // Must stay declared before ini: members are built in this order, and the path of ini comes
    // from dir. In reverse, ini is destroyed while the folder still exists.
    QTemporaryDir dir;
    IniFile ini;
};

// Opens View > Colors, lets pick() work on the sheet's page and then presses
// OK or Cancel; a colour dialog that opens is answered with `color`.
void RunColorsSheet(CHalvaneView& view, const std::function<void(QWidget& sheet)>& pick, bool ok,
                    QColor color = {})
{
    bool picked = false;
    EXPECT_TRUE(RunModalSteps(
        [&](QWidget& modal) {
            // The colour dialog opens on top of the sheet, so it is tested for first. False asks
            // for further steps, as the sheet still has to be closed; true ends the run.
            if (auto* dialog = qobject_cast<QColorDialog*>(&modal)) {
                dialog->setCurrentColor(color);
                dialog->accept();
                return false;
            }
            if (!picked) {
                // Set before pick() runs, because a click inside it returns only after the colour
                // dialog has been answered. This function is therefore entered again while pick()
                // is still active, and must not start it a second time.
                picked = true;
                pick(modal);
                return false;
            }
            Button(modal, ok ? CPropertySheet::IdOk : CPropertySheet::IdCancel)->click();
            return true;
        },
        [&] { view.colors().OnColors(); }));
}

} // namespace

TEST(ViewColors, ChosenBackgroundIsPaintedAndSaved)
{
    ProfiledView p;
    ViewFixture f(0, true, &p.ini);
    ASSERT_EQ(Background(f.Shot(), f.Cell(5, 5)), NormalBg);
    RunColorsSheet(*f.view, [](QWidget& sheet) {
        Button(sheet, CColorsPage::IdFirstBackground)->click(); // BG of " Normal "
    }, true, QColor(0, 0, 255));
    f.Paint();
    EXPECT_EQ(Background(f.Shot(), f.Cell(5, 5)), QColor(0, 0, 255));
    // COLORREF 0x00BBGGRR.
    EXPECT_EQ(p.ini.readInt("Colors", "Normal bg", -1), 0xFF0000);
    EXPECT_EQ(p.ini.readInt("Colors", "Default Color Set", -1), 1);

    // The next start paints the saved colours.
    ViewFixture again(0, true, &p.ini);
    EXPECT_EQ(Background(again.Shot(), again.Cell(5, 5)), QColor(0, 0, 255));
}

TEST(ViewColors, CancelKeepsTheColoursAndWritesNothing)
{
    ProfiledView p;
    ViewFixture f(0, true, &p.ini);
    // A copy taken before the sheet opens, so later changes in the view can't alter what is
    // compared.
    const AttributeColorRows before = f.view->colors().CurrentAttributeColors();
    RunColorsSheet(*f.view, [](QWidget& sheet) {
        Button(sheet, CColorsPage::IdFirstBorder)->click();
        Button(sheet, CColorsPage::IdFirstBackground)->click();
    }, false, QColor(255, 0, 0));
    EXPECT_EQ(f.view->colors().CurrentAttributeColors(), before);
    // Both the border and the background were changed on the page, yet not even an empty section
    // may appear in the file.
    EXPECT_FALSE(p.ini.hasSection("Colors"));
    f.Paint();
    EXPECT_EQ(Background(f.Shot(), f.Cell(5, 5)), NormalBg);
}

TEST(ViewColors, ApplyThenCancelGivesTheColoursBack)
{
    ProfiledView p;
    ViewFixture f(0, true, &p.ini);
    const AttributeColorRows before = f.view->colors().CurrentAttributeColors();
    bool applied = false;
    RunColorsSheet(*f.view, [&](QWidget& sheet) {
        Button(sheet, CColorsPage::IdFirstBackground)->click();
        Button(sheet, CPropertySheet::IdApply)->click();
        // Read while the sheet is still open, since after Cancel the old colours are back and
        // nothing would show that Apply had worked. Pure green is 0x00FF00 in either byte order.
        applied = f.view->colors().CurrentAttributeColors()[0].background == 0x00FF00;
    }, false, QColor(0, 255, 0));
    EXPECT_TRUE(applied);
    EXPECT_EQ(f.view->colors().CurrentAttributeColors(), before);
    EXPECT_FALSE(p.ini.hasSection("Colors"));
}

TEST(ViewColors, BorderStepsThroughTheEdgeStyles)
{
    // Stepping runs from no border through raised, etched and bump back to no border. Sunken leads
    // into the cycle at etched, but no step leads to it.
    const std::pair<int, int> steps[] = {
        {AttributeStyle::NoBorder, AttributeStyle::Raised}, {AttributeStyle::Raised, AttributeStyle::Etched},
        {AttributeStyle::Sunken, AttributeStyle::Etched},   {AttributeStyle::Etched, AttributeStyle::Bump},
        {AttributeStyle::Bump, AttributeStyle::NoBorder},
    };
    for (const auto& [from, to] : steps)
        EXPECT_EQ(CColorsPage::NextBorder(from), to) << from;
}

TEST(ViewColors, BlackAndWhitePrintingKeepsTheScreenColours)
{
    ProfiledView p;
    ViewFixture f(0, true, &p.ini);
    AttributeColorRows rows = f.view->colors().CurrentAttributeColors();
    // Row 0 belongs to attribute code '0', the one looked up in the screen and print tables below.
    rows[0].background = 0x123456;
    f.view->colors().SetAttributeColors(rows, true);
    // Black on white starts switched on, so this first toggle turns it off and the print table
    // takes the screen's 0x123456. The second toggle makes the print background white again and
    // leaves the screen table alone.
    f.view->settings().TogglePrintBlackOnWhite();
    EXPECT_FALSE(f.view->settings().GetPrintBlackOnWhite());
    EXPECT_EQ(f.view->attributeTables().screen('0').background, 0x123456u);
    EXPECT_EQ(f.view->attributeTables().print('0').background, 0x123456u);
    EXPECT_EQ(p.ini.readInt("Options Section", "PrtScrBlackOnWhite", -1), 0);
    f.view->settings().TogglePrintBlackOnWhite();
    EXPECT_EQ(f.view->attributeTables().screen('0').background, 0x123456u);
    EXPECT_EQ(f.view->attributeTables().print('0').background, 0xFFFFFFu);
}

TEST(ViewFont, OkTakesTheSizeAndCancelLeavesEverything)
{
    ProfiledView p;
    ViewFixture f(0, true, &p.ini);
    const QSize grid = f.view->cellGeometry().gridSize();
    // Cancel goes first, while the grid and the file are still untouched. After OK, neither check
    // in the !ok branch could hold.
    for (bool ok : {false, true}) {
        EXPECT_TRUE(RunModalSteps(
            [&](QWidget& sheet) {
                sheet.findChild<QSpinBox*>(QString::number(CFontPage::IdHeight))->setValue(20);
                sheet.findChild<QSpinBox*>(QString::number(CFontPage::IdWidth))->setValue(11);
                Button(sheet, ok ? CPropertySheet::IdOk : CPropertySheet::IdCancel)->click();
                return true;
            },
            [&] { f.view->fonts().OnFont(); }));
        if (!ok) {
            EXPECT_EQ(f.view->cellGeometry().gridSize(), grid);
            EXPECT_FALSE(p.ini.hasSection("Font Size"));
        }
    }
    EXPECT_EQ(f.view->cellGeometry().cellWidth, 11);
    EXPECT_EQ(f.view->cellGeometry().cellHeight, 20);
    EXPECT_EQ(p.ini.readInt("Font Size", "80 Col Height", -1), 20);
    EXPECT_EQ(p.ini.readInt("Font Size", "80 Col Width", -1), 11);
    // The screen is painted in the new cells.
    f.view->resize(f.view->cellGeometry().gridSize());
    f.Paint();
    const QImage shot = f.Shot();
    EXPECT_EQ(shot.width(), 80 * 11);
    const QRect last = f.Cell(79, 0);
    EXPECT_EQ(last.width(), 11);
    EXPECT_EQ(last.height(), 20);
}

TEST(ViewFont, ProportionalSampleIsFourFifths)
{
    // 17 * 4 / 5 is 13.6, cut to 13. A size of 1 would come to 0 the same way, so the result is
    // held at 1 or more.
    EXPECT_EQ(CFontPage::PropSize(17), 13);
    EXPECT_EQ(CFontPage::PropSize(1), 1);
}

TEST(ViewOptions, CaretCommandsWriteTheStyle)
{
    ProfiledView p;
    ViewFixture f(0, true, &p.ini);
    f.view->caret().OnBlockCursor();
    // The low two bits hold the shape: 0x12 & 3 is 2 for the block, 0x11 & 3 is 1 for the line.
    // The 0x10 bit is kept when the shape changes.
    EXPECT_EQ(f.view->caret().GetCaretStyle() & 3, ViewCaret::CaretBlock);
    EXPECT_EQ(p.ini.readInt("Options Section", "Caret Style", -1), 0x12);
    f.view->caret().OnLineCursor();
    EXPECT_EQ(f.view->caret().GetCaretStyle() & 3, ViewCaret::CaretLine);
    EXPECT_EQ(p.ini.readInt("Options Section", "Caret Style", -1), 0x11);
    f.view->settings().OnAutoUpdate();
    // The fallback of -1 tells a written 0 from a key that was never written.
    EXPECT_EQ(p.ini.readInt("Options Section", "AutoUpdate", -1), 0);
}

TEST(ViewOptions, FailedWriteIsReported)
{
    QTemporaryDir dir;
    // The profile's folder is a file: nothing can be written.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    IniFile ini(dir.filePath(QStringLiteral("blocker/halvane.ini")));
    QStringList boxes;
    MessageBox::setResponder([&](const MessageBox::Request& r) {
        boxes.append(r.text);
        return int(MessageBox::IdOk);
    });
    {
        // The inner block destroys the view while the responder is still set, so a message box
        // raised during closing is answered too.
        ViewFixture f(0, true, &ini);
        // Drops any box raised while the view was being built, so the first one left comes from
        // the caret command.
        boxes.clear();
        f.view->caret().OnBlockCursor();
    }
    // Removed ahead of the ASSERT, which returns from the test on failure and would leave the
    // responder pointing at a dead list.
    MessageBox::setResponder(nullptr);
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.first().startsWith(QStringLiteral("The settings could not be saved in"))) << boxes.first().toStdString();
}
