#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QRect>
#include <QSize>
#include <array>
#include <memory>

class QPainter;

// Pictures of single glyphs on their cell's background, for runs drawn on
// the view's canvas: copying them gives the pixels drawing the glyph there
// gives, at a fraction of the cost. A glyph whose ink leaves its cell has no
// picture, and its run is drawn as text.
class GlyphTiles
{
public:
    // Draws count characters of text side by side from the tiles of one
    // look (font, colours, cell size, pressed offset): the run's background
    // and text in rect, then the fill around it where fill reaches past
    // rect. False, and nothing drawn, when a glyph's ink leaves its cell or
    // the cells do not fit rect.
    bool DrawRun(QPainter& p, const unsigned char* text, int count, const QRawFont& font, int fontKey,
                 const QColor& foreground, const QColor& background, QSize cell, int pressed,
                 const QRect& rect, const QRect& fill);

private:
    struct Tile
    {
        QImage image;
        bool made = false;
        bool blank = false;   // nothing but background
        bool usable = false;  // the ink stays inside the cell
    };

    // The tiles of one look.
    struct Set
    {
        QRawFont font;
        QColor foreground;
        QColor background;
        QSize cell;
        int pressed = 0;
        qreal baseline = 0; // from the cell's top
        std::array<Tile, 256> tiles;
    };

    struct Key
    {
        int fontKey;
        QRgb foreground;
        QRgb background;
        int width;
        int height;
        int pressed;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.fontKey, k.foreground, k.background, k.width, k.height, k.pressed);
        }
    };

    static constexpr qsizetype MaxSets = 64;

    Set& FindSet(const QRawFont& font, int fontKey, const QColor& foreground, const QColor& background,
                 QSize cell, int pressed);
    static const Tile& TileOf(Set& set, unsigned char c);
    // Draws the glyph alone on a margin wide enough to see where its ink
    // goes, as a run draws it.
    static void Make(const Set& set, unsigned char c, Tile& t);
    // The canvas scratch a run is put together in.
    QImage& Scratch(QSize size);

    QHash<Key, std::shared_ptr<Set>> m_sets;
    QImage m_scratch;
};
