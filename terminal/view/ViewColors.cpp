/*
 * Moves colours between the attribute tables, the profile and the Colors page, and has the view
 * drawn again. The tables hold the colours in use; changes are made there first, then the
 * painter's canvas is marked stale and the view updated. Saving goes through the settings object,
 * which decides whether this view writes at all.
 */
#include "ViewColors.h"

#include "ColorsPage.h"
#include "HalvaneDoc.h"
#include "HalvaneView.h"
#include "PropertySheet.h"

ViewColors::ViewColors(CHalvaneView& view, AttributeTables& tables, ViewSettings& settings)
    : m_view(view), m_tables(tables), m_settings(settings)
{
}

void ViewColors::LoadAttributeColors(int set)
{
    m_tables.LoadAttributeColors(set, m_settings.profile());
}

AttributeColorRows ViewColors::GetAttributeColors(int set)
{
    // Loading a set overwrites both style tables, so they are copied first and put back once the
    // named rows are read.
    const AttributeStyleTable screen = m_tables.attributeStyles;
    const AttributeStyleTable print = m_tables.printStyles;
    m_tables.LoadAttributeColors(set);
    const AttributeColorRows rows = m_tables.NamedColors();
    m_tables.attributeStyles = screen;
    m_tables.printStyles = print;
    return rows;
}

void ViewColors::SetAttributeColors(const AttributeColorRows& rows, bool repaint)
{
    m_tables.SetNamedColors(rows);
    // The canvas is marked stale even without repaint, so the next paint uses the new colours.
    m_view.painter().MarkCanvasStale();
    if (repaint)
        m_view.update();
}

void ViewColors::SaveColors()
{
    if (m_settings.writes())
        m_settings.CheckWritten(m_tables.SaveColors(*m_settings.profile()));
}

void ViewColors::ApplyStationColors(int newFunction, int oldFunction)
{
    // A change that neither enters nor leaves function 1 touches no colours and skips the redraw.
    if (newFunction == 1)
        LoadAttributeColors(1);
    else if (oldFunction == 1)
        LoadAttributeColors(m_tables.colorSet);
    else
        return;
    Redraw();
}

void ViewColors::OnColors()
{
    // The sheet outlives its page, which the tab widget would delete.
    CPropertySheet sheet(QObject::tr("Colors"), &m_view);
    CColorsPage page(*this);
    page.SetRows(GetAttributeColors(1));
    sheet.AddPage(&page);
    // Cancel: the page gives back the colours and nothing is written.
    if (sheet.exec() == QDialog::Accepted) {
        // No repaint is asked for here, since Redraw below runs after OK and Cancel alike.
        SetAttributeColors(page.rows(), false);
        m_view.GetDocument()->screen.RestoreAttributeMap();
        SaveColors();
    }
    Redraw();
}

void ViewColors::Redraw()
{
    m_view.painter().MarkCanvasStale();
    m_view.update();
}
