#pragma once

#include "AttributeTables.h"
#include "CellRect.h"
#include "FormatRectList.h"
#include "KeyTranslator.h"
#include "LocalProgramRunner.h"
#include "OverlayControls.h"
#include "ScreenModel.h"
#include "TerminalViewHooks.h"
#include "ViewOptions.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class CHalvaneDoc;
class EdgeLayers;
class GlyphTiles;
class IniFile;
class QPainter;
class QPrinter;

// The font settings a session window's view shows its screen in: the
// terminal font and the proportional font of map and control texts.
struct ViewFontSettings
{
    LogFont font;
    bool usePropFont = false;
    QByteArray variableFont;
};

// The terminal view of a session window: paints the document's screen cell
// by cell with the attribute tables, blinks, shows the caret at the host
// cursor, turns keys and clicks into host bytes, holds the overlay controls
// and runs local programs for the host.
class CHalvaneView : public QWidget, public TerminalViewHooks
{
    Q_OBJECT

public:
    static constexpr int RepaintDelayMs = 30;
    static constexpr int RepaintAtOnceAbove = 600;
    static constexpr int BlinkIntervalMs = 500;
    static constexpr int MaxPictures = 20;
    // Caret style bits.
    static constexpr int CaretLine = 0x01;
    static constexpr int CaretBlock = 0x02;
    static constexpr int CaretVisible = 0x10;

    // profile: the INI file of the options (none: defaults, nothing
    // written); only a primary view writes.
    explicit CHalvaneView(CHalvaneDoc* doc, IniFile* profile = nullptr, bool primary = true,
                          QWidget* parent = nullptr);
    ~CHalvaneView() override;

    CHalvaneDoc* GetDocument() const { return m_doc; }

    // Overlay controls (the local screen editor's view overrides both).
    virtual int CreateOverlayControl(const OverlayControls::Request& request);
    virtual int SyncControlsWithCursor(bool afterOutput);
    OverlayControls& overlays() { return *m_overlays; }
    // The sites whose browser panes may send their "cobol:" links to the
    // host, asked when a pane is made; none without it.
    void SetWebOrigins(std::function<QList<QUrl>()> origins) { m_webOrigins = std::move(origins); }

    // TerminalViewHooks.
    bool isHotAttribute(unsigned char code) const override { return m_tables.IsHot(code); }
    bool sameAttributeClass(unsigned char a, unsigned char b) const override
    {
        return m_tables.SameClass(a, b);
    }
    int runningProgramCount() const override { return m_programs->GetRunningProgramCount(); }
    void cursorStepped(int col, int row) override;

    // Repainting of changed cells.
    void ScheduleRepaint(int count);
    void FlushRepaint();
    void RepaintChanged();
    bool repaintPending() const { return m_repaintTimer.isActive(); }
    int pendingChanges() const { return m_pendingChanges; }

