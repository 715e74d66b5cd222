#pragma once

#include "PropertyContext.h"

class CLvBrowser;
class CLvButton;
class CLvCombo;
class CLvDatePicker;
class CLvEditCtrl;
class CLvImage;
class CLvLine;
class CLvListBox;
class CLvListCtrl;
class CLvMap;
class CLvRadioButton;
class CLvRect;
class CLvTab;
class CLvText;
class CLvTreeCtrl;
class CLvXListCtrl;

// Each object class's property edit: fills its dialog from the object,
// runs it, and on OK writes the values back (true). Cancel leaves the
// object as it was (false). mode: 0, 1 focus on the ID, 2 on the text.
bool EditLineProperties(CLvLine& line, PropertyContext& context, int mode);
bool EditRectProperties(CLvRect& rect, PropertyContext& context, int mode);
bool EditTextProperties(CLvText& text, PropertyContext& context, int mode);
bool EditButtonProperties(CLvButton& button, PropertyContext& context, int mode);
bool EditImageProperties(CLvImage& image, PropertyContext& context, int mode);
bool EditEditProperties(CLvEditCtrl& edit, PropertyContext& context, int mode);
bool EditComboProperties(CLvCombo& combo, PropertyContext& context, int mode);
bool EditListBoxProperties(CLvListBox& list, PropertyContext& context, int mode);
bool EditListCtrlProperties(CLvListCtrl& list, PropertyContext& context, int mode);
bool EditXListProperties(CLvXListCtrl& list, PropertyContext& context, int mode);
bool EditDatePickerProperties(CLvDatePicker& picker, PropertyContext& context, int mode);
bool EditRadioProperties(CLvRadioButton& radio, PropertyContext& context, int mode);
bool EditTabProperties(CLvTab& tab, PropertyContext& context, int mode);
bool EditTreeProperties(CLvTreeCtrl& tree, PropertyContext& context, int mode);
bool EditMapCtrlProperties(CLvMap& map, PropertyContext& context, int mode);
bool EditBrowserProperties(CLvBrowser& browser, PropertyContext& context, int mode);
