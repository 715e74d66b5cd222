// Painting of the terminal view: changed cells in runs of equal look, the
// borders of hot areas and blinking.

#include "ScreenPainter.h"

#include "DrawPass.h"
#include "HalvaneView.h"
#include "EdgeLayers.h"
#include "GlyphTiles.h"
#include "HalvaneDoc.h"
#include "OemCharset.h"

#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>

namespace {

// DrawEdge sides and the colours of the 3-D edges.
constexpr int SideLeft = 1, SideTop = 2, SideRight = 4, SideBottom = 8;
// Bits of an edge, an outer and an inner line combined: 5 is raised, 10 is sunken, and 6 (sunken
// outside, raised inside) is the etched edge that DrawRunBorders falls back to.
constexpr int RaisedOuter = 1, SunkenOuter = 2, RaisedInner = 4, SunkenInner = 8;
const QColor edgeHighlight(0xFF, 0xFF, 0xFF);
const QColor edgeLight(0xE0, 0xE0, 0xE0);
const QColor edgeShadow(0x80, 0x80, 0x80);
const QColor edgeDarkShadow(0x40, 0x40, 0x40);

// Bits of a cell's format above the size, which is in the low four bits: 0x42 is underlined text
// of double size.
constexpr int StyleUnderline = 0x40, StyleStrike = 0x80;

// The sides a box character joins (CP437 single lines).
int boxSides(unsigned char c)
{
    // The result 0 makes DrawBoxLines skip the cell. It relies on this for cells that stay text,
    // whose entry in RunLayout::lines is 0.
    switch (c) {
    case 179: return SideTop | SideBottom;
    case 180: return SideTop | SideBottom | SideLeft;
    case 191: return SideLeft | SideBottom;
    case 192: return SideTop | SideRight;
    case 193: return SideLeft | SideRight | SideTop;
    case 194: return SideLeft | SideRight | SideBottom;
    case 195: return SideTop | SideBottom | SideRight;
    case 196: return SideLeft | SideRight;
    case 197: return SideLeft | SideRight | SideTop | SideBottom;
    case 217: return SideLeft | SideTop;
    case 218: return SideRight | SideBottom;
    default: return 0;
    }
}

QColor shade(ColorRef background, int delta)
{
    // Clamping to 50..205 first keeps the result within 0..255 for a delta of 50 either way. A
    // channel of 255 becomes 205 and then 255 or 155; a channel of 0 becomes 50 and then 100 or 0.
    // Red is the lowest byte of a ColorRef.
    auto ch = [&](int v) { return std::clamp(v, 50, 205) + delta; };
    return QColor(ch(background & 0xFF), ch(background >> 8 & 0xFF), ch(background >> 16 & 0xFF));
}

// The first hot spot of the list over each cell, as CHotSpotList::IndexAt
// answers it.
void MapHotSpots(const CHotSpotList& hotSpots, std::array<short, ScreenModel::CellCount>& at)
{
    // The list is walked backwards so that the lowest index is written last and wins: a cell under
    // spots 0 and 3 ends up with 0. Cells without a hot spot keep -1. The right and bottom of a
    // rect are exclusive, and rects reaching outside the grid are cut to it before indexing.
    at.fill(-1);
    for (int k = hotSpots.GetCount() - 1; k >= 0; --k) {
        const CellRect r = hotSpots.At(k).rect();
        for (int row = std::max(r.top, 0); row < std::min(r.bottom, int(ScreenModel::MaxRows)); ++row)
            for (int col = std::max(r.left, 0); col < std::min(r.right, int(ScreenModel::MaxCols)); ++col)
                at[ScreenModel::index(col, row)] = short(k);
    }
}

} // namespace

// ---- the canvas ----

ScreenPainter::ScreenPainter(CHalvaneView& view)
    : m_view(view), m_doc(view.GetDocument()), m_tables(view.attributeTables()),
      m_settings(view.settings()), m_fonts(view.fonts()), m_screenPictures(view.screenPictures())
{
    m_blinkTimer.setInterval(BlinkIntervalMs);
    // The timer is not started here: Draw starts it once a blinking run was drawn, and
    // OnBlinkTimer stops it when no blinking cell is left.
    QObject::connect(&m_blinkTimer, &QTimer::timeout, &view, [this] { OnBlinkTimer(); });
}