    // Geometry.
    QPoint CellToPixel(int col, int row) const;
    void PixelToCell(int x, int y, int& col, int& row) const;
    QRect CellRectToPixels(const CellRect& rect) const;
    CellRect PixelRectToCells(const QRect& rect) const;
    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }
    QSize gridSize() const;
    // The view wants room for the whole grid; in a smaller window it
    // scrolls.
    QSize sizeHint() const override { return gridSize(); }
    QSize minimumSizeHint() const override { return gridSize(); }
    // A pixel rectangle moved to whole cells: each edge to the nearest cell
    // border (a move under half a cell stays where it was); with grow the
    // rectangle takes in every cell it touches.
    QRect SnapRectToCells(const QRect& rect, bool grow) const;
    int gridOffset() const;

    // Attributes and colours.
    AttributeTables& attributeTables() { return m_tables; }
    void LoadAttributeColors(int set);
    // The eight named attributes of default set 1 or 2 (which becomes the
    // colour set); the screen keeps its current colours.
    AttributeColorRows GetAttributeColors(int set);
    AttributeColorRows CurrentAttributeColors() const { return m_tables.NamedColors(); }
    void SetAttributeColors(const AttributeColorRows& rows, bool repaint);
    // "Default Color Set" and the colour keys (primary view only); a failed
    // write is reported.
    void SaveColors();
    // A chart cart shows colour set 1; leaving that function brings back
    // the colour set.
    void ApplyStationColors(int newFunction, int oldFunction);
    // View > Colors and View > Font: the Colors or the Font page alone.
    void OnColors();
    void OnFont();
    void SetUnderlineEnabled(bool on);

    // Caret.
    void SetCaretStyle(int setBits, int clearBits);
    int GetCaretStyle() const { return m_caretStyle; }
    // The caret's pixels at the host cursor; empty while no caret shows.
    QRect CaretRect() const;

    // Font. -1 keeps a value; false when nothing changed.
    bool RecalcFont(bool notifyFrame, int width, int height, int weight, int columns);
    void SetFitToWindow(bool fit);
    void UseFontOf(const LogFont& font);
    // The terminal font for a cell of that size and weight.
    static QFont TerminalFont(int cellWidth, int cellHeight, int weight);
    bool fitToWindow() const { return m_fitToWindow; }
    const LogFont& terminalLogFont() const { return m_logFont; }
    ViewFontSettings FontSettings() const { return {m_logFont, m_usePropFont, m_variableFont}; }
    // A secondary window's view shows the primary view's fonts: the
    // terminal font as a fixed one (see UseFontOf), nothing written.
    void TakeFontSettings(const ViewFontSettings& settings);

    // Background picture, pictures and format rectangles.
    void SetMediaSearchPath(const QStringList& folders) { m_mediaPath = folders; }
    const QStringList& mediaSearchPath() const { return m_mediaPath; }
    void SetBackground(bool reshow, const QByteArray& file, bool mode);
    void SetBackgroundFile(const QByteArray& file) { SetBackground(true, file, m_options.backgroundMode); }
    void SetBackgroundMode(bool mode) { SetBackground(true, m_options.backgroundFile, mode); }
    void EnableBackground(bool mode) { SetBackgroundMode(mode); }
    void UseWallpaperMap() { SetBackgroundFile("wallpapr.map"); }
    bool GetBackgroundMode() const { return m_options.backgroundMode; }
    bool hasBackgroundPicture() const { return !m_background.isNull(); }
    void ShowPicture(const QByteArray& file, int left, int top, int right, int bottom,
                     int coverValue, std::optional<ColorRef> transparent);
    void AddFormatRect(int left, int top, int right, int bottom, int value);
    void ClearFormatRects(const CellRect& rect);
    const CFormatRectList& formatRects() const { return m_formatRects; }
    void SetUsePropFont(bool on) { m_usePropFont = on; }
    bool usePropFont() const { return m_usePropFont; }
    void SetProportionalText(bool on) { m_proportionalText = on; }
    bool proportionalText() const { return m_proportionalText; }
    // The pictures shown over the screen, in the order they came.
    struct PictureSpot
    {
        QByteArray file;
        CellRect rect;
        int cover = 0;
        std::optional<ColorRef> transparent;
    };
    const QList<PictureSpot>& pictures() const { return m_pictures; }
    // A picture file of the picture search path or the current folder; an
    // empty name when there is none (names that are paths are refused).
    QString FindMediaFile(const QByteArray& name) const;
    void SetDrawBoxLines(bool on) { m_drawBoxLines = on; }
    // While automatic sign-off holds the session locked no screen content
    // shows (the application sets it).
    void SetSignOffSuspended(bool on);

    // Printing: the whole screen on one page in the print colours.
    void PrintScreen(QPrinter& printer);
    // The print command: one page, after the print dialog when
    // "ShowPrintDialog" is set.
    void OnFilePrint();
    // Paints the screen as printing does, into any paint device.
    void PaintForPrint(QPainter& painter, const QRect& page);

    // Blinking.
    bool blinkPhase() const { return m_blinkPhase; }
    bool blinkTimerActive() const { return m_blinkTimer.isActive(); }
    void OnBlinkTimer();

    // Keyboard.
    void SendToHost(const QByteArray& bytes);
    void SendByte(unsigned char byte) { SendToHost(QByteArray(1, char(byte))); }
    void SetKeyboardLock(bool on) { m_keyboardLocked = on; }
    bool keyboardLocked() const { return m_keyboardLocked; }
    bool localMode() const { return m_localMode; }
    void OnUnlockKeyboard() { m_keyboardLocked = false; }
    void OnAltDelete();
    // Carries out a key as the view's key handler does (tests drive it
    // through key events).
    bool HandleKey(const KeyTranslator::Key& key);

    // Local programs.
    LocalProgramRunner& programs() { return *m_programs; }
    void RunLocalProgram(const QByteArray& commandLine, bool hidden, bool wait)
    {
        m_programs->RunLocalProgram(commandLine, hidden, wait);
    }

    // Mouse and hot spots.
    void ReleaseHotSpot();
    QPoint pressedCell() const { return m_pressedCell; }

    // Options.
    const ViewOptions& options() const { return m_options; }
    void SetRightClickIsCR(bool on) { m_options.rightClickIsCR = on; }
    void SetUseAltDel(bool on) { m_options.useAltDel = on; }
    void SetAltF4Exits(bool on) { m_options.altF4Exits = on; }
    void SetShowPrintDialog(bool on);
    void SetPrintBlackOnWhite(bool on);
    void SetDecreasePrintWidth(bool on);
    void SetUseWindowsControls(bool on);
    bool GetPrintBlackOnWhite() const { return m_options.printBlackOnWhite; }
    bool GetShowPrintDialog() const { return m_options.showPrintDialog; }
    bool GetDecreasePrintWidth() const { return m_options.decreasePrintWidth; }
    bool GetAutoUpdate() const { return m_options.autoUpdate; }
    bool GetUseWindowsControls() const;
    void TogglePrintBlackOnWhite() { SetPrintBlackOnWhite(!m_options.printBlackOnWhite); }
    void ToggleShowPrintDialog() { SetShowPrintDialog(!m_options.showPrintDialog); }
    // Receive program updates automatically ("AutoUpdate").
    void OnAutoUpdate();
    // The proportional face of map and control texts ("Variable Font").
    QByteArray GetVariableFont() const { return m_variableFont; }
    void SetVariableFont(const QByteArray& face);
    // The caret's shape: CaretLine or CaretBlock, written as "Caret Style".
    void SetCaretStyleBits(int bits);
    void OnBlockCursor() { SetCaretStyleBits(CaretBlock); }
    void OnLineCursor() { SetCaretStyleBits(CaretLine); }
    void OnWallpaper() { UseWallpaperMap(); }
    // The Font page's result: the terminal font's size and weight and the
    // proportional font.
    void ApplyFontChoice(const LogFont& font, bool usePropFont, const QByteArray& face);

