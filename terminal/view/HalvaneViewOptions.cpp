// The terminal view's options and colours as the menu commands and the
// Options sheet change them.
#include "HalvaneView.h"

#include "ColorsPage.h"
#include "FontPage.h"
#include "HalvaneDoc.h"
#include "IniFile.h"
#include "PropertySheet.h"
#include "SettingsWriteCheck.h"

namespace {
const QByteArray optionsSection = "Options Section";
}

void CHalvaneView::WriteOption(const QByteArray& key, int value)
{
    if (m_primary && m_profile)
        CheckSettingsWritten(m_profile->writeInt(optionsSection, key, value), *m_profile, this);
}

AttributeColorRows CHalvaneView::GetAttributeColors(int set)
{
    const AttributeStyleTable screen = m_tables.attributeStyles;
    const AttributeStyleTable print = m_tables.printStyles;
    m_tables.LoadAttributeColors(set);
    const AttributeColorRows rows = m_tables.NamedColors();
    m_tables.attributeStyles = screen;
    m_tables.printStyles = print;
    return rows;
}

void CHalvaneView::SetAttributeColors(const AttributeColorRows& rows, bool repaint)
{
    m_tables.SetNamedColors(rows);
    m_canvasStale = true;
    if (repaint)
        update();
}

void CHalvaneView::SaveColors()
{
    if (m_primary && m_profile)
        CheckSettingsWritten(m_tables.SaveColors(*m_profile), *m_profile, this);
}

void CHalvaneView::ApplyStationColors(int newFunction, int oldFunction)
{
    if (newFunction == 1)
        LoadAttributeColors(1);
    else if (oldFunction == 1)
        LoadAttributeColors(m_tables.colorSet);
    else
        return;
    m_canvasStale = true;
    update();
}

void CHalvaneView::OnColors()
{
    // The sheet outlives its page, which the tab widget would delete.
    CPropertySheet sheet(tr("Colors"), this);
    CColorsPage page(*this);
    page.SetRows(GetAttributeColors(1));
    sheet.AddPage(&page);
    // Cancel: the page gives back the colours and nothing is written.
    if (sheet.exec() == QDialog::Accepted) {
        SetAttributeColors(page.rows(), false);
        m_doc->screen.RestoreAttributeMap();
        SaveColors();
    }
    m_canvasStale = true;
    update();
}

void CHalvaneView::OnFont()
{
    CPropertySheet sheet(tr("Font"), this);
    CFontPage page(*this, m_logFont, !m_fitToWindow, m_usePropFont, m_variableFont);
    sheet.AddPage(&page);
    sheet.exec();
}

void CHalvaneView::ApplyFontChoice(const LogFont& font, bool usePropFont, const QByteArray& face)
{
    if (usePropFont != m_usePropFont) {
        m_usePropFont = usePropFont;
        WriteOption("UsePropFont", usePropFont);
    }
    SetVariableFont(face);
    const bool newFont =
        !m_fitToWindow && RecalcFont(true, std::abs(font.width), std::abs(font.height), font.weight, -1);
    m_canvasStale = true;
    update();
    if (!newFont)
        emit fontSettingsChanged();
}

bool CHalvaneView::GetUseWindowsControls() const
{
    return m_overlays->useWindowsControls();
}

void CHalvaneView::OnAutoUpdate()
{
    m_options.autoUpdate = !m_options.autoUpdate;
    WriteOption("AutoUpdate", m_options.autoUpdate);
    update();
}

void CHalvaneView::SetVariableFont(const QByteArray& face)
{
    if (face == m_variableFont)
        return;
    m_variableFont = face;
    if (m_primary && m_profile)
        CheckSettingsWritten(m_profile->writeString(optionsSection, "Variable Font", face),
                             *m_profile, this);
}

void CHalvaneView::SetCaretStyleBits(int bits)
{
    if (bits == CaretBlock)
        SetCaretStyle(CaretBlock, CaretLine);
    else
        SetCaretStyle(CaretLine, CaretBlock);
    WriteOption("Caret Style", (m_caretStyle & (CaretLine | CaretBlock)) + CaretVisible);
}
