/*
 * Builds the looks of all 256 attribute codes for screen and print from eight named attributes and
 * a block of colour codes. Loading fills the base entries below 0x80, then BuildAttributeVariants
 * derives the blinking, hot and pressed forms and the print table from them. Saved or edited
 * colours change only the named entries, so the variants have to be rebuilt after such a change.
 * The codes in NamedCodes are never written by that rebuild, which lets it run repeatedly.
 */
#include "AttributeTables.h"

#include "DefaultColors.h"
#include "IniFile.h"

#include <algorithm>

namespace {

const QByteArray colorsSection = "Colors";

// The name with its blanks, then the suffix. Profile files ignore blanks
// around key names, so the key is looked up without the outer ones.
QByteArray colorKey(const QByteArray& name, const char* suffix)
{
    // " Dim " with "fg" becomes "Dim fg": the blank after the name separates the words, the one
    // before it is trimmed.
    return (name + suffix).trimmed();
}

// The built-in entries 0 to 4 of the default colour list.
constexpr ColorRef builtInDefaultColors[5] = {0xE6E6E6, 0xDE924A, 0xCE6D08, 0xF7F3F7, 0xF7CFAD};

// The configurable list wins where it is long enough; a shorter list falls back to the built-in
// entry. n must lie in 0 to 4, the range of that fallback.
ColorRef defaultColor(int n)
{
    if (n < theDefaultColors.size())
        return theDefaultColors[n].GetColor();
    return builtInDefaultColors[n];
}

struct NamedAttribute
{
    char code;
    const char* name;
    ColorRef foreground;
    int defaultColorIndex;
    bool underline;
    int border;
};
const NamedAttribute namedAttributes[AttributeTables::NamedCount] = {
    {'0', " Normal ", 0x000000, 0, false, AttributeStyle::NoBorder},
    {'4', " Reverse ", 0xFFFFFF, 2, false, AttributeStyle::Rules},
    {'8', " Underscore ", 0x000000, 0, true, AttributeStyle::NoBorder},
    {'<', " Underscore and Reverse ", 0x000000, 3, true, AttributeStyle::Rules},
    {'p', " Dim ", 0xAAAAAA, 0, false, AttributeStyle::NoBorder},
    {'t', " Dim and Reverse ", 0xFFFFFF, 1, false, AttributeStyle::Rules},
    {'x', " Dim and Underscore ", 0x646464, 0, true, AttributeStyle::NoBorder},
    {'|', " Dim, Underscore, and Reverse ", 0x000000, 4, false, AttributeStyle::Rules},
};

constexpr ColorRef colorCodeBackgrounds[8] = {0x464646, 0xFFAF96, 0x8CE68C, 0xF0F064,
                                              0x6464F0, 0xFF7D3C, 0x5AAFE6, 0x969696};

// Light print backgrounds of the reverse attributes and their blink forms.
struct PrintBackground
{
    char code;
    ColorRef background;
};
constexpr PrintBackground printBackgrounds[] = {
    {'4', 0xF0F0F0}, {'6', 0xF0F0F0}, {'<', 0xDCDCDC}, {'>', 0xDCDCDC},
    {'t', 0xFAFAFA}, {'v', 0xFAFAFA}, {'|', 0xE6E6E6}, {'~', 0xE6E6E6},
};

// Leaves the target's name and pressed offset alone, so a derived code does not become a named
// one.
void copyLook(AttributeStyle& to, const AttributeStyle& from, int border)
{
    to.foreground = from.foreground;
    to.background = from.background;
    to.underline = from.underline;
    to.blink = from.blink;
    to.border = border;
}

} // namespace

AttributeTables::AttributeTables()
{
    LoadAttributeColors(1);
}

void AttributeTables::LoadAttributeColors(int set, const IniFile* ini)
{
    // Set 0 does not select the saved colours by itself. With colorSet at 1, a call with 0 reloads
    // set 1 and ignores ini; colorSet must already be 0 for the saved colours to be read.
    if (set != 0)
        colorSet = set;
    // Clears old names and looks in the lower half only; the upper half is overwritten completely
    // when the variants are built.
    for (int code = 0; code < 128; ++code)
        attributeStyles[code] = AttributeStyle();

    for (const NamedAttribute& n : namedAttributes) {
        AttributeStyle& s = attributeStyles[uchar(n.code)];
        s.name = n.name;
        s.foreground = n.foreground;
        s.background = defaultColor(n.defaultColorIndex);
        s.underline = n.underline;
        s.border = n.border;
    }

    for (int k = 0; k < 8; ++k) {
        ColorRef color = colorCodeBackgrounds[k];
        if (colorSet == 2 && k == 1)
            color = 0xFF8080;
        else if (colorSet == 2 && k == 5)
            color = 0xFF0000;
        else if (colorSet == 2 && k == 7)
            color = 0xA5A5A5;
        for (int group = 0; group < 4; ++group) {
            // Four groups of eight fill 0x40 to 0x5F: group 2 with k = 5 is 0x40 + 16 + 5 = 0x55.
            // Groups 1 and 3 are the blinking ones.
            AttributeStyle& s = attributeStyles[0x40 + group * 8 + k];
            s.background = color;
            s.foreground = k == 0 ? 0xFFFFFF : 0x000000;
            s.blink = group == 1 || group == 3;
            s.border = group < 2 ? AttributeStyle::Etched : AttributeStyle::Bump;
        }
    }

    // Comes before the saved colours are tried, because LoadSavedColors returns without a rebuild
    // when the file has none.
    BuildAttributeVariants();
    if (colorSet == 0 && ini)
        LoadSavedColors(*ini);
}