signals:
    // RecalcFont asked the frame to lay itself out again.
    void frameLayoutRequested();
    // The view made a terminal font of its own, or the Font page changed
    // the proportional font (FontSettings holds them).
    void fontSettingsChanged();
    // The frame closes the window (Alt+F4 with "AltF4Exits").
    void closeWindowRequested();
    // The chart cart's log-out keys started (running) or the last was sent.
    void chartCartLogoutRunning(bool running);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    using CellFlags = std::array<unsigned char, ScreenModel::CellCount>;
    std::function<QList<QUrl>()> m_webOrigins;
    struct DrawPass;
    struct RunLayout;

    void ConnectDocument();
    void OnProgramFinished();
    void OnBackgroundCommand(const QByteArray& command);
    void OnScreenCleared(const CellRect& rect, bool whole);
    bool InputGoesToProgram(QEvent* event);
    void StartChartCartLogout();
    // Writes one option key (primary view only); a failed write is reported.
    void WriteOption(const QByteArray& key, int value);

    // Painting.
    void EnsureCanvas();
    void Draw(QPainter& p, DrawPass& pass);
    void MarkAttributeCellsBesideChanges(DrawPass& pass) const;
    void AddAutomaticFormatRects(DrawPass& pass);
    void DrawChangedRuns(QPainter& p, DrawPass& pass);
    // The end column of the run that starts at start.
    int RunEnd(const DrawPass& pass, int row, int start) const;
    // One run of cells of one look, step by step.
    void DrawRun(QPainter& p, DrawPass& pass, int row, int start, int end);
    RunLayout LayOutRun(const DrawPass& pass, int row, int start, int end) const;
    QRect RunFill(const DrawPass& pass, int row, int start, int end, const QRect& rect) const;
    void ChooseRunCharacters(const DrawPass& pass, RunLayout& run) const;
    void DrawRunBackgroundAndText(QPainter& p, const DrawPass& pass, const RunLayout& run);
    // The run's background and text from glyph pictures; false (nothing
    // drawn) when a glyph's ink leaves its cell.
    bool DrawRunFromTiles(QPainter& p, const RunLayout& run);
    void DrawRunGlyphs(QPainter& p, const RunLayout& run) const;
    void DrawBoxLines(QPainter& p, const RunLayout& run) const;
    void DrawUnderlineAndStrike(QPainter& p, const RunLayout& run) const;
    void DrawRunBorders(QPainter& p, DrawPass& pass, int row, int start, int end,
                        const QRect& rect);
    void DrawHotSpotPicture(QPainter& p, int row, int start, const QRect& run);
    void DrawFormatRects(QPainter& p, DrawPass& pass);
    QFont ProportionalFont(int pixels) const;
    // The texts a format rectangle shows, one a row.
    QStringList FormatRectRows(const CellRect& r, bool labelRow) const;
    // Draws the rows in the rectangle's cells; the pixels they may cover.
    QRect DrawFormatRectText(QPainter& p, const DrawPass& pass, const CFormatRect& f,
                             const QStringList& rows, int flags) const;
    void DrawEdge(EdgeLayers& layers, const QRect& r, int edge, int sides) const;
    bool IsSameBox(const DrawPass& pass, int col, int row, int col2, int row2) const;
    QRect RunRect(const DrawPass& pass, int row, int start, int end, int size) const;
    QFont RunFont(int format) const;
    const QRawFont& RawFontFor(int format) const;
    void FillBackground(QPainter& p, const QRect& r, const DrawPass& pass) const;
    int LabelCellWidth() const;
    void RebuildFont();
    void FitBackground();
    void MergePicture(int index);
    void UpdateCaret();
    int CursorTextSize() const;

    CHalvaneDoc* m_doc;
    IniFile* m_profile;
    bool m_primary;
    ViewOptions m_options;
    AttributeTables m_tables;
    std::unique_ptr<OverlayControls> m_overlays;
    LocalProgramRunner* m_programs;

    // Font and geometry.
    LogFont m_logFont;
    QFont m_font;
    QRawFont m_rawFont;
    mutable QHash<int, QRawFont> m_rawFonts;
    int m_cellWidth = 9;
    int m_cellHeight = 17;
    bool m_fitToWindow = false;
    bool m_fixedFont = false;
    int m_columns = 80;

    // Painting state.
    QImage m_canvas;
    bool m_canvasStale = true;
    QTimer m_repaintTimer;
    QTimer m_blinkTimer;
    int m_pendingChanges = 0;
    bool m_blinkPhase = false;
    bool m_painting = false;
    bool m_underlineEnabled = true;
    bool m_proportionalText = false;
    bool m_usePropFont = false;
    bool m_drawBoxLines = false;
    bool m_signOffSuspended = false;
    CFormatRectList m_formatRects;
    std::shared_ptr<GlyphTiles> m_glyphTiles;

    // Background and pictures.
    QStringList m_mediaPath;
    QImage m_originalBackground;
    QImage m_background;
    QList<PictureSpot> m_pictures;
    std::array<unsigned char, ScreenModel::CellCount> m_pictureCover{};
    mutable QHash<QByteArray, QImage> m_hotSpotPictures;

    QByteArray m_variableFont = "Arial";

    // Caret.
    int m_caretStyle = 25;
    QRect m_caretRect;

    // Keyboard and mouse.
    bool m_keyboardLocked = false;
    bool m_localMode = false;
    bool m_leftDown = false;
    QPoint m_pressedCell{-1, -1};
    bool m_chartCartLogoutRunning = false;
};
