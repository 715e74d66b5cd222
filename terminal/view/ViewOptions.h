#pragma once

#include <QByteArray>

class IniFile;

// The terminal view's options ("Options Section"), font sizes ("Font Size")
// and colour set ("Colors") with their defaults.
struct ViewOptions
{
    int width80 = 9;
    int width132 = 6;
    int height80 = 17;
    int height132 = 17;
    int weight80 = 400;
    int weight132 = 400;
    int autoWeight80 = 400;
    int autoWeight132 = 400;
    bool printBlackOnWhite = true;
    bool rightClickIsCR = true;
    bool useAltDel = true;
    bool showPrintDialog = true;
    bool backgroundMode = false;
    QByteArray backgroundFile = "wallpapr.map";
    bool autoUpdate = true;
    int caretStyle = 25;
    bool altF4Exits = false;
    bool decreasePrintWidth = false;
    int colorSet = 1;

    void Read(const IniFile& ini);
    void WriteFontSizes(IniFile& ini) const;
};
