/*
 * Checks the colour drop-down's entry list on a live widget and its entry drawing on an off-screen
 * image. The drawing tests share one helper that paints a single entry, then compare chosen pixels
 * with swatch, frame and palette colours.
 */
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "ColorComboBox.h"

namespace {

QImage Paint(bool selected, bool disabled, bool hasEntry)
{
    QImage image(120, 20, QImage::Format_RGB32);
    // Magenta is neither the swatch's green nor the frame's black, so a pixel that is never
    // painted cannot pass as either.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    PaintColorEntry(painter, image.rect(), QStringLiteral("WWWWWWWW"), MakeColorRef(0, 128, 0), selected,
                    false, disabled, hasEntry);
    return image;
}

} // namespace

TEST(ColorCombo, EntriesAddInsertAndDelete)
{
    CColorCBox combo;
    EXPECT_EQ(combo.AddColor("Red", MakeColorRef(255, 0, 0)), 0);
    EXPECT_EQ(combo.AddColor("Blue", MakeColorRef(0, 0, 255)), 1);
    // Inserting at 1 pushes blue to 2; deleting 0 then brings green to the front.
    EXPECT_EQ(combo.InsertColor(1, "Green", MakeColorRef(0, 255, 0)), 1);
    EXPECT_EQ(combo.ColorAt(1), MakeColorRef(0, 255, 0));
    EXPECT_EQ(combo.ColorAt(2), MakeColorRef(0, 0, 255));
    EXPECT_TRUE(combo.DeleteColor(0));
    EXPECT_EQ(combo.itemText(0), "Green");
}

TEST(ColorCombo, SwatchFromTwoUnitsInToASixth)
{
    const QImage normal = Paint(false, false, true);
    EXPECT_EQ(normal.pixelColor(5, 10), QColor(0, 128, 0));
    EXPECT_EQ(normal.pixelColor(2, 10), QColor(Qt::black)); // the frame
    // A sixth of the 120 wide entry is 20, so x = 25 lies past the swatch.
    EXPECT_NE(normal.pixelColor(25, 10), QColor(0, 128, 0));
}

TEST(ColorCombo, SelectedDisabledAndEmptyEntries)
{
    const QPalette palette;
    const QImage selected = Paint(true, false, true);
    EXPECT_EQ(selected.pixelColor(110, 1), palette.color(QPalette::Highlight));
    EXPECT_EQ(selected.pixelColor(5, 10), QColor(0, 128, 0)); // the swatch keeps its colour
    const QImage disabled = Paint(false, true, true);
    EXPECT_EQ(disabled.pixelColor(5, 10), palette.color(QPalette::Disabled, QPalette::WindowText));
    const QImage empty = Paint(false, false, false);
    EXPECT_EQ(empty.pixelColor(5, 10), palette.color(QPalette::Base));
}
