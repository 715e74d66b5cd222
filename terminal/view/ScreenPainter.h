#pragma once

#include "CellRect.h"
#include "FormatRectList.h"
#include "ScreenModel.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QStringList>
#include <QTimer>
#include <array>
#include <memory>

class AttributeTables;
class CHalvaneDoc;
class CHalvaneView;
class EdgeLayers;
class GlyphTiles;
class QPainter;
class QPrinter;
class ScreenPictures;
class ViewFonts;
class ViewSettings;

// Paints a terminal view's screen: the changed cells in runs of one look
// (background, text, box lines, underline, the borders of hot areas and
// their pictures) into the view's canvas, the format rectangles in the
// proportional font, the blinking text, and the whole screen for printing
// in the print colours.
class ScreenPainter
{
public:
    static constexpr int BlinkIntervalMs = 500;

    explicit ScreenPainter(CHalvaneView& view);
    ~ScreenPainter();

    // The screen as last painted, the view's size.
    const QImage& canvas() const { return m_canvas; }
    // A canvas of the view's size, drawn whole when it is new or stale.
    void EnsureCanvas();
    // The next EnsureCanvas draws the whole screen.
    void MarkCanvasStale() { m_canvasStale = true; }
    // Draws the changed cells; the pixels that changed.
    QRegion PaintChanges();
    // While a pass runs (label-line pixels then count by the grid).
    bool painting() const { return m_painting; }

    // Format rectangles: areas whose cells show as one proportional text,
    // given in host rows (shifted below the label line) or made for hot
    // spots, framed areas and the label line.
    void AddFormatRect(int left, int top, int right, int bottom, int value);
    void ClearFormatRects(const CellRect& rect);
    const CFormatRectList& formatRects() const { return m_formatRects; }
    void SetProportionalText(bool on) { m_proportionalText = on; }
    bool proportionalText() const { return m_proportionalText; }

    // Box characters drawn as lines (the local screen editor's screens).
    void SetDrawBoxLines(bool on) { m_drawBoxLines = on; }
    void SetUnderlineEnabled(bool on) { m_underlineEnabled = on; }
    // While automatic sign-off holds the session locked no screen content
    // shows (the application sets it).
    void SetSignOffSuspended(bool on);

    // Printing: the whole screen on one page in the print colours.
    void PrintScreen(QPrinter& printer);
    // Paints the screen as printing does, into any paint device.
    void PaintForPrint(QPainter& painter, const QRect& page);

    // Blinking: every BlinkIntervalMs the blinking cells show or hide
    // their text, while any cell blinks.
    bool blinkPhase() const { return m_blinkPhase; }
    bool blinkTimerActive() const { return m_blinkTimer.isActive(); }
    void OnBlinkTimer();

private:
    using CellFlags = std::array<unsigned char, ScreenModel::CellCount>;
    struct DrawPass;
    struct RunLayout;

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
    // The texts a format rectangle shows, one a row.
    QStringList FormatRectRows(const CellRect& r, bool labelRow) const;
    // Draws the rows in the rectangle's cells; the pixels they may cover.
    QRect DrawFormatRectText(QPainter& p, const DrawPass& pass, const CFormatRect& f,
                             const QStringList& rows, int flags) const;
    void DrawEdge(EdgeLayers& layers, const QRect& r, int edge, int sides) const;
    bool IsSameBox(const DrawPass& pass, int col, int row, int col2, int row2) const;
    QRect RunRect(const DrawPass& pass, int row, int start, int end, int size) const;
    void FillBackground(QPainter& p, const QRect& r, const DrawPass& pass) const;
    int LabelCellWidth() const;

    CHalvaneView& m_view;
    CHalvaneDoc* m_doc;
    AttributeTables& m_tables;
    ViewSettings& m_settings;
    ViewFonts& m_fonts;
    ScreenPictures& m_screenPictures;

    QImage m_canvas;
    bool m_canvasStale = true;
    bool m_painting = false;
    QTimer m_blinkTimer;
    bool m_blinkPhase = false;
    bool m_underlineEnabled = true;
    bool m_proportionalText = false;
    bool m_drawBoxLines = false;
    bool m_signOffSuspended = false;
    CFormatRectList m_formatRects;
    std::shared_ptr<GlyphTiles> m_glyphTiles;
};
