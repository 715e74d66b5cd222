/*
 * Fills the two global tables that map objects draw from, the fonts and the colours they point to.
 * InitDefaultColorsAndFonts takes the colours from the INI file or falls back to the built-in
 * ones, then rebuilds the fonts from code. A font holds only a colour index, so GetColor looks the
 * colour up at each call and follows later changes of theDefaultColors.
 */
#include "DefaultFonts.h"

#include "DefaultColors.h"
#include "IniFile.h"

#include <cstring>

QList<CDefaultFonts> theDefaultFonts;

void CDefaultFonts::Set(int fontId, const char* name, const LogFont& logFont, int colorIndex)
{
    m_fontId = fontId;
    // Only the pointer is kept, so the name must outlive the font; the built-in names are string
    // literals.
    m_name = name;
    m_logFont = logFont;
    m_colorIndex = colorIndex;
}

ColorRef CDefaultFonts::GetColor() const
{
    if (m_colorIndex < 0 || m_colorIndex >= theDefaultColors.size())
        return 0;
    return theDefaultColors[m_colorIndex].GetColor();
}

namespace {

void addBuiltInColors()
{
    // The order matters, as fonts refer to a colour by its position here: 6 is "Label Font", 7
    // "Link Font" and 11 "Required Field".
    static const struct
    {
        const char* name;
        ColorRef color;
    } colors[] = {
        {"Map Background", 0xE6E6E6},
        {"Top Logo Rect BG", 0xDE924A},
        {"Top App. Rect BG", 0xCE6D08},
        {"Top Button Bar BG", 0xF7F3F7},
        {"Nav Grouping BG", 0xF7CFAD},
        {"Nav Border", 0x000000},
        {"Label Font", 0x000000},
        {"Link Font", 0x000000},
        {"Selected Nav Link Border", 0x9C9A9C},
        {"Selected Nav Link BG", 0xCECFCE},
        {"Black", 0x000000},
        {"Required Field", 0x0000FF},
        {"Selected Nav Link Font", 0x000000},
    };
    int index = 0;
    for (const auto& c : colors)
        AddDefaultColor(CDefaultColors(index++, c.name, c.color));
}

void addBuiltInFonts()
{
    // An id is not a list position: id 3 stands at position 2.
    static const struct
    {
        int id;
        const char* name;
        const char* face;
        int colorIndex;
    } fonts[] = {
        {0, "Default Label Font", "Arial", 6},
        {1, "Default Link Font", "Arial", 7},
        {3, "Required Field Font", "Arial", 11},
        {2, "Default Combo Box Font", "Arial", 6},
        {4, "Combo Box Fixed Font", "Courier New", 6},
    };
    for (const auto& f : fonts) {
        CDefaultFonts font;
        font.Set(f.id, f.name, MapLogFont(f.face), f.colorIndex);
        theDefaultFonts.append(font);
    }
}

} // namespace

LogFont MapLogFont(const char* face)
{
    LogFont lf;
    lf.height = -11;
    lf.weight = 400;
    lf.outPrecision = 3;
    lf.clipPrecision = 2;
    lf.quality = 1;
    lf.pitchAndFamily = 0x22;
    std::strncpy(lf.faceName, face, sizeof lf.faceName - 1);
    return lf;
}

void InitDefaultColorsAndFonts(IniFile& ini)
{
    if (!LoadDefaultColors(ini)) {
        addBuiltInColors();
        SaveDefaultColors(ini);
    }
    theDefaultFonts.clear();
    addBuiltInFonts();
}