ScreenPainter::~ScreenPainter() = default;

void ScreenPainter::EnsureCanvas()
{
    if (m_canvas.size() != m_view.size()) {
        // At least one pixel in each direction, because a QPainter cannot draw on a null image.
        m_canvas = QImage(m_view.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        // Cells that no run fills (the strip an attribute cell leaves beside
        // a bordered neighbour) start in the normal background, not in
        // whatever the memory held.
        m_canvas.fill(ToQColor(m_tables.NormalBackground()));
        m_canvasStale = true;
    }
    if (!m_canvasStale)
        return;
    // Cleared before drawing, so that a request for a full redraw made during the pass is kept for
    // the next one.
    m_canvasStale = false;
    DrawPass pass;
    pass.full = true;
    QPainter p(&m_canvas);
    Draw(p, pass);
}

QRegion ScreenPainter::PaintChanges()
{
    // This has to come first: the pass below draws only changed cells and relies on the canvas
    // holding everything else. EnsureCanvas also ends its own painter before returning, as an
    // image can have only one active painter at a time.
    EnsureCanvas();
    DrawPass pass;
    QPainter p(&m_canvas);
    Draw(p, pass);
    return pass.dirty;
}

// ---- one paint pass ----

void ScreenPainter::Draw(QPainter& p, DrawPass& pass)
{
    const ScreenModel& s = m_doc->screen;
    // While sign-off is suspended, no cell is drawn at all; the surface gets the normal background
    // and the whole view counts as dirty.
    if (m_signOffSuspended) {
        p.fillRect(p.window(), ToQColor((pass.printing ? m_tables.printStyles : m_tables.attributeStyles)['0'].background));
        pass.dirty += m_view.rect();
        return;
    }
    m_painting = true;
    // This runs before the changed flags and the hot spots are read below, so that what it alters
    // in them is already part of this pass.
    if (!pass.printing && m_view.SyncControlsWithCursor(true))
        m_doc->RefreshToolbarHotSpots();
    // The pass works on its own copy, so the marks that later steps add do not reach the screen
    // model.
    pass.changed = s.screenChanged;
    MapHotSpots(m_doc->hotSpots, pass.hotSpotAt);
    pass.styles = pass.printing ? &m_tables.printStyles : &m_tables.attributeStyles;
    const CellGeometry geometry = m_view.cellGeometry();
    const QSize grid = geometry.gridSize();
    // A printout starts at the grid's left edge and is as wide as the grid; on screen the grid is
    // shifted by its offset inside the view.
    pass.offset = pass.printing ? 0 : geometry.gridOffset();
    pass.clientWidth = pass.printing ? grid.width() : m_view.width();

    // Both kinds of pass draw every cell, but only a full screen pass has margins to fill, since a
    // printout has none.
    if (pass.printing || pass.full) {
        pass.changed.fill(1);
        if (pass.full) {
            // The margins around the grid.
            const QRegion margins = QRegion(m_view.rect()) - QRegion(pass.offset, 0, grid.width(), grid.height());
            for (const QRect& r : margins)
                FillBackground(p, r, pass);
            pass.dirty += m_view.rect();
        }
    }

    // The marks have to be complete before the runs are drawn, because RunEnd splits runs by them.
    // The format rectangles are drawn after the runs, whose background fills would otherwise cover
    // them.
    MarkAttributeCellsBesideChanges(pass);
    const bool proportional = m_proportionalText && m_fonts.usePropFont();
    if (proportional)
        AddAutomaticFormatRects(pass);
    DrawChangedRuns(p, pass);
    if (proportional)
        DrawFormatRects(p, pass);

    if (pass.blinkSeen && !m_blinkTimer.isActive())
        m_blinkTimer.start();
    if (pass.printing && m_settings.options().printBlackOnWhite) {
        // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's width and
        // height, hence the -1: on a grid 640 pixels wide the right line falls on pixel 639.
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(QPoint(0, 0), grid).adjusted(0, 0, -1, -1));
    }
    m_painting = false;
}

