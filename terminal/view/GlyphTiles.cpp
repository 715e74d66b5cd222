/*
 * Draws a run of characters by copying stored pictures of single glyphs. DrawRun finds the set for
 * the run's look, lays its tiles side by side in a scratch image and only then touches the
 * painter, so after a false result the caller can still draw the run another way. Tiles are made
 * at their first use and live as long as their set. The scratch image is shared by all runs and
 * keeps old pixels, so each run has to overwrite the whole area it shows.
 */
#include "GlyphTiles.h"

#include "OemCharset.h"

#include <QGlyphRun>
#include <QPainter>

bool GlyphTiles::DrawRun(QPainter& p, const unsigned char* text, int count, const QRawFont& font,
                         int fontKey, const QColor& foreground, const QColor& background, QSize cell,
                         int pressed, const QRect& rect, const QRect& fill)
{
    Set& set = FindSet(font, fontKey, foreground, background, cell, pressed);
    // Ten cells 8 wide need 80 pixels; a wider rect is accepted and its rest filled below, a
    // narrower one is refused.
    if (count * cell.width() > rect.width() || cell.height() != rect.height())
        return false;
    QImage& scratch = Scratch(rect.size());
    uchar* const base = scratch.bits();
    const qsizetype stride = scratch.bytesPerLine();
    const QRgb backgroundPixel = background.rgb();
    auto fillColumns = [&](int x, int width) {
        if (width <= 0)
            return;
        // Rows are stepped by the stride, not by the run's width, because the scratch image may be
        // wider than this run.
        for (int y = 0; y < rect.height(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(base + y * stride) + x, width, backgroundPixel);
    };
    for (int k = 0; k < count; ++k) {
        const Tile& t = TileOf(set, text[k]);
        if (!t.usable)
            return false;
        const int x = k * cell.width();
        if (t.blank) {
            fillColumns(x, cell.width());
            continue;
        }
        const uchar* from = t.image.constBits();
        const qsizetype fromStride = t.image.bytesPerLine();
        for (int y = 0; y < cell.height(); ++y) {
            const QRgb* source = reinterpret_cast<const QRgb*>(from + y * fromStride);
            std::copy_n(source, cell.width(), reinterpret_cast<QRgb*>(base + y * stride) + x);
        }
    }
    // Columns to the right of the last cell may hold pixels of an earlier run.
    fillColumns(count * cell.width(), rect.width() - count * cell.width());
    // The fill around the run (it reaches into the margins at the grid's
    // ends), then the run itself where the fill covers it.
    if (fill.left() < rect.left())
        p.fillRect(QRect(fill.left(), fill.top(), rect.left() - fill.left(), fill.height()), background);
    if (fill.right() > rect.right())
        p.fillRect(QRect(rect.right() + 1, fill.top(), fill.right() - rect.right(), fill.height()), background);
    // The source is moved by the same amount as the clipped target: with rect starting at x 100
    // and fill at 104, copying starts at column 4 of the scratch image.
    const QRect target = rect.intersected(fill);
    p.drawImage(target.topLeft(), scratch, target.translated(-rect.topLeft()));
    return true;
}

GlyphTiles::Set& GlyphTiles::FindSet(const QRawFont& font, int fontKey, const QColor& foreground,
                                     const QColor& background, QSize cell, int pressed)
{
    const Key key{fontKey, foreground.rgb(), background.rgb(), cell.width(), cell.height(), pressed};
    auto it = m_sets.find(key);
    if (it != m_sets.end() && !((*it)->font == font)) {
        // The view's font was made again: its tiles no longer hold.
        m_sets.erase(it);
        it = m_sets.end();
    }
    if (it == m_sets.end()) {
        // The whole cache goes at once, so a reference from an earlier FindSet must not be kept
        // across a call.
        if (m_sets.size() >= MaxSets)
            m_sets.clear();
        auto made = std::make_shared<Set>();
        made->font = font;
        made->foreground = foreground;
        made->background = background;
        made->cell = cell;
        made->pressed = pressed;
        // Centres the font's height in the cell: cell 16, ascent 11 and descent 3 give (16 - 14) /
        // 2 + 11 = 12.
        made->baseline = (cell.height() - font.ascent() - font.descent()) / 2 + font.ascent();
        it = m_sets.insert(key, made);
    }
    return **it;
}

const GlyphTiles::Tile& GlyphTiles::TileOf(Set& set, unsigned char c)
{
    Tile& t = set.tiles[c];
    if (!t.made)
        Make(set, c, t);
    return t;
}

void GlyphTiles::Make(const Set& set, unsigned char c, Tile& t)
{
    // Set before the early returns, so that a glyph without a usable picture is not tried again
    // for each run.
    t.made = true;
    const QList<quint32> glyphs = set.font.glyphIndexesForString(QString(OemToUnicode(c)));
    if (glyphs.size() != 1)
        return;
    const int margin = std::max(set.cell.width(), set.cell.height());
    QImage work(set.cell + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
    work.fill(set.background);
    {
        QPainter p(&work);
        QGlyphRun run;
        run.setRawFont(set.font);
        run.setGlyphIndexes(glyphs);
        run.setPositions({QPointF(margin + set.pressed, margin + set.baseline + set.pressed)});
        p.setPen(set.foreground);
        p.drawGlyphRun(QPointF(0, 0), run);
    }
    const QRect inner(QPoint(margin, margin), set.cell);
    const QRgb background = set.background.rgb();
    bool blank = true;
    for (int y = 0; y < work.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(work.constScanLine(y));
        for (int x = 0; x < work.width(); ++x) {
            // If the text has the background's colour, no pixel differs and the tile counts as
            // blank, which looks the same.
            if (line[x] == background)
                continue;
            if (!inner.contains(x, y))
                return; // ink outside the cell
            blank = false;
        }
    }
    t.image = work.copy(inner);
    t.blank = blank;
    t.usable = true;
}

QImage& GlyphTiles::Scratch(QSize size)
{
    // Grows in each direction and never shrinks: 300 x 16 followed by a request for 80 x 20
    // becomes 300 x 20.
    if (m_scratch.width() < size.width() || m_scratch.height() < size.height())
        m_scratch = QImage(size.expandedTo(m_scratch.size()), QImage::Format_RGB32);
    return m_scratch;
}
