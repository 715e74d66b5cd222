/*
 * Loads colour sets into attribute tables and checks the styles found there by attribute code, for
 * the screen and for printing. A small number of named base attributes carry the colours, and the
 * blinking, hot and pressed codes follow from them by fixed offsets, so a change to one base
 * colour must show up in its variants. The last two tests take the same colours through an INI
 * file, one reading them and one writing them.
 */
#include "AttributeTables.h"
#include "IniFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct Expect
{
    unsigned char code;
    ColorRef foreground;
    ColorRef background;
    bool underline;
    bool blink;
    int border;
    int pressedOffset;
};

void Check(const AttributeTables& t, const Expect& e, const char* what)
{
    // One lookup serves all six checks; the set name and the code in hex tell which table row
    // failed.
    const AttributeStyle& s = t.screen(e.code);
    EXPECT_EQ(s.foreground, e.foreground) << what << " code 0x" << std::hex << int(e.code);
    EXPECT_EQ(s.background, e.background) << what << " code 0x" << std::hex << int(e.code);
    EXPECT_EQ(s.underline, e.underline) << what << " code 0x" << std::hex << int(e.code);
    EXPECT_EQ(s.blink, e.blink) << what << " code 0x" << std::hex << int(e.code);
    EXPECT_EQ(s.border, e.border) << what << " code 0x" << std::hex << int(e.code);
    EXPECT_EQ(s.pressedOffset, e.pressedOffset) << what << " code 0x" << std::hex << int(e.code);
}
} // namespace

TEST(AttributeTables, ColourSetOne)
{
    AttributeTables t;
    t.LoadAttributeColors(1);
    // The offsets add up. '4' is 0x34, so 0x24 is its hot form and 0xA4 that form pressed: the
    // colours stay, the border goes from 3 to 6 to 10, and the offset becomes 1. 0xB4 is '4'
    // pressed without being hot, and it keeps border 3 and offset 0.
    const Expect table[] = {
        {'0', 0x000000, 0xE6E6E6, false, false, 0, 0},
        {'4', 0xFFFFFF, 0xCE6D08, false, false, 3, 0},
        {'8', 0x000000, 0xE6E6E6, true, false, 0, 0},
        {'<', 0x000000, 0xF7F3F7, true, false, 3, 0},
        {'p', 0xAAAAAA, 0xE6E6E6, false, false, 0, 0},
        {'t', 0xFFFFFF, 0xDE924A, false, false, 3, 0},
        {'x', 0x646464, 0xE6E6E6, true, false, 0, 0},
        {'|', 0x000000, 0xF7CFAD, false, false, 3, 0},
        // Blink variants: code + 2.
        {'2', 0x000000, 0xE6E6E6, false, true, 0, 0},
        {'6', 0xFFFFFF, 0xCE6D08, false, true, 3, 0},
        {'~', 0x000000, 0xF7CFAD, false, true, 3, 0},
        // Colour codes: etched, blinking etched, then the 0x50 block with the
        // border of 't'.
        {0x40, 0xFFFFFF, 0x464646, false, false, 6, 0},
        {0x42, 0x000000, 0x8CE68C, false, false, 6, 0},
        {0x4A, 0x000000, 0x8CE68C, false, true, 6, 0},
        {0x55, 0x000000, 0xFF7D3C, false, false, 3, 0},
        {0x5F, 0x000000, 0x969696, false, true, 3, 0},
        // Hot variants 0x20.. of 0x30.. and 0x60.. of 0x70..
        {0x20, 0x000000, 0xE6E6E6, false, false, 6, 0},
        {0x24, 0xFFFFFF, 0xCE6D08, false, false, 6, 0},
        {0x64, 0xFFFFFF, 0xDE924A, false, false, 6, 0},
        // Pressed forms: + 0x80; etched becomes sunken with the offset.
        {0xA4, 0xFFFFFF, 0xCE6D08, false, false, 10, 1},
        {0xC2, 0x000000, 0x8CE68C, false, false, 10, 1},
        {0xB4, 0xFFFFFF, 0xCE6D08, false, false, 3, 0},
        // Others: black on white.
        {0x10, 0x000000, 0xFFFFFF, false, false, 0, 0},
        {0x10 + 0x80, 0x000000, 0xFFFFFF, false, false, 0, 0},
    };
    for (const Expect& e : table)
        Check(t, e, "set 1");
    // The base attribute has a name and its blink variant has none. The spaces belong to the name.
    EXPECT_EQ(t.screen('4').name, QByteArray(" Reverse "));
    EXPECT_TRUE(t.screen('6').name.isEmpty());
    // Hotness goes with the border: 6 is hot here, while the 3 of '4' and the sunken 10 are not.
    EXPECT_TRUE(t.IsHot(0x42));
    EXPECT_TRUE(t.IsHot(0x24));
    EXPECT_FALSE(t.IsHot('4'));
    EXPECT_FALSE(t.IsHot(0xC2)); // the pressed form is sunken
}