void ScreenPainter::MarkAttributeCellsBesideChanges(DrawPass& pass) const
{
    // Attribute cells next to changed cells are drawn again.
    const ScreenModel& s = m_doc->screen;
    for (int row = 0; row < s.screenRows; ++row)
        for (int col = 0; col < s.screenCols; ++col) {
            const int i = ScreenModel::index(col, row);
            if (s.screenChars[i] != 0 || pass.changed[i])
                continue;
            // The fill of an attribute cell (character 0) depends on its neighbours, see RunFill.
            // The mark 2 counts as changed for the next column, so marks spread to the right: with
            // column 4 changed and attribute cells in columns 2, 3, 5 and 6, columns 3, 5 and 6
            // are marked, but not 2.
            if ((col > 0 && pass.changed[i - 1]) || (col + 1 < s.screenCols && pass.changed[i + 1]))
                pass.changed[i] = 2;
        }
}

void ScreenPainter::DrawChangedRuns(QPainter& p, DrawPass& pass)
{
    const ScreenModel& s = m_doc->screen;
    // One bit for each row, so that rows without a change are skipped without looking at their
    // cells.
    const std::uint32_t changedRows = ScreenModel::rowMask(pass.changed);
    for (int row = 0; row < s.screenRows; ++row) {
        if (!(changedRows >> row & 1))
            continue;
        int col = 0;
        while (col < s.screenCols) {
            const int i = ScreenModel::index(col, row);
            // A cell whose format has size 0 draws nothing itself, even when it changed.
            if (!pass.changed[i] || (s.formats[i].format & 0xF) == 0) {
                ++col;
                continue;
            }
            const int end = RunEnd(pass, row, col);
            DrawRun(p, pass, row, col, end);
            col = end;
        }
        // DrawRun has joined the areas of the row's runs into one rectangle, which keeps the dirty
        // region down to at most one rectangle a row.
        if (pass.rowDirty[row].isValid())
            pass.dirty += pass.rowDirty[row];
    }
}

int ScreenPainter::RunEnd(const DrawPass& pass, int row, int start) const
{
    // A run goes on over changed cells of the same attribute, picture
    // cover, format and hot spot.
    const ScreenModel& s = m_doc->screen;
    // Each cell is compared with the first of the run. The result is exclusive and at least start
    // + 1, which keeps the loop in DrawChangedRuns moving. If columns 3 to 9 changed and the
    // attribute differs from column 7 on, the result is 7 and the next run starts there.
    const int i = ScreenModel::index(start, row);
    int end = start + 1;
    while (end < s.screenCols) {
        const int j = ScreenModel::index(end, row);
        if (!pass.changed[j] || s.screenAttrs[j] != s.screenAttrs[i]
            || m_screenPictures.coverAt(j) != m_screenPictures.coverAt(i)
            || s.formats[j].format != s.formats[i].format
            || pass.hotSpotAt[j] != pass.hotSpotAt[i])
            break;
        ++end;
    }
    return end;
}

int ScreenPainter::LabelCellWidth() const
{
    // Rounds to the nearest pixel, with an exact half going down: for 80 columns a view of 1000
    // pixels gives 12.5 and so 12, one of 1004 gives 12.55 and so 13.
    return int(double(m_view.width()) / m_doc->screen.screenCols + 0.49);
}

QRect ScreenPainter::RunRect(const DrawPass& pass, int row, int start, int end, int size) const
{
    const ScreenModel& s = m_doc->screen;
    // In status line mode the top row is spread over the whole view instead of following the grid,
    // so it takes no offset. Rounded-up cells can reach past the edge and are cut off: 80 cells of
    // 13 pixels make 1040, which a view of 1004 ends at pixel 1003.
    if (s.statusLineMode && row == 0) {
        const int cw = pass.printing ? m_fonts.cellWidth() : LabelCellWidth();
        QRect r(start * cw, 0, (end - start) * cw, m_fonts.cellHeight());
        if (r.right() >= pass.clientWidth)
            r.setRight(pass.clientWidth - 1);
        return r;
    }
    const CellFormat& f = s.formats[ScreenModel::index(start, row)];
    // Large text is placed by the origin stored in its first cell, not by the cell's own position,
    // and each character takes size cells both ways. Five characters of size 2 on cells of 8 by 16
    // pixels give a rectangle of 80 by 32.
    const int originCol = size > 1 ? f.originCol : start;
    const int originRow = size > 1 ? f.originRow : row;
    return QRect(pass.offset + originCol * m_fonts.cellWidth(), originRow * m_fonts.cellHeight(),
                 (end - start) * size * m_fonts.cellWidth(), size * m_fonts.cellHeight());
}

