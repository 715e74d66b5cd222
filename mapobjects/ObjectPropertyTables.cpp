/*
 * Hands out the property tuples of the map-object classes as spans of rows that copying and XML
 * writing loop over. Each function instantiates RowsOf for one class and one tuple; the rows sit
 * in a static constexpr array, so a returned span stays valid and repeated calls build nothing.
 */
#include "ObjectPropertyTables.h"

#include "MapObjectProperties.h"

PropertyTable<CLvObject> ObjectPropertyTable()
{
    return RowsOf<CLvObject, ObjectProperties::rows>();
}

PropertyTable<CLvRect> RectPropertyTable()
{
    return RowsOf<CLvRect, RectProperties::rows>();
}

PropertyTable<CLvText> TextPropertyTable()
{
    return RowsOf<CLvText, TextProperties::rows>();
}

PropertyTable<CLvButton> ButtonPropertyTable()
{
    return RowsOf<CLvButton, ButtonProperties::rows>();
}

// This has the same object class as ButtonPropertyTable but another tuple, so RowsOf keeps a
// separate array, and a loop over one span does not visit the other.
PropertyTable<CLvButton> ButtonStatePropertyTable()
{
    return RowsOf<CLvButton, ButtonStateProperties::rows>();
}

PropertyTable<CLvRadioButton> RadioButtonPropertyTable()
{
    return RowsOf<CLvRadioButton, RadioButtonProperties::rows>();
}

PropertyTable<CLvEditCtrl> EditCtrlPropertyTable()
{
    return RowsOf<CLvEditCtrl, EditCtrlProperties::rows>();
}

PropertyTable<CLvCombo> ComboPropertyTable()
{
    return RowsOf<CLvCombo, ComboProperties::rows>();
}

PropertyTable<CLvListBox> ListBoxPropertyTable()
{
    return RowsOf<CLvListBox, ListBoxProperties::rows>();
}

PropertyTable<CLvListCtrl> ListCtrlPropertyTable()
{
    return RowsOf<CLvListCtrl, ListCtrlProperties::rows>();
}

PropertyTable<CLvTab> TabPropertyTable()
{
    return RowsOf<CLvTab, TabProperties::rows>();
}

PropertyTable<CLvImage> ImagePropertyTable()
{
    return RowsOf<CLvImage, ImageProperties::rows>();
}

PropertyTable<CLvDatePicker> DatePickerPropertyTable()
{
    return RowsOf<CLvDatePicker, DatePickerProperties::rows>();
}

PropertyTable<CLvTreeCtrl> TreeCtrlPropertyTable()
{
    return RowsOf<CLvTreeCtrl, TreeCtrlProperties::rows>();
}

PropertyTable<CLvMap> MapPropertyTable()
{
    return RowsOf<CLvMap, MapProperties::rows>();
}

// CopyProperties and the XML writers deduce the object type from the span, so this table only
// accepts objects that are a CLvBrowser.
PropertyTable<CLvBrowser> BrowserPropertyTable()
{
    return RowsOf<CLvBrowser, BrowserProperties::rows>();
}