// One saved key of one attribute is enough to go on. Keys that are missing keep the current value,
// since that is passed as the default.
bool AttributeTables::LoadSavedColors(const IniFile& ini)
{
    const auto saved = [&ini](const NamedAttribute& n) {
        for (const char* suffix : {"fg", "bg", "effects"})
            if (ini.hasKey(colorsSection, colorKey(n.name, suffix)))
                return true;
        return false;
    };
    if (std::none_of(std::begin(namedAttributes), std::end(namedAttributes), saved))
        return false;
    for (AttributeStyle& s : attributeStyles) {
        // Variants have their names cleared, so a non-empty name picks out exactly the base
        // entries.
        if (s.name.isEmpty())
            continue;
        s.foreground = ColorRef(ini.readInt(colorsSection, colorKey(s.name, "fg"), int(s.foreground)));
        s.background = ColorRef(ini.readInt(colorsSection, colorKey(s.name, "bg"), int(s.background)));
        s.border = ini.readInt(colorsSection, colorKey(s.name, "effects"), s.border);
    }
    BuildAttributeVariants();
    return true;
}

bool AttributeTables::SaveColors(IniFile& ini) const
{
    bool written = ini.writeInt(colorsSection, "Default Color Set", colorSet);
    for (const AttributeStyle& s : attributeStyles) {
        if (s.name.isEmpty())
            continue;
        // The write stands left of &&, so the remaining keys are still written after one has
        // failed, and the failure stays in the result.
        written = ini.writeInt(colorsSection, colorKey(s.name, "fg"), int(s.foreground)) && written;
        written = ini.writeInt(colorsSection, colorKey(s.name, "bg"), int(s.background)) && written;
        written = ini.writeInt(colorsSection, colorKey(s.name, "effects"), s.border) && written;
    }
    return written;
}

AttributeColorRows AttributeTables::NamedColors() const
{
    AttributeColorRows rows;
    for (int i = 0; i < NamedCount; ++i) {
        const AttributeStyle& s = attributeStyles[uchar(NamedCodes[i])];
        rows[std::size_t(i)] = {s.name, s.foreground, s.background, s.border};
    }
    return rows;
}

// Takes colours and border only; a changed name in a row is ignored and the underline stays as
// loaded.
void AttributeTables::SetNamedColors(const AttributeColorRows& rows)
{
    for (int i = 0; i < NamedCount; ++i) {
        AttributeStyle& s = attributeStyles[uchar(NamedCodes[i])];
        const AttributeColorRow& row = rows[std::size_t(i)];
        s.foreground = row.foreground;
        s.background = row.background;
        s.border = row.border;
    }
    BuildAttributeVariants();
}

// The order matters: blink forms first, then the hot ranges that copy them, then the upper half
// that copies both, and the print table last. For example '4' (0x34) gives blink 0x36, hot 0x24
// with an etched edge, and from that 0xA4, sunken with its text moved by one pixel.
void AttributeTables::BuildAttributeVariants()
{
    for (int i = 0; i < NamedCount; ++i) {
        const uchar code = uchar(NamedCodes[i]);
        AttributeStyle blink = attributeStyles[code];
        blink.name.clear();
        blink.blink = true;
        attributeStyles[code + 2] = blink;
    }
    // The source is 16 codes higher, so 0x26 takes its blink from 0x36, which the loop above has
    // just set.
    for (int code = 0x20; code <= 0x2F; ++code)
        copyLook(attributeStyles[code], attributeStyles[code + 0x10], AttributeStyle::Etched);
    for (int code = 0x60; code <= 0x6E; ++code)
        copyLook(attributeStyles[code], attributeStyles[code + 0x10], AttributeStyle::Etched);
    // Replaces the bump border from loading, so these colour codes follow the border chosen for
    // "Dim and Reverse".
    for (int code = 0x50; code <= 0x5F; ++code)
        attributeStyles[code].border = attributeStyles['t'].border;
    for (int code = 0x80; code <= 0xFF; ++code) {
        AttributeStyle s = attributeStyles[code - 0x80];
        s.name.clear();
        // Only etched entries get a pressed look; the others are copied unchanged apart from the
        // name. A sunken entry no longer counts as hot in IsHot.
        if (s.border == AttributeStyle::Etched) {
            s.border = AttributeStyle::Sunken;
            s.pressedOffset = 1;
        }
        attributeStyles[code] = s;
    }

    for (int code = 0; code < 256; ++code) {
        const AttributeStyle& screen = attributeStyles[code];
        AttributeStyle& p = printStyles[code];
        // The fresh style is black on white without border or blink, so print loses those two in
        // both modes and screen colours are copied only when black on white is off.
        p = AttributeStyle();
        p.underline = screen.underline;
        p.pressedOffset = screen.pressedOffset;
        if (!printBlackOnWhite) {
            p.foreground = screen.foreground;
            p.background = screen.background;
        }
    }
    if (printBlackOnWhite)
        for (const PrintBackground& b : printBackgrounds) {
            printStyles[uchar(b.code)].background = b.background;
            printStyles[uchar(b.code) + 0x80].background = b.background;
        }
}
