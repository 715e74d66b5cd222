#pragma once

#include "AttributeStyle.h"

#include <array>

class IniFile;

// One named attribute as the Colors page edits it.
struct AttributeColorRow
{
    QByteArray name;
    ColorRef foreground = 0x000000;
    ColorRef background = 0xFFFFFF;
    int border = AttributeStyle::NoBorder;

    bool operator==(const AttributeColorRow&) const = default;
};
using AttributeColorRows = std::array<AttributeColorRow, 8>;

// The view's attribute tables: the screen table and the print table, built
// from a default colour set (1 or 2) or, for set 0, from the colours the
// user saved in section "Colors".
class AttributeTables
{
public:
    // The codes of the eight named attributes, in table order.
    static constexpr const char* NamedCodes = "048<ptx|";
    static constexpr int NamedCount = 8;

    AttributeTables();

    // set 1 or 2 loads that default set and becomes colorSet; 0 keeps
    // colorSet and, when that is 0, reads the saved colours from ini.
    void LoadAttributeColors(int set, const IniFile* ini = nullptr);
    void BuildAttributeVariants();
    // Writes "Default Color Set" and the "fg", "bg" and "effects" keys;
    // false when a write failed.
    bool SaveColors(IniFile& ini) const;
    // The colours the user saved, over the current ones; false (nothing
    // changed) when the file holds none.
    bool LoadSavedColors(const IniFile& ini);

    // The eight named attributes in table order, and back (the variants
    // follow).
    AttributeColorRows NamedColors() const;
    void SetNamedColors(const AttributeColorRows& rows);

    const AttributeStyle& screen(unsigned char code) const { return attributeStyles[code]; }
    const AttributeStyle& print(unsigned char code) const { return printStyles[code]; }
    bool IsHot(unsigned char code) const
    {
        const int b = attributeStyles[code].border;
        return b == AttributeStyle::Raised || b == AttributeStyle::Etched;
    }
    bool SameClass(unsigned char a, unsigned char b) const
    {
        return a == b || attributeStyles[a].looksLike(attributeStyles[b]);
    }
    // The normal attribute's background.
    ColorRef NormalBackground() const { return attributeStyles['0'].background; }

    AttributeStyleTable attributeStyles;
    AttributeStyleTable printStyles;
    int colorSet = 1;
    bool printBlackOnWhite = true;
};
