#pragma once

#include "AttributeTables.h"

class CHalvaneView;
class ViewSettings;

// The colours a terminal view shows its attributes in: the default colour
// sets, the eight named attributes as the Colors page edits them, the
// saved colours of section "Colors" and the chart cart's colour set.
class ViewColors
{
public:
    ViewColors(CHalvaneView& view, AttributeTables& tables, ViewSettings& settings);

    AttributeTables& tables() { return m_tables; }
    // Default set 1 or 2 (which becomes the colour set), or with 0 the
    // saved colours of the profile.
    void LoadAttributeColors(int set);
    // The eight named attributes of default set 1 or 2 (which becomes the
    // colour set); the screen keeps its current colours.
    AttributeColorRows GetAttributeColors(int set);
    AttributeColorRows CurrentAttributeColors() const { return m_tables.NamedColors(); }
    void SetAttributeColors(const AttributeColorRows& rows, bool repaint);
    // "Default Color Set" and the colour keys (primary view only); a failed
    // write is reported.
    void SaveColors();
    // A chart cart shows colour set 1; leaving that function brings back
    // the colour set.
    void ApplyStationColors(int newFunction, int oldFunction);
    // View > Colors: the Colors page alone.
    void OnColors();

private:
    // The screen is drawn again in the new colours.
    void Redraw();

    CHalvaneView& m_view;
    AttributeTables& m_tables;
    ViewSettings& m_settings;
};