void ScreenPainter::FillBackground(QPainter& p, const QRect& r, const DrawPass& pass) const
{
    // Source and target are the same rectangle, so the picture stays fixed to the view and areas
    // filled separately join without a seam. Printouts get the plain normal background instead.
    if (!pass.printing && !m_screenPictures.background().isNull())
        p.drawImage(r, m_screenPictures.background(), r);
    else
        p.fillRect(r, ToQColor((*pass.styles)['0'].background));
}

// A run of cells of one look as DrawRun lays it out: where its cells and
// its background go and the characters it shows.
struct ScreenPainter::RunLayout
{
    int row = 0;
    int start = 0;
    int end = 0;
    int count = 0;
    // Points into the pass's style table, so a layout must not outlive that table.
    const AttributeStyle* style = nullptr;
    int format = 0;
    bool labelRow = false;
    int size = 1;      // the cell size of a large-text run
    QRect rect;        // the run's cells
    QRect fill;        // its background
    int advance = 0;   // from one character to the next
    int fontFormat = 0;
    // Both arrays are indexed from the run's start, not by screen column, and only their first
    // count entries are set.
    std::array<unsigned char, ScreenModel::MaxCols> shown; // the characters as drawn
    std::array<unsigned char, ScreenModel::MaxCols> lines; // box characters drawn as lines
    bool anyText = false;
};

void ScreenPainter::DrawRun(QPainter& p, DrawPass& pass, int row, int start, int end)
{
    // The order is that of the layers: the background fill would wipe out lines, edges or a
    // picture drawn before it.
    const RunLayout run = LayOutRun(pass, row, start, end);
    if (run.style->blink && !pass.printing)
        pass.blinkSeen = true;
    DrawRunBackgroundAndText(p, pass, run);
    if (m_drawBoxLines)
        DrawBoxLines(p, run);
    DrawUnderlineAndStrike(p, run);
    if (run.style->border != AttributeStyle::NoBorder)
        DrawRunBorders(p, pass, row, start, end, run.rect);
    if (!pass.printing)
        DrawHotSpotPicture(p, row, start, run.rect);
    // Larger than the fill because some drawing goes beyond it, such as the black lines of a hot
    // spot picture two pixels above and one below the run. A fill from 100,32 to 179,47 gives
    // 99,28 to 180,49.
    const QRect touched = run.fill.adjusted(-1, -4, 1, 2);
    if (touched.isValid())
        pass.rowDirty[row] = pass.rowDirty[row].united(touched);
}

ScreenPainter::RunLayout ScreenPainter::LayOutRun(const DrawPass& pass, int row, int start, int end) const
{
    const ScreenModel& s = m_doc->screen;
    const int i0 = ScreenModel::index(start, row);
    RunLayout run;
    run.row = row;
    run.start = start;
    run.end = end;
    run.count = end - start;
    // Cells covered by a picture take the normal style, whatever their own attribute is.
    run.style = &(*pass.styles)[m_screenPictures.coverAt(i0) != 0 ? '0' : s.screenAttrs[i0]];
    run.format = s.formats[i0].format;
    run.labelRow = s.statusLineMode && row == 0;
    run.size = run.labelRow ? 1 : std::max(1, run.format & 0xF);
    run.rect = RunRect(pass, row, start, end, run.size);
    run.fill = RunFill(pass, row, start, end, run.rect);
    // The label row divides its actual width, which RunRect may have cut off at the view's edge,
    // and always uses the font of format 1.
    run.advance = run.labelRow ? run.rect.width() / std::max(1, run.count) : run.size * m_fonts.cellWidth();
    run.fontFormat = run.labelRow ? 1 : run.format;
    // Comes last because it reads the start, end and style set above.
    ChooseRunCharacters(pass, run);
    return run;
}

