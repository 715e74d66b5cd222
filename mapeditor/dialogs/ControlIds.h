/*
 * Gives the dialogs symbolic names for the numbers under which they register and look up their
 * controls. The constants are plain integers, so the compiler does not notice when two names carry
 * the same number; a dialog that registers controls must use only one name from such a group.
 * Names used by several dialogs, such as Add, Remove, SendOption and FontList, let shared rules
 * and wiring address the same kind of control everywhere.
 */
#pragma once

// Control ids of the property dialogs. Each control's objectName is its id
// in decimal, so that callers and tests find controls by id. An id names
// one control within a dialog, but different dialogs give the same number
// to different controls (41073 is the location's Height and, in Button
// Properties, Bitmap button): a dialog finds its controls through its own
// table (PropertyDialog::Control), never by searching the widget tree,
// which also holds the dialogs it opens.
namespace ControlId {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int HelpTarget = 1001;

constexpr int Weight = 41000;
constexpr int Point1 = 41001;
constexpr int Point2 = 41003;
constexpr int ItemText = 41005;
constexpr int Font = 41006;
constexpr int TransRed = 41010, TransGreen = 41011, TransBlue = 41012;
// FillGreen and FillBlue share 41014 and 41015 with MarginTop and MarginBottom further down.
constexpr int FillRed = 41013, FillGreen = 41014, FillBlue = 41015;
constexpr int LineColor = 41013; // Line Properties
// Same number as MarginLeft.
constexpr int Refresh = 41016;
constexpr int Id = 41020;
constexpr int Caption = 41022;
constexpr int Width = 41023;
constexpr int HorzLeft = 41030, HorzCenter = 41031, HorzRight = 41032;
constexpr int VertTop = 41033, VertCenter = 41034, VertBottom = 41035;
// The option list and the column lists share Add and Remove; the move and edit buttons are used by
// the column lists.
constexpr int OptionList = 41040;
constexpr int OptionText = 41041;
constexpr int Add = 41042;
constexpr int Remove = 41043;
constexpr int MoveUp = 41044;
constexpr int MoveDown = 41045;
// 41046 has three names: this one, BgRed and ColumnEditorTitle. The column list and the editor for
// a single column therefore cannot share one control table.
constexpr int EditColumnButton = 41046; // the column lists
constexpr int BgRed = 41046, BgGreen = 41047, BgBlue = 41048; // Rectangle Properties
constexpr int BgSet = 41049, FgSet = 41050;
constexpr int FgRed = 41051, FgGreen = 41052, FgBlue = 41053;
constexpr int Foreground = 41054;
constexpr int Background = 41055;
constexpr int PicClause = 41067;
constexpr int Justify = 41069;
// Same number as PostScriptFile.
constexpr int X = 41070;
constexpr int Y = 41071;
constexpr int Height = 41073;
constexpr int BitmapButton = 41073; // Button Properties (its Height is TallHeight)
constexpr int TabControl = 41074;
// Needed because BitmapButton takes the number of the ordinary Height in that dialog.
constexpr int TallHeight = 41075;
constexpr int ImageName = 41076;
constexpr int Browse = 41077;
constexpr int ButtonSample = 41080;
constexpr int DeleteImage = 41085;
constexpr int SourceServer = 41089, SourceSearchPath = 41090;
constexpr int ImageSample = 41092;
constexpr int TextOn = 41093;
constexpr int Border = 41094;
constexpr int ThicknessSpin = 41095;
constexpr int LeftClick = 41096;
constexpr int Print = 41097;
constexpr int PrintBackground = 41098; // Text Properties
constexpr int PrintText = 41099;
// These two reuse the numbers of PrintBackground and PrintText just above.
constexpr int Expand = 41098, ScaleLarger = 41099;
constexpr int UpRaised = 41105;
constexpr int StateEffect = 41103;
constexpr int Password = 41106;
constexpr int Transparency = 41107;
constexpr int FillWith = 41108;
constexpr int TransDropper = 41111, FillDropper = 41112;
constexpr int SendOption = 41115;
constexpr int TransparentButton = 41119;
constexpr int MultiSelect = 41120;
constexpr int CheckList = 41121;
constexpr int KeyboardNotification = 41122;
constexpr int Group = 41123;
// The numbers do not follow left to right, and DeleteTab and AddLeft return as WebPage and
// DefaultServer.
constexpr int AddRight = 41129, ChangeTab = 41130, DeleteTab = 41131, AddLeft = 41132;
constexpr int DefaultButton = 41135;
constexpr int AutoLoad = 41136;
constexpr int MapName = 41137;
constexpr int ColumnTitle = 41139;
constexpr int ColumnSize = 41140;
constexpr int SortHeader = 41147;
constexpr int SaveSort = 41148;
constexpr int DragHeader = 41149;
// The combo box dialog uses this number for its count field, while the column lists use it for
// SaveDrag; neither uses the other name.
constexpr int DropListItems = 41150;
constexpr int SaveDrag = 41150; // the list controls
constexpr int DropListSpin = 41151;
constexpr int ColorButton = 41153;
constexpr int RichEdit = 41161;
constexpr int DetectUrl = 41162;
constexpr int Multiline = 41164;
constexpr int Pctx = 41165;
constexpr int ChangeColors = 41170;
constexpr int ShowHelpText = 41171;
constexpr int DelayLoad = 41182;
// Same number as PrintBackdrop.
constexpr int CheckServer = 41186;
constexpr int LimitCols = 41190;
constexpr int MaxCols = 41191;
constexpr int MaxColsSpin = 41192;
constexpr int MaxLines = 41193; // Edit Properties
constexpr int MaxLinesSpin = 41194;
// OriginalRes and RightClick repeat MaxLines and MaxLinesSpin, so these pairs cannot meet in one
// dialog.
constexpr int OriginalRes = 41193;
constexpr int RightClick = 41194;
constexpr int Clip = 41195, ScaleSmaller = 41196;
constexpr int BrowserUrl = 41206;
constexpr int BgColor = 41212;
constexpr int BorderColor = 41213;
constexpr int MoTextColor = 41214;
constexpr int MoBgColor = 41216;
constexpr int MoBorderColor = 41217;
constexpr int SendEvent = 41223;
constexpr int UseDefaultFont = 41224;
constexpr int TextFontList = 41225;
constexpr int FontList = 41230;
// The four date and time styles are not numbered in one run: this is 41241, the others are 41251
// to 41253. A style index has to come from the order of the radio buttons, not from subtracting
// ids.
constexpr int ShortDate = 41241;
constexpr int Format = 41243;
constexpr int LongDate = 41251, StandardTime = 41252, MilitaryTime = 41253;
constexpr int ColumnGrid = 41258;
constexpr int EnterTab = 41267;
constexpr int UseHighRes = 41270;
constexpr int TrackLoc = 41272;
constexpr int LeftText = 41273;
constexpr int RowLimit = 41274;
constexpr int GridControl = 41275;
constexpr int Editable = 41276;
// 41277 also serves as XColumnType and MapDescription.
constexpr int Description = 41277;
constexpr int XColumnType = 41277; // the typed list
constexpr int SendMouseOver = 41284;
constexpr int Masked = 41285;
constexpr int InputMask = 41286;
constexpr int AutoTab = 41287;
constexpr int SecurityExempt = 41288;
constexpr int NoHeader = 41300;
constexpr int TabStop = 41301;
constexpr int HoverTab = 41302;
constexpr int MoText = 41310, MoBackground = 41311, MoBorder = 41312;
constexpr int DateTimeColumn = 41316;
constexpr int XColumnJustify = 41317;
constexpr int AllowSpaces = 41320;
constexpr int Enabled = 41323;
constexpr int Visible = 41324;
constexpr int AutoExpand = 41325;
constexpr int TreeKeyboardNotify = 41327;
constexpr int StartModified = 41328;
// Stands apart from the other sort flags at 41147 and 41148, so the flags cannot be handled as a
// range.
constexpr int SortOnLoad = 41329;
constexpr int PickerStartModified = 41329; // Date Picker Properties
constexpr int HelpTextButton = 42940;
constexpr int DescriptionButton = 42964;

// Column editors.
constexpr int ColumnEditorTitle = 41046;
// Unlike the editor's title, the size, type and picture ids have no second name here.
constexpr int ColumnEditorSize = 41256;
constexpr int ColumnEditorType = 41278;
constexpr int ColumnEditorPicture = 41322;

// Map Properties.
constexpr int MapDescription = 41277;
// The order by number is top, bottom, left, right, so looping upwards from MarginLeft would not
// visit the four margins.
constexpr int MarginLeft = 41016, MarginTop = 41014, MarginRight = 41017, MarginBottom = 41015;
constexpr int AlignTop = 41228, AlignCenter = 41229;
constexpr int FontName = 41056, FontSize = 41057;
constexpr int MapBackground = 41226;
// Three consecutive ids, one for each help state.
constexpr int HelpUnchanged = 41116, HelpDisabled = 41117, HelpEnabled = 41118;
constexpr int WebPage = 41131, DefaultServer = 41132;
constexpr int PrintScreen = 41184, PrintWindow = 41185, PrintBackdrop = 41186;
constexpr int NotifyFocus = 41154;
constexpr int ScrollBars = 41283;
constexpr int SavePostScript = 41155, PostScriptFile = 41070;
constexpr int AppCode = 41313, CustCode = 41314, TorvOnly = 41315;
} // namespace ControlId
