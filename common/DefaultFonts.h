#pragma once

#include <QList>

#include "Gdi.h"

class IniFile;

// One named default font of map objects, with the index of its colour in
// theDefaultColors.
class CDefaultFonts
{
public:
    CDefaultFonts() = default;

    void Set(int fontId, const char* name, const LogFont& logFont, int colorIndex);
    void GetLogFont(LogFont& out) const { out = m_logFont; }
    const LogFont& GetLogFont() const { return m_logFont; }
    // The colour of entry colorIndex of theDefaultColors; 0 when there is none.
    ColorRef GetColor() const;
    const char* GetName() const { return m_name; }
    int GetColorIndex() const { return m_colorIndex; }
    int GetFontId() const { return m_fontId; }

private:
    const char* m_name = "";
    LogFont m_logFont;
    int m_colorIndex = 0;
    int m_fontId = 0;
};

extern QList<CDefaultFonts> theDefaultFonts;

// The LOGFONT of map texts: 11 pixels, normal weight, the given face.
LogFont MapLogFont(const char* face = "Arial");

// Start-up: the colours from section "Default Colors" (the thirteen built-in
// ones, written back, when it has none) and the five built-in fonts.
void InitDefaultColorsAndFonts(IniFile& ini);