QRect ScreenPainter::RunFill(const DrawPass& pass, int row, int start, int end, const QRect& rect) const
{
    // The fill reaches into the margin at the grid's ends and stops short of
    // the bevel of a bordered neighbour.
    const ScreenModel& s = m_doc->screen;
    // Raised and sunken cells count even under a picture; other borders count only where no
    // picture covers the cell, and rules not at all.
    auto bordered = [&](int col) {
        const int b = (*pass.styles)[s.attrAt(col, row)].border;
        return b == AttributeStyle::Raised || b == AttributeStyle::Sunken
            || (b != AttributeStyle::NoBorder && b != AttributeStyle::Rules
                && !m_screenPictures.coverAt(ScreenModel::index(col, row)));
    };
    QRect fill = rect;
    if (!pass.printing) {
        // The grid's ends are tested first, so bordered is not asked about a column outside the
        // grid. An attribute cell at pixels 80 to 87 with a bordered neighbour on its right is
        // filled only up to 85. In a printout the fill is exactly the run's cells.
        if (start == 0)
            fill.setLeft(fill.left() - 2);
        else if (s.charAt(start, row) == 0 && bordered(start - 1))
            fill.setLeft(fill.left() + 2);
        if (end == s.screenCols)
            fill.setRight(fill.right() + 2);
        else if (s.charAt(end - 1, row) == 0 && bordered(end))
            fill.setRight(fill.right() - 2);
    }
    return fill;
}

void ScreenPainter::ChooseRunCharacters(const DrawPass& pass, RunLayout& run) const
{
    const ScreenModel& s = m_doc->screen;
    const bool covered = m_screenPictures.coverAt(ScreenModel::index(run.start, run.row)) != 0;
    // In the hidden phase only the characters turn blank; the background is still filled.
    // Printouts show blinking text steadily.
    const bool blinkingOff = run.style->blink && !pass.printing && m_blinkPhase;
    for (int col = run.start; col < run.end; ++col) {
        const int i = ScreenModel::index(col, run.row);
        unsigned char c = s.screenChars[i];
        unsigned char line = 0;
        if (IsBoxChar(c)) {
            // A horizontal line character without a box character on either side stays text. The
            // neighbours are read from the screen, not from the run, so a line that goes on in
            // another run is still recognised.
            const bool lone = c == ScreenModel::HorizontalLine
                && (col == 0 || !IsBoxChar(s.charAt(col - 1, run.row)))
                && (col + 1 >= s.screenCols || !IsBoxChar(s.charAt(col + 1, run.row)));
            if (!lone) {
                line = c;
                c = ' ';
            }
        }
        if (c == 0 || covered || blinkingOff || pass.formatted[i])
            c = ' ';
        run.lines[col - run.start] = line;
        run.shown[col - run.start] = c;
        // A run of nothing but blanks needs its background only, and the drawing of text is
        // skipped for it.
        run.anyText = run.anyText || c != ' ';
    }
}

void ScreenPainter::DrawRunBackgroundAndText(QPainter& p, const DrawPass& pass, const RunLayout& run)
{
    const AttributeStyle& st = *run.style;
    // Cells in the normal background colour let the background picture show through; any other
    // colour covers it.
    const bool onPicture = !pass.printing && !m_screenPictures.background().isNull()
        && st.background == (*pass.styles)['0'].background;
    // Tiles are tried only for unclipped and untransformed drawing on the canvas over a plain
    // colour. When DrawRunFromTiles returns true, both the background and the text must be done,
    // as the rest is skipped; on false the run is filled and drawn glyph by glyph.
    const bool onCanvas = !pass.printing && !onPicture && p.device() == &m_canvas
        && p.worldTransform().isIdentity() && !p.hasClipping();
    if (run.anyText && onCanvas && DrawRunFromTiles(p, run))
        return;
    if (onPicture)
        p.drawImage(run.fill, m_screenPictures.background(), run.fill);
    else
        p.fillRect(run.fill, ToQColor(st.background));
    if (run.anyText)
        DrawRunGlyphs(p, run);
}

