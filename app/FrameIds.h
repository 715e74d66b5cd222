#pragma once

#include <FrameCommands.h>

// Command, bar and pane ids of the main frame. Each widget carries its id as
// objectName (and each menu command also as its QAction's data).
namespace FrameId {

// Menu commands.
constexpr int FileOpen = 57601;
constexpr int FileClose = 57602;
using FrameCommand::RecentSite;
constexpr int AppExit = 57665;
using FrameCommand::FilePrint;
constexpr int SetWorkstationPrinter = 32789;
using FrameCommand::OnlineHelp;
using FrameCommand::PhysiciansWeb;
using FrameCommand::SystemDashboard;
constexpr int ScreenSize = 32802;
constexpr int Options = 32863;
constexpr int CycleFullScreen = 32809;
constexpr int VoiceTraining = 32883;
constexpr int TimeClockStatus = 32902;
constexpr int ActivateAutoSignoff = 32934;
constexpr int AppAbout = 57664;
constexpr int AsciiTable = 32813;
constexpr int MapHistory = 32891;
constexpr int ViewColors = 32787;
constexpr int ViewFont = 32782;
constexpr int BlockCursor = 32817;
constexpr int LineCursor = 32816;
constexpr int Wallpaper = 32852;
constexpr int AutoUpdate = 32943;
constexpr int PrintBlackAndWhite = 32800;
constexpr int PrintDialogEveryTime = 32801;
constexpr int DisableWorkstationPrinter = 32868;
constexpr int ViewToolbar = 59392;
constexpr int ChangeFolder = 32788;
constexpr int ToggleShowMapEvents = 32939;
constexpr int UserAreas = 32888;
constexpr int ScreenKeyboard = 32900;
// Tools > On Screen Keyboard: an id in the map objects' range, so that the
// shown map takes it as a click on its object 2149.
constexpr int ScreenKeyboardItem = 2149;
constexpr int SetMapSecurity = 32944;
// Accelerators without a menu item.
constexpr int CloseMapWindows = 32905;

// Bars.
constexpr int ReBar = 0xE804;
constexpr int ChartCartToolBar = 0xE8FE;
constexpr int EditToolBar = 0xE8FD;
constexpr int ResourceToolBar = 0xE8FC;
constexpr int TopStatusBar = 0xE8FB;
constexpr int BottomStatusBar = 0xE801;

// Top status bar panes, left to right.
constexpr int CapsPane = 59137;
constexpr int ModePane = 61204;
constexpr int CursorPane = 61207;
constexpr int MessagePane = 61206;
constexpr int TouchPane = 61224;
constexpr int SecurePane = 59142;
constexpr int TopPaneCount = 6;
constexpr int TopPanes[TopPaneCount] = {CapsPane, ModePane, CursorPane,
                                        MessagePane, TouchPane, SecurePane};

// Bottom status bar: one pane per function-key label.
constexpr int FirstLabelPane = 61208;
constexpr int LabelPaneCount = 16;

// The view shown in the frame.
constexpr int FirstPane = 0xE900;

} // namespace FrameId
