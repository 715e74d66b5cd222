/*
 * Connects combo boxes of named colours and fonts with the values they stand for. A named entry is
 * stored as its position in the list, and -1 marks a custom value that comes from a picker.
 */
#include "NamedChoices.h"

#include "ColorComboBox.h"
#include "DefaultColors.h"
#include "DefaultFonts.h"
#include "SystemPickers.h"

void ConnectColorChoice(CColorCBox* combo, ColorRef* color, int* index, bool redrawCustom,
                        const SystemPickers& pickers)
{
    // Pointers are copied and the pickers are held by reference, so all of them must outlive the
    // connection, which ends with the combo.
    QObject::connect(combo, &QComboBox::activated, combo, [=, &pickers](int chosen) {
        if (chosen != combo->CustomIndex()) {
            *color = combo->ColorAt(chosen);
            *index = chosen;
            return;
        }
        *index = -1;
        // Cancelling keeps the old colour, yet the index is already -1.
        if (const std::optional<ColorRef> picked = pickers.chooseColor(*color, combo->window()))
            *color = *picked;
        // The Custom entry is replaced to carry the new colour, and its index is asked for again
        // afterwards.
        if (redrawCustom) {
            combo->DeleteColor(combo->CustomIndex());
            combo->AddColor(QStringLiteral("Custom"), *color);
        }
        combo->setCurrentIndex(combo->CustomIndex());
    });
}

void TakeNamedColor(const CColorCBox* combo, ColorRef* color, int* index)
{
    const int at = combo->currentIndex();
    // With Custom or no selection, colour and index stay as they are.
    if (at >= 0 && at != combo->CustomIndex()) {
        *color = combo->ColorAt(at);
        *index = at;
    }
}

LogFont DefaultArialLogFont()
{
    LogFont font;
    qstrncpy(font.faceName, "Arial", sizeof font.faceName);
    // A negative height is a character height in pixels; 13 of them show as 10 points at 96 dpi.
    font.height = -13;
    font.weight = 400;
    font.pitchAndFamily = 34;
    return font;
}

void FillFontList(QComboBox* combo, int index, bool withCustom)
{
    combo->clear();
    for (const CDefaultFonts& named : theDefaultFonts)
        combo->addItem(QString::fromLatin1(named.GetName()));
    if (withCustom)
        combo->addItem(QStringLiteral("Custom"));
    // Entries stand in table order, so list position and font index are the same number. Other
    // indices select Custom, or nothing without it.
    if (index >= 0 && index < int(theDefaultFonts.size()))
        combo->setCurrentIndex(index);
    else
        combo->setCurrentIndex(withCustom ? combo->count() - 1 : -1);
}

void ChooseFontEntry(QComboBox* combo, const FontChoice& choice, int chosen, const SystemPickers& pickers)
{
    if (!choice.index || !choice.textColor || !choice.logFont)
        return;
    // A named font sets only index and colour here; the LogFont is left alone.
    if (chosen >= 0 && chosen < int(theDefaultFonts.size())) {
        *choice.index = chosen;
        *choice.textColor = theDefaultFonts[chosen].GetColor();
        return;
    }
    *choice.index = -1;
    // The Arial start value is written before the picker opens, so it remains after a cancel.
    if (choice.arialWhenEmpty && choice.logFont->faceName[0] == 0) {
        *choice.logFont = DefaultArialLogFont();
        if (theDefaultColors.size() > 6)
            *choice.textColor = theDefaultColors[6].GetColor();
    }
    pickers.chooseFont(*choice.logFont, *choice.textColor, false, combo->window());
    combo->setCurrentIndex(combo->count() - 1);
}
