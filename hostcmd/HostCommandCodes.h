#pragma once

// The codes of the commands inside a host command block (0xEB, code,
// argument, code), each with the work it asks for; and the names of the
// handlers that do that work elsewhere, for the dispatcher's log lines.
namespace HostCommandCodes {

enum Code : unsigned char {
    ResumeHostTimer = 0x90,       // clear the host timer's fired flag and re-arm it
    HostTimerQuery = 0x91,        // reply 1 when the host timer fired, else 0
    SystemDashboard = 0x92,       // the frame's system dashboard
    RunNoWait = 0x93,             // the next local program runs without waiting
    SetWindowId = 0x94,           // the session's window id (ten characters)
    OverlappedWindow = 0x95,      // open a map in an overlapped session window
    DashboardTarget = 0x96,       // the address or program of the system dashboard
    Sha1 = 0x97,                  // reply a SHA-1 digest
    StatusLineTexts = 0x98,       // the texts of the status line
    Notifications = 0x99,         // start the notifications program
    SecureCopy = 0x9A,            // copy a file over the secure tunnel
    OpenRecentSite = 0x9B,        // open the first site of the recent-site list
    SignOffWithLogin = 0x9C,      // sign-off configuration, with the login's credentials
    BorderlessHostMapWindow = 0x9D,     // borderless window, map through the session
    BorderlessPendingMapWindow = 0x9E,  // the same, with the transfer pending
    PopupHostMapWindow = 0x9F,          // captioned popup, map through the session
    PopupPendingMapWindow = 0xA0,       // the same, with the transfer pending
    ShowHostMap = 0xA1,           // show a map whose data follows in the host stream
    MapRequest = 0xA2,            // a request to the map server for the host
    SetCurrentFolder = 0xA3,      // move the current folder
    AcrobatWaitQuery = 0xA4,      // reply whether PDF documents are waited for
    ReplaceWithHostMap = 0xA5,    // replace the shown map by one from the host stream
    SecurityGroups = 0xA6,        // the signed-on user's security groups
    MapGroupList = 0xA7,          // the security group list of the shown map
    MapSecurityAllowed = 0xA8,    // whether the map security dialog may be used
    SetFileTime = 0xA9,           // set a file's modification time
    RestartClient = 0xAA,         // restart the client through the launcher
    ShowWebPage = 0xAB,           // show a web address in the browser view
    InstallNewFile = 0xAC,        // install a newer copy of a file
    Confirmation = 0xAD,          // ask a yes/no question, reply the answer
    GetFileTime = 0xAE,           // reply a file's modification time
    SelectFiles = 0xAF,           // the file dialog
    CreateFolderPath = 0xB0,      // create a folder and its parents
    HelpServer = 0xB1,            // the help server, written to the INI file
    ScreenColors = 0xB2,          // the terminal screen's colours
    BorderlessWindow = 0xB3,      // open a map in a borderless session window
    ReadRegistry = 0xB4,          // reply a registry value
    MiscChargeQuery = 0xB5,       // reply whether this is a miscellaneous charge PC
    TimedDeletion = 0xB6,         // delete a file when the program ends
    MapLevel = 0xB7,              // a map-level command for the shown map
    FrameReplying = 0xB8,         // a frame command, acknowledged with "framecmd="
    SignOffConfig = 0xB9,         // sign-off configuration
    TimeClockFailed = 0xBA,       // end a time-clock run with exit code 1
    TimeClockDone = 0xBB,         // end a time-clock run with exit code 0
    FileExistsQuery = 0xBC,       // reply whether a file exists
    ForegroundSignOff = 0xBD,     // bring the window to the front, then as 0xB9
    BiometricValidate = 0xBE,     // a request for the local biometric server
    RunStatusText = 0xBF,         // the status text of the next local program
    StatusDialog = 0xC0,          // the status window
    TransferCompression = 0xC1,   // compression of the next transfers ('t', 'r')
    MapServerPort = 0xC2,         // the map server's port
    TransferPaced = 0xC3,         // the next transfer is paced
    TransferHidden = 0xC4,        // the next transfer shows no window
    RunReplyText = 0xC5,          // the reply sent when the next program ends
    WorkstationVariable1 = 0xC6,  // a workstation variable of the report
    WorkstationVariable2 = 0xC7,  // a workstation variable of the report
    WorkstationVariable3 = 0xC8,  // a workstation variable of the report
    ExcelQuery = 0xC9,            // reply whether Excel workbooks can be used
    SendMail = 0xCB,              // compose a mail message
    AcrobatQuery = 0xCC,          // reply whether and how PDF documents open
    EditorType = 0xCD,            // reply the word-processor type
    PhysiciansWebUrl = 0xCE,      // the physicians' web page
    MapHistoryDepth = 0xCF,       // how many maps the map history keeps
    AddMapHistory = 0xD0,         // add an entry to the map history
    DeleteFileNow = 0xD1,         // delete a file now
    SessionParameter = 0xD2,      // set a session parameter (index byte, text)
    MapServerHost = 0xD3,         // the map server's host
    ShowMapReused = 0xD4,         // show a map in the reused map view
    HelpText = 0xD5,              // the help text of a screen zone
    WorkstationReport = 0xD6,     // send the workstation report
    RunDeleteSent = 0xD7,         // delete the sent file after the next program
    RunDeleteReceived = 0xD8,     // delete the received file after the next program
    AddViewRect = 0xD9,           // a rectangle drawn over the terminal screen
    ClearProportionalText = 0xDA, // the terminal view leaves proportional text
    PopupWindow = 0xDB,           // open a map in a captioned popup session window
    ShowMap = 0xDC,               // show a map and acknowledge it
    QuietPopupWindow = 0xDD,      // the same as 0xDB, without acknowledgement
    RunEis = 0xDE,                // start the EIS chart program
    Word = 0xDF,                  // Word automation (view code byte, file)
    MapObject = 0xE0,             // an object command for the shown map
    PcBackupText = 0xE1,          // the PC-backup window's text
    TransferMemFile = 0xE2,       // the next transfer goes through memory
    ShowMapQuietly = 0xE3,        // show a map without acknowledgement
    ShowImage = 0xE4,             // show an image
    RunHidden = 0xE5,             // the next local program runs hidden
    Notification = 0xE6,          // show a message box, no reply
    RunShowTransfer = 0xE8,       // the next run shows its transfer window
    CheckLocalRuntime = 0xE9,     // reply whether the local run time is present
    ShellOpen = 0xEA,             // open a document or address with its program
    BrowserControl = 0xEC,        // a browser pane over the terminal screen
    Frame = 0xED,                 // a frame command
    ReloadBackground = 0xEE,      // load the terminal's background picture again
    TextSizeZone = 0xEF,          // a zone of the screen with its own text size
    ScreenOutputOff = 0xF0,       // the screen output is off until a host wait ends
    PointsDialog = 0xF1,          // the points dialog
    TouchCalibration = 0xF2,      // start the touch-screen calibration
    HelpPage = 0xF3,              // the help page of a screen zone
    ReportingEditControl = 0xF4,  // an edit control that reports its changes
    ListControl = 0xF5,           // a list box over the terminal screen
    ComboItems = 0xF6,            // the items of a combo box
    ComboControl = 0xF7,          // a combo box over the terminal screen
    CheckControl = 0xF8,          // a check box over the terminal screen
    WallpaperMap = 0xF9,          // the terminal view uses its wallpaper map
    EditControl = 0xFA,           // an edit control over the terminal screen
    HelpHotSpot = 0xFB,           // a hot spot that shows help
    SimpleEditControl = 0xFC,     // a plain edit control over the terminal screen
    Image = 0xFD,                 // a picture on the terminal screen
    Background = 0xFE,            // the terminal screen's background picture
    HotSpot = 0xFF,               // a hot spot on the terminal screen
};

// The handler of a command-block code; nullptr for codes the dispatcher
// handles itself and for codes without an entry.
const char* HandlerName(unsigned char code);

// The handler of a private byte that the document hands over.
const char* PrivateByteHandlerName(unsigned char lead);

} // namespace HostCommandCodes
