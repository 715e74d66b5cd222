// The terminal view's options and colours as the menu commands and the
// Options sheet change them.
#include "HalvaneView.h"

#include "ColorsPage.h"
#include "HalvaneDoc.h"
#include "PropertySheet.h"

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
    m_painter.MarkCanvasStale();
    if (repaint)
        update();
}

void CHalvaneView::SaveColors()
{
    if (m_settings.writes())
        m_settings.CheckWritten(m_tables.SaveColors(*m_settings.profile()));
}

void CHalvaneView::ApplyStationColors(int newFunction, int oldFunction)
{
    if (newFunction == 1)
        LoadAttributeColors(1);
    else if (oldFunction == 1)
        LoadAttributeColors(m_tables.colorSet);
    else
        return;
    m_painter.MarkCanvasStale();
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
    m_painter.MarkCanvasStale();
    update();
}

bool CHalvaneView::GetUseWindowsControls() const
{
    return m_overlays->useWindowsControls();
}
