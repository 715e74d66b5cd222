#pragma once

#include "ObjectPropertyTable.h"

// The property table of each map-object class with properties of its own
// (the rows themselves are in MapObjectProperties.h); a class's element
// holds its base's attributes, then its own.

class CLvObject;
class CLvRect;
class CLvText;
class CLvButton;
class CLvRadioButton;
class CLvEditCtrl;
class CLvCombo;
class CLvListBox;
class CLvListCtrl;
class CLvTab;
class CLvImage;
class CLvDatePicker;
class CLvTreeCtrl;
class CLvMap;
class CLvBrowser;

PropertyTable<CLvObject> ObjectPropertyTable();
PropertyTable<CLvRect> RectPropertyTable();
PropertyTable<CLvText> TextPropertyTable();
PropertyTable<CLvButton> ButtonPropertyTable();
PropertyTable<CLvButton> ButtonStatePropertyTable();
PropertyTable<CLvRadioButton> RadioButtonPropertyTable();
PropertyTable<CLvEditCtrl> EditCtrlPropertyTable();
PropertyTable<CLvCombo> ComboPropertyTable();
PropertyTable<CLvListBox> ListBoxPropertyTable();
PropertyTable<CLvListCtrl> ListCtrlPropertyTable();
PropertyTable<CLvTab> TabPropertyTable();
PropertyTable<CLvImage> ImagePropertyTable();
PropertyTable<CLvDatePicker> DatePickerPropertyTable();
PropertyTable<CLvTreeCtrl> TreeCtrlPropertyTable();
PropertyTable<CLvMap> MapPropertyTable();
PropertyTable<CLvBrowser> BrowserPropertyTable();