TEST(AttributeTables, ColourSetTwoReplacesThreeColours)
{
    AttributeTables t;
    t.LoadAttributeColors(2);
    EXPECT_EQ(t.colorSet, 2);
    EXPECT_EQ(t.screen(0x41).background, 0xFF8080u);
    EXPECT_EQ(t.screen(0x45).background, 0xFF0000u);
    EXPECT_EQ(t.screen(0x47).background, 0xA5A5A5u);
    // 0x59 is 0x41 + 0x10 for the second block + 8 for blinking, so it shows the replaced colour
    // of 0x41. 0x42 below keeps its colour from set one.
    EXPECT_EQ(t.screen(0x59).background, 0xFF8080u);
    EXPECT_EQ(t.screen(0x42).background, 0x8CE68Cu);
}

TEST(AttributeTables, PrintTableIsBlackOnWhiteWithLightReverse)
{
    AttributeTables t;
    const struct
    {
        unsigned char code;
        ColorRef background;
    } prints[] = {{'0', 0xFFFFFF}, {'4', 0xF0F0F0}, {'6', 0xF0F0F0}, {'<', 0xDCDCDC},
                  {'t', 0xFAFAFA}, {'v', 0xFAFAFA}, {'|', 0xE6E6E6}, {0xB4, 0xF0F0F0},
                  {0x42, 0xFFFFFF}};
    for (const auto& p : prints) {
        EXPECT_EQ(t.print(p.code).background, p.background) << int(p.code);
        EXPECT_EQ(t.print(p.code).foreground, 0u);
        // Printing is flat even for codes such as '4' that have a border on the screen.
        EXPECT_EQ(t.print(p.code).border, 0);
    }
    EXPECT_TRUE(t.print('8').underline);
    EXPECT_EQ(t.print(0xA4).pressedOffset, 1);

    t.printBlackOnWhite = false;
    // The print styles are stored ones, so they are built again after the flag changes; they then
    // take over the screen colours.
    t.BuildAttributeVariants();
    EXPECT_EQ(t.print('4').background, t.screen('4').background);
    EXPECT_EQ(t.print('4').foreground, 0xFFFFFFu);
}

TEST(AttributeTables, SavedColoursAreReadForSetZeroOnly)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("halvane.ini"));
    // The key is the attribute's name followed by "fg", "bg" or "effects", which is why it starts
    // with a space.
    ini.writeInt("Colors", " Reverse fg", 0x00FF00);
    ini.writeInt("Colors", " Reverse bg", 0x0000FF);
    ini.writeInt("Colors", " Reverse effects", 5);
    AttributeTables t;
    t.LoadAttributeColors(1, &ini);
    // The INI file is passed here too, but set 1 keeps its built-in colour.
    EXPECT_EQ(t.screen('4').background, 0xCE6D08u);
    t.colorSet = 0;
    t.LoadAttributeColors(0, &ini);
    EXPECT_EQ(t.screen('4').foreground, 0x00FF00u);
    EXPECT_EQ(t.screen('4').background, 0x0000FFu);
    // The saved effects value 5 comes back as the border, and this border makes '4' hot, unlike
    // its usual 3.
    EXPECT_EQ(t.screen('4').border, 5);
    // The blink and pressed variants follow.
    EXPECT_EQ(t.screen('6').background, 0x0000FFu);
    EXPECT_EQ(t.screen(0xB4).background, 0x0000FFu);
    EXPECT_TRUE(t.IsHot('4'));
}

TEST(AttributeTables, SaveColorsWritesEveryNamedAttribute)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("halvane.ini"));
    AttributeTables t;
    t.LoadAttributeColors(2);
    t.SaveColors(ini);
    EXPECT_EQ(ini.readInt("Colors", "Default Color Set", -1), 2);
    EXPECT_EQ(ini.readInt("Colors", "Dim, Underscore, and Reverse bg", -1), 0xF7CFAD);
    EXPECT_EQ(ini.readInt("Colors", "Normal effects", -1), 0);
    // One key for the set number, then foreground, background and effects for each of eight named
    // attributes: 25 keys. Variants are not saved.
    EXPECT_EQ(ini.keys("Colors").size(), 1 + 8 * 3);
}