bool ScreenPainter::DrawRunFromTiles(QPainter& p, const RunLayout& run)
{
    // Created with the first run that needs it and then kept for later ones.
    if (!m_glyphTiles)
        m_glyphTiles = std::make_shared<GlyphTiles>();
    return m_glyphTiles->DrawRun(p, run.shown.data(), run.count, m_fonts.RawFontFor(run.fontFormat),
                                 ViewFonts::FontKey(run.fontFormat), ToQColor(run.style->foreground),
                                 ToQColor(run.style->background), QSize(run.advance, run.rect.height()),
                                 run.style->pressedOffset, run.rect, run.fill);
}

void ScreenPainter::DrawRunGlyphs(QPainter& p, const RunLayout& run) const
{
    QString text;
    text.reserve(run.count);
    for (int k = 0; k < run.count; ++k)
        text += OemToUnicode(run.shown[k]);
    const QRawFont& raw = m_fonts.RawFontFor(run.fontFormat);
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    // Position k belongs to character k, so without exactly one glyph for each character the text
    // is left out.
    if (glyphs.size() != text.size())
        return;
    const QRect& rect = run.rect;
    const int pressed = run.style->pressedOffset;
    // Centres the font's height in the cell: with a height of 16, an ascent of 11 and a descent of
    // 3, the baseline lies 1 + 11 = 12 pixels below the top. Each glyph is placed by the cell
    // width, not by the font's own advance, to stay on the grid; a pressed style shifts it right
    // and down.
    const qreal baseline = rect.top() + (rect.height() - raw.ascent() - raw.descent()) / 2 + raw.ascent();
    QList<QPointF> positions(glyphs.size());
    for (int k = 0; k < glyphs.size(); ++k)
        positions[k] = QPointF(rect.left() + k * run.advance + pressed, baseline + pressed);
    QGlyphRun glyphRun;
    glyphRun.setRawFont(raw);
    glyphRun.setGlyphIndexes(glyphs);
    glyphRun.setPositions(positions);
    p.setPen(ToQColor(run.style->foreground));
    p.drawGlyphRun(QPointF(0, 0), glyphRun);
}

void ScreenPainter::DrawBoxLines(QPainter& p, const RunLayout& run) const
{
    // Box characters as lines (the local screen editor's screens).
    const QColor shadow = shade(run.style->background, -50);
    const QColor light = shade(run.style->background, 50);
    const QRect& rect = run.rect;
    const int cw = rect.width() / std::max(1, run.count);
    for (int k = 0; k < run.count; ++k) {
        const int sides = boxSides(run.lines[k]);
        if (!sides)
            continue;
        const QRect cell(rect.left() + k * cw, rect.top(), cw, rect.height());
        const QPoint c = cell.center();
        // Each arm is a dark line with a light one beside it, one pixel lower or further right,
        // which looks engraved. Arms run from the cell's centre to its edge, so those of adjoining
        // cells meet. Character 192 joins top and right and gets one arm up and one to the right.
        auto seg = [&](QPoint a, QPoint b, bool horizontal) {
            p.setPen(shadow);
            p.drawLine(a, b);
            p.setPen(light);
            p.drawLine(a + (horizontal ? QPoint(0, 1) : QPoint(1, 0)),
                       b + (horizontal ? QPoint(0, 1) : QPoint(1, 0)));
        };
        if (sides & SideLeft)
            seg({cell.left(), c.y()}, c, true);
        if (sides & SideRight)
            seg(c, {cell.right(), c.y()}, true);
        if (sides & SideTop)
            seg({c.x(), cell.top()}, c, false);
        if (sides & SideBottom)
            seg(c, {c.x(), cell.bottom()}, false);
    }
}

void ScreenPainter::DrawUnderlineAndStrike(QPainter& p, const RunLayout& run) const
{
    const QRect& rect = run.rect;
    const QColor textColor = ToQColor(run.style->foreground);
    // The attribute's underline can be switched off as a whole, while the one in the cell's format
    // is drawn regardless.
    if ((run.style->underline && m_underlineEnabled) || (run.format & StyleUnderline))
        p.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), textColor);
    if (run.format & StyleStrike)
        p.fillRect(QRect(rect.left(), rect.center().y(), rect.width(), 1), textColor);
}

