/*
 * Reads the view's options from the profile and writes the font sizes back. The font sizes go
 * through one table of keys and members that both directions share, while the other options are
 * read one by one.
 */
#include "ViewOptions.h"

#include "IniFile.h"

namespace {
const QByteArray fontSection = "Font Size";
const QByteArray options = "Options Section";

// Ties a profile key to the ViewOptions field it fills, by pointer to member.
struct FontKey
{
    const char* key;
    int ViewOptions::*member;
};
// A size added here is both read and written; its default comes from the field itself.
const FontKey fontKeys[] = {
    {"80 Col Width", &ViewOptions::width80},
    {"132 Col Width", &ViewOptions::width132},
    {"80 Col Height", &ViewOptions::height80},
    {"132 Col Height", &ViewOptions::height132},
    {"80 Col Weight", &ViewOptions::weight80},
    {"132 Col Weight", &ViewOptions::weight132},
    {"80 Col Weight (auto)", &ViewOptions::autoWeight80},
    {"132 Col Weight (auto)", &ViewOptions::autoWeight132},
};
} // namespace

void ViewOptions::Read(const IniFile& ini)
{
    // The field's present value is the fallback, so a missing key keeps it; the reads below work
    // the same way.
    for (const FontKey& k : fontKeys)
        this->*k.member = ini.readInt(fontSection, k.key, this->*k.member);
    printBlackOnWhite = ini.readInt(options, "PrtScrBlackOnWhite", printBlackOnWhite) != 0;
    rightClickIsCR = ini.readInt(options, "RightClickIsCR", rightClickIsCR) != 0;
    useAltDel = ini.readInt(options, "UseAltDEL", useAltDel) != 0;
    showPrintDialog = ini.readInt(options, "ShowPrintDialog", showPrintDialog) != 0;
    backgroundMode = ini.readInt(options, "Background", backgroundMode) != 0;
    backgroundFile = ini.readString(options, "BackFileName", backgroundFile);
    autoUpdate = ini.readInt(options, "AutoUpdate", autoUpdate) != 0;
    // Taken as raw bits, not as a yes or no: the default 25 is 0x19, which holds the caret's line
    // bit 0x01 and visible bit 0x10.
    caretStyle = ini.readInt(options, "Caret Style", caretStyle);
    altF4Exits = ini.readInt(options, "AltF4Exits", altF4Exits) != 0;
    decreasePrintWidth = ini.readInt(options, "DecreasePrintWidth", decreasePrintWidth) != 0;
    colorSet = ini.readInt("Colors", "Default Color Set", colorSet);
}

void ViewOptions::WriteFontSizes(IniFile& ini) const
{
    // All eight sizes are written, whichever of them changed.
    for (const FontKey& k : fontKeys)
        ini.writeInt(fontSection, k.key, this->*k.member);
}
