#pragma once

#include "ObjectPropertyTable.h"

// The property table of each map-object class with properties of its own;
// a class's element holds its base's attributes, then its own.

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
// The button's attributes and the attributes of its state elements.
PropertyTable<CLvButton> ButtonPropertyTable();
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