bool ScreenPainter::IsSameBox(const DrawPass& pass, int col, int row, int col2, int row2) const
{
    // True means that no edge is drawn between the two cells. Cells outside the screen never
    // belong to the box, which closes boxes at the screen's edges. A cell without a hot spot and
    // one under a disabled spot can share a box; an enabled spot is set off from both.
    const ScreenModel& s = m_doc->screen;
    if (col2 < 0 || row2 < 0 || col2 >= s.screenCols || row2 >= s.screenRows)
        return false;
    if (!m_tables.SameClass(s.attrAt(col, row), s.attrAt(col2, row2)))
        return false;
    // As CHotSpotList::SameHotSpot: the same hot spot, or neither an enabled one.
    const int a = pass.hotSpotAt[ScreenModel::index(col, row)];
    const int b = pass.hotSpotAt[ScreenModel::index(col2, row2)];
    if (a == b)
        return true;
    const auto off = [&](int k) { return k < 0 || !m_doc->hotSpots.At(k).enabled; };
    return off(a) && off(b);
}

void ScreenPainter::DrawRunBorders(QPainter& p, DrawPass& pass, int row, int start, int end,
                                  const QRect& rect)
{
    const ScreenModel& s = m_doc->screen;
    const bool labelRow = s.statusLineMode && row == 0;
    const int border = (*pass.styles)[s.attrAt(start, row)].border;
    const int count = end - start;
    const int cellW = rect.width() / std::max(1, count);
    EdgeLayers layers;
    for (int k = 0; k < count; ++k) {
        const int col = start + k;
        // The last cell takes the pixels left over by the division: a run of 8 cells in 83 pixels
        // has cells 10 wide and a last one of 13.
        const QRect cell(rect.left() + k * cellW, rect.top(),
                         k + 1 == count ? rect.width() - k * cellW : cellW, rect.height());
        int sides = 0;
        if (!IsSameBox(pass, col, row, col - 1, row))
            sides |= SideLeft;
        if (!IsSameBox(pass, col, row, col + 1, row))
            sides |= SideRight;
        if (!IsSameBox(pass, col, row, col, row - 1))
            sides |= SideTop;
        if (!IsSameBox(pass, col, row, col, row + 1))
            sides |= SideBottom;
        // The label row is closed above and below whatever lies beside it, and from column 19 on
        // every cell gets a right side of its own.
        if (labelRow) {
            sides |= SideTop | SideBottom;
            if (col == 0)
                sides |= SideLeft;
            if (col > 18)
                sides |= SideRight;
        }
        const int hotSpot = pass.hotSpotAt[ScreenModel::index(col, row)];
        // Rules are horizontal lines only, and cells under a hot spot get none.
        if (border == AttributeStyle::Rules) {
            if (hotSpot >= 0)
                continue;
            if (sides & SideTop)
                layers.add(EdgeLayers::OuterTop, QRect(cell.left(), cell.top(), cell.width(), 1), Qt::black);
            if (sides & SideBottom)
                layers.add(EdgeLayers::OuterTop + 2, QRect(cell.left(), cell.bottom(), cell.width(), 1), Qt::black);
            continue;
        }
        int edge = border;
        // On an etched cell the kind of the hot spot decides the edge. If that is etched as well
        // and the spot has a picture, the cell gets no edge.
        if (border == AttributeStyle::Etched) {
            edge = hotSpot >= 0 ? m_doc->hotSpots.At(hotSpot).kind : 6;
            if (edge == AttributeStyle::Etched && hotSpot >= 0
                && !m_doc->hotSpots.At(hotSpot).picture.isEmpty())
                continue;
        }
        DrawEdge(layers, cell, edge, sides);
    }
    // The edges of all cells are gathered first and painted together once the run is complete.
    layers.paint(p);
}

