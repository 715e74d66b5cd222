#pragma once

// The host's object command codes (the first five digits of a map command)
// and the object operation each one drives.
enum MapObjectCode : int {
    kCodeSetText = 1,               // SetText (data, 0); 2 does the same
    kCodeSetTextAlso = 2,
    kCodeEnable = 3,                // Enable (1)
    kCodeDisable = 4,               // Enable (0)
    kCodeSetFont = 5,               // SetFontFromHost
    kCodeSetColors = 6,             // SetColors
    kCodeSelectString = 7,          // SelectString
    kCodeSelectItem = 8,            // SelectItem (text, 1)
    kCodeDeselectItem = 9,          // SelectItem (text, 0)
    kCodeClearSelection = 10,       // SetSel (-1, 0)
    kCodeSetTextAndColor = 11,      // SetText and SetColors
    kCodeDefaultButton = 12,        // the view's SetDefaultButton
    kCodeCheck = 100,               // SetCurSel (1)
    kCodeUncheck = 101,             // SetCurSel (0)
    kCodeStartCollecting = 106,     // SetText (data, 1)
    kCodeEndCollecting = 107,       // SetText (data, 2)
    kCodeAddItem = 108,             // AddItem
    kCodeDeleteItem = 109,          // DeleteItem
    kCodeSetOption = 114,           // CLvRect::SetOption
    kCodeScrollIntoView = 115,      // ScrollIntoView
    kCodeNavigate = 116,            // CLvBrowser::Navigate
    kCodeSetHelpText = 118,         // SetHelpText
    kCodeSetColumns = 121,          // CLvListCtrl::SetColumns
    kCodeScrollToBottom = 122,      // ScrollToBottom
    kCodeSetCellText = 125,         // SetCellText
    kCodeShow = 127,                // Show (atoi of data, 0)
    kCodeSetColumnComboItems = 128, // CLvXListCtrl::SetColumnComboItems
    kCodeSetCellColors = 129,       // SetCellColors
    kCodeSetDrawSuspended = 130,    // SetDrawSuspended
    kCodeSetInputMask = 132,        // SetInputMask
    kCodeSetCellAttribute = 142,    // SetCellAttribute
    kCodeSetHtml = 144,             // SetHtml
    kCodeSetCellCombo = 148,        // SetCellCombo
    kCodeSetModified = 150,         // SetModified
    kCodeGetValue = 151,            // GetValue (mode "0")
    kCodeSetReadOnly = 154,         // SetReadOnly
};

// Map-level codes that reach the objects.
enum MapLevelCode : int {
    kCodeZoom = 113, // Zoom (percent in the object field)
};
