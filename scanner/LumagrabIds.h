/*
 * Gives commands, status bar panes, dialogs and dialog controls fixed numbers, as plain enums that
 * convert to int by themselves. Control numbers are unique only within their dialog, which is why
 * each dialog has its own namespace: 1003 is Source in PageProperties but Preview in AdjustImage.
 */
#pragma once

// Command ids of lumagrab's menus, keys and toolbars, and the control ids
// of its dialogs (kept as each widget's objectName).
namespace LumagrabIds {

// Each value is written out, so entries can be reordered without changing an id; a new one must
// not repeat a number.
enum Command {
    IdScanIfEmpty = 103,
    IdSelectSource = 32787,
    IdScan = 32773,
    IdFileSave = 57603,
    IdFilePrint = 57607,
    IdFilePrintPreview = 57609,
    IdFilePrintSetup = 57606,
    IdAppExit = 57665,
    IdFileClose = 57602,
    IdRotate = 32774,
    IdCrop = 32777,
    IdReduce = 32776,
    IdEnlarge = 32775,
    IdAdjust = 32778,
    IdDelete = 32780,
    IdViewToolbar = 59392,
    IdViewStatusBar = 59393,
    IdFirstPage = 32781,
    IdNextPage = 32772,
    IdPreviousPage = 32771,
    IdLastPage = 32782,
    IdOptions = 32779,
    IdAppAbout = 57664,
    IdScrollUp = 32783,
    IdScrollDown = 32784,
    IdScrollLeft = 32785,
    IdScrollRight = 32786,
};

// Status bar panes.
enum Pane { PaneSize = 101, PaneZoom = 102, PaneImage = 105 };

// Dialogs and their controls.
enum Dialog { DlgAbout = 100, DlgPageProperties = 130, DlgAdjustImage = 131, DlgOptions = 132 };

namespace PageProperties {
enum Control {
    Page = 1000, PageSpin = 1001, Source = 1003, ShowDriverUi = 1004, Feeder = 1005,
    Duplex = 1006, OnePass = 1007, TwoPass = 1008, Resolution = 1009, Estimate = 1022,
    BlackWhite = 1028, Grey = 1029, Colour = 1030, Size = 1037,
};
}

namespace AdjustImage {
// A slider and its edit field have no fixed distance (1002 and 1013, 1005 and 1014), so neither id
// can be computed from the other.
enum Control {
    BrightnessSlider = 1002, Preview = 1003, Apply = 1004, ContrastSlider = 1005,
    SharpnessSlider = 1006, BrightnessEdit = 1013, ContrastEdit = 1014, SharpnessEdit = 1015,
    ApplyToScanned = 1020, ApplyToFuture = 1021, Reset = 1023,
};
}

namespace Options {
enum Control { DefaultZoom = 1001, ColourAsJpeg = 1002 };
}

} // namespace LumagrabIds