void ScreenPainter::DrawEdge(EdgeLayers& layers, const QRect& r, int edge, int sides) const
{
    // Relies on the four sides of an edge being consecutive layers in the order top, left, bottom,
    // right; DrawRunBorders uses the same order for the bottom rule.
    auto paintBorder = [&](int layer, const QRect& box, const QColor& topLeft,
                           const QColor& bottomRight) {
        if (sides & SideTop)
            layers.add(layer, QRect(box.left(), box.top(), box.width(), 1), topLeft);
        if (sides & SideLeft)
            layers.add(layer + 1, QRect(box.left(), box.top(), 1, box.height()), topLeft);
        if (sides & SideBottom)
            layers.add(layer + 2, QRect(box.left(), box.bottom(), box.width(), 1), bottomRight);
        if (sides & SideRight)
            layers.add(layer + 3, QRect(box.right(), box.top(), 1, box.height()), bottomRight);
    };
    if (edge & RaisedOuter)
        paintBorder(EdgeLayers::OuterTop, r, edgeLight, edgeDarkShadow);
    else if (edge & SunkenOuter)
        paintBorder(EdgeLayers::OuterTop, r, edgeShadow, edgeHighlight);
    // The inner line moves in only on sides that have an edge. On joined sides it runs up to the
    // neighbour, so the bevel continues across the cells of a box. A cell from 0,0 to 7,15 with
    // only left and top sides has an inner box from 1,1 to 7,15.
    QRect inner = r;
    if (sides & SideLeft)
        inner.setLeft(inner.left() + 1);
    if (sides & SideTop)
        inner.setTop(inner.top() + 1);
    if (sides & SideRight)
        inner.setRight(inner.right() - 1);
    if (sides & SideBottom)
        inner.setBottom(inner.bottom() - 1);
    if (edge & RaisedInner)
        paintBorder(EdgeLayers::InnerTop, inner, edgeHighlight, edgeShadow);
    else if (edge & SunkenInner)
        paintBorder(EdgeLayers::InnerTop, inner, edgeDarkShadow, edgeLight);
}

void ScreenPainter::DrawHotSpotPicture(QPainter& p, int row, int start, const QRect& run)
{
    // The hot spot is looked up at the run's first cell; a run does not extend over different hot
    // spots.
    const HotSpot* hotSpot = m_doc->hotSpots.RectAt(start, row);
    if (!hotSpot || hotSpot->picture.isEmpty())
        return;
    const QImage& picture = m_screenPictures.HotSpotPicture(hotSpot->picture);
    if (picture.isNull())
        return;
    QRect area;
    // The picture is scaled into an area that begins left of the run. For a run at pixels 200 to
    // 239 this one starts four run widths earlier, at 40; others start one width earlier, at 160,
    // and are then inset to 164 to 235.
    if (hotSpot->picture == "torv20.png") {
        const int left = run.left() - 4 * run.width();
        area = QRect(QPoint(left, run.top()), run.bottomRight());
    } else {
        const int left = run.left() - run.width();
        area = QRect(QPoint(left, run.top()), run.bottomRight()).adjusted(4, 3, -4, -3);
    }
    p.drawImage(area, picture);
    // Both lines take their width from the picture's area but their height from the run, so the
    // inset above does not move them up or down.
    p.fillRect(QRect(area.left(), run.top() - 2, area.width(), 1), Qt::black);
    p.fillRect(QRect(area.left(), run.bottom() + 1, area.width(), 1), Qt::black);
}

void ScreenPainter::SetSignOffSuspended(bool on)
{
    if (on == m_signOffSuspended)
        return;
    m_signOffSuspended = on;
    // Both ways the whole canvas has to be drawn again, since a pass over changed cells alone
    // would leave the old content everywhere else.
    m_canvasStale = true;
    m_view.update();
}

// ---- blinking ----

void ScreenPainter::OnBlinkTimer()
{
    // Marking the blinking cells as changed makes the ordinary repaint draw them again. When there
    // are none the timer stops, and Draw starts it again with the next blinking run it meets.
    ScreenModel& s = m_doc->screen;
    bool any = false;
    for (int row = 0; row < s.screenRows; ++row)
        for (int col = 0; col < s.screenCols; ++col)
            if (m_tables.screen(s.attrAt(col, row)).blink) {
                s.markChanged(col, row);
                any = true;
            }
    if (!any) {
        m_blinkTimer.stop();
        return;
    }
    // Switched before the repaint, because ChooseRunCharacters reads the phase to decide whether
    // blinking text is shown or blank.
    m_blinkPhase = !m_blinkPhase;
    m_view.RepaintChanged();
}

