/*
 * Gives six object classes an edit that opens no dialog and returns false, which callers treat
 * like Cancel: no undo step, no modified flag.
 */
#include "ObjectEditors.h"
bool EditImageProperties(CLvImage&, PropertyContext&, int) { return false; }
bool EditDatePickerProperties(CLvDatePicker&, PropertyContext&, int) { return false; }
bool EditRadioProperties(CLvRadioButton&, PropertyContext&, int) { return false; }
bool EditTabProperties(CLvTab&, PropertyContext&, int) { return false; }
bool EditTreeProperties(CLvTreeCtrl&, PropertyContext&, int) { return false; }
bool EditMapCtrlProperties(CLvMap&, PropertyContext&, int) { return false; }
