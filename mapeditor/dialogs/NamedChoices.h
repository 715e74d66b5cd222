#pragma once

#include "Gdi.h"

class CColorCBox;
class QComboBox;
class QWidget;
struct SystemPickers;

// A colour property: the colour and the index of the named colour it came
// from (-1: custom). Choosing an entry of the combo sets both; "Custom"
// opens the colour picker (Cancel keeps the colour, the index stays -1).
// redrawCustom replaces the "Custom" entry by one drawn in the new colour.
void ConnectColorChoice(CColorCBox* combo, ColorRef* color, int* index, bool redrawCustom,
                        const SystemPickers& pickers);
// Takes the selected named colour again (OK of dialogs that do).
void TakeNamedColor(const CColorCBox* combo, ColorRef* color, int* index);

// A font property of the list dialogs: the default font names then
// "Custom". A named entry sets the index and takes its colour; "Custom"
// sets -1 and opens the font picker on the object's LOGFONT itself.
struct FontChoice
{
    LogFont* logFont = nullptr;
    ColorRef* textColor = nullptr;
    int* index = nullptr;
    // An empty face becomes Arial before the font dialog opens.
    bool arialWhenEmpty = false;
};
void FillFontList(QComboBox* combo, int index, bool withCustom);
// The user chose entry chosen of the font list.
void ChooseFontEntry(QComboBox* combo, const FontChoice& choice, int chosen, const SystemPickers& pickers);
// The LOGFONT the map uses when none was set: Arial, -13, 400, 34.
LogFont DefaultArialLogFont();
