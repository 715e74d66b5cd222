/*
 * Paints map objects as they appear in the editor, with sample text or sample rows in place of
 * live content. DrawDesignLook picks a drawing helper by the object's class and falls back on the
 * object's own Draw. The helpers share the sunken box, the arrow button, and the choice of font
 * and ink, and PlaceholderText supplies the words for field-like objects. Painter state is saved
 * and restored around the whole choice, so helpers may change pen, brush and font freely.
 */
#include "DesignLook.h"

#include <QPainter>
#include <cstring>
#include <QPainterPath>
#include <qdrawutil.h>

#include "Cp1252.h"
#include "LvButton.h"
#include "LvCombo.h"
#include "LvDatePicker.h"
#include "LvEditCtrl.h"
#include "LvListBox.h"
#include "LvListCtrl.h"
#include "LvMap.h"
#include "LvRadioButton.h"
#include "LvTab.h"
#include "LvTreeCtrl.h"
#include "LvXListCtrl.h"
#include "ObjectFont.h"
#include "TabPages.h"

namespace {

constexpr int kEdge = 2;         // the sunken edge of a window
constexpr int kScrollWidth = 17; // a vertical scroll bar
constexpr int kGlyph = 13;       // radio and check glyphs
constexpr int kHeaderHeight = 20;
constexpr int kTrackLocation = 20; // the room a field keeps for the cursor place
const QColor kScrollStrip(0xDF, 0xDF, 0xDF);
const QColor kFace(240, 240, 240);

// With hover false the mouse-over colour is ignored even while the mouse is over the object; the
// date picker is drawn that way.
QColor InkOf(const CLvObject& object, bool hover = true)
{
    return ToQColor(hover && object.mouseOverState ? object.mouseOverColor : object.color);
}

// An empty face name means no font was set, and the default QFont is used.
QFont FontOf(const CLvObject& object)
{
    return object.logFont.faceName[0] ? MakeFont(object.logFont, object.fontInPoints)
                                      : QFont();
}

// White fill and sunken edge; the inner rectangle is what is left inside.
QRect SunkenBox(QPainter& p, const QRect& r)
{
    p.fillRect(r, Qt::white);
    qDrawShadePanel(&p, r, QPalette(kFace), true, kEdge);
    // Two pixels go on each side, so a box 100 wide leaves 96 inside.
    return r.adjusted(kEdge, kEdge, -kEdge, -kEdge);
}

// A raised arrow button, its triangle pointing up or down.
void ArrowBox(QPainter& p, const QRect& box, bool down, bool active)
{
    qDrawShadePanel(&p, box, QPalette(kFace), false, 1, nullptr);
    p.fillRect(box.adjusted(1, 1, -1, -1), kFace);
    const QPointF c = QRectF(box).center();
    // Half the triangle's base: a quarter of the shorter side, but at least 2 so that a tiny
    // button still shows an arrow. A 17 by 17 box gives 4.25, so the triangle is 8.5 wide and 4.25
    // high.
    const qreal w = std::max(2.0, std::min(box.width(), box.height()) / 4.0);
    QPainterPath tri;
    tri.moveTo(c.x() - w, c.y() + (down ? -w / 2 : w / 2));
    tri.lineTo(c.x() + w, c.y() + (down ? -w / 2 : w / 2));
    tri.lineTo(c.x(), c.y() + (down ? w / 2 : -w / 2));
    tri.closeSubpath();
    p.fillPath(tri, active ? QColor(Qt::black) : QColor(160, 160, 160));
}

// The combo box and date picker: text at the top left, the drop arrow at
// the right end (over the whole inner box when it is no wider than high).
void DropDownPlaceholder(QPainter& p, const CLvObject& object, const QColor& ink)
{
    QRect inner = SunkenBox(p, object.rect.Normalized().ToQRect());
    p.setPen(ink);
    p.setFont(FontOf(object));
    p.drawText(inner, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, FromCp1252(PlaceholderText(object)));
    // Leaves a square at the right end. QRect's right is the last pixel inside, hence the + 1: for
    // an inner box from 2 to 97 and 20 high, the left becomes 78 and the width 20. The text is
    // already drawn, so the button covers any that runs beneath it.
    if (inner.width() > inner.height())
        inner.setLeft(inner.right() + 1 - inner.height());
    ArrowBox(p, inner, true, true);
}

void TextPlaceholder(QPainter& p, const CLvObject& object)
{
    const QRect inner = SunkenBox(p, object.rect.Normalized().ToQRect());
    p.setPen(InkOf(object));
    p.setFont(FontOf(object));
    p.drawText(inner, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, FromCp1252(PlaceholderText(object)));
}

void DrawEdit(QPainter& p, const CLvEditCtrl& edit)
{
    QRect r = edit.rect.Normalized().ToQRect();
    // The box grows downwards for painting only; the object's own rectangle is unchanged.
    if (edit.trackloc)
        r.setBottom(r.bottom() + kTrackLocation);
    QRect inner = SunkenBox(p, r);
    // The scroll strip appears only on a multi-line rich edit without a row limit.
    if (edit.richedit && edit.multiline && !edit.limitrows) {
        QRect strip = inner;
        // In a field narrower than the scroll bar the strip stops at the inner left edge and takes
        // the whole width.
        strip.setLeft(std::max(inner.left(), inner.right() + 1 - kScrollWidth));
        p.fillRect(strip, kScrollStrip);
        int arrow = kScrollWidth;
        // Shrinks the arrows until both fit above each other: a strip 25 high gets two of 12. A
        // strip with no height gets none.
        while (arrow > 0 && 2 * arrow > strip.height())
            --arrow;
        if (arrow > 0) {
            ArrowBox(p, QRect(strip.left(), strip.top(), strip.width(), arrow), false, false);
            ArrowBox(p, QRect(strip.left(), strip.bottom() + 1 - arrow, strip.width(), arrow), true, false);
        }
        // Keeps the text's rectangle clear of the strip.
        inner.setRight(strip.left() - 1);
    }
    p.setPen(InkOf(edit));
    p.setFont(FontOf(edit));
    // Right alignment applies to plain edits alone; a rich edit starts at the left whatever its
    // justify value.
    const int align = !edit.richedit && edit.justify == 1 ? Qt::AlignRight : Qt::AlignLeft;
    p.drawText(inner, align | Qt::AlignTop, FromCp1252(PlaceholderText(edit)));
}

// A list window: the header with its column titles, then white rows.
void DrawListWindow(QPainter& p, const CLvObject& object, const QList<QPair<QByteArray, int>>& columns,
                    bool header)
{
    const QRect inner = SunkenBox(p, object.rect.Normalized().ToQRect());
    // Without a header the list is just the empty white box.
    if (!header || inner.height() <= 0)
        return;
    p.save();
    // Columns may add up to more than the window's width; the clip cuts them at the inner edge,
    // and the restore below removes it.
    p.setClipRect(inner);
    p.setFont(FontOf(object));
    int left = inner.left();
    for (const auto& [title, width] : columns) {
        // A negative column width counts as zero, here and in the advance below, so later columns
        // never step back to the left.
        const QRect cell(left, inner.top(), std::max(width, 0), kHeaderHeight);
        qDrawShadePanel(&p, cell, QPalette(kFace), false, 1, nullptr);
        p.fillRect(cell.adjusted(1, 1, -1, -1), kFace);
        p.setPen(Qt::black);
        p.drawText(cell.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   FromCp1252(title));
        left += std::max(width, 0);
    }
    // Continues the header as one blank cell from the last column to the right edge.
    if (left <= inner.right()) {
        const QRect rest(left, inner.top(), inner.right() + 1 - left, kHeaderHeight);
        qDrawShadePanel(&p, rest, QPalette(kFace), false, 1, nullptr);
        p.fillRect(rest.adjusted(1, 1, -1, -1), kFace);
    }
    p.restore();
}

void DrawRadio(QPainter& p, const CLvRadioButton& radio)
{
    const QRect r = radio.rect.Normalized().ToQRect();
    const int top = r.top() + (r.height() - kGlyph) / 2;
    // With the text on the left, the glyph sits 4 pixels short of the right end: in a rectangle
    // ending at pixel 99 it covers 83 to 95. The caption then has the whole rectangle, and the
    // glyph is painted over it.
    const QRect glyph(radio.lefttext ? r.right() + 1 - kGlyph - 4 : r.left(), top, kGlyph, kGlyph);
    const QRect caption = radio.lefttext ? r : r.adjusted(kGlyph + 4, 0, 0, 0);
    p.setFont(FontOf(radio));
    p.setPen(InkOf(radio));
    p.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
               FromCp1252(radio.caption));
    p.setPen(QColor(128, 128, 128));
    p.setBrush(Qt::white);
    // An outline drawn with a one-pixel pen comes out one pixel larger than its rectangle, so this
    // keeps it within the 13-pixel glyph.
    const QRect frame = glyph.adjusted(0, 0, -1, -1);
    radio.radio ? p.drawEllipse(frame) : p.drawRect(frame);
    // The mark is drawn only when group is set: a dot for a radio button, a tick for a check box.
    if (!radio.group)
        return;
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::black);
    if (radio.radio) {
        p.drawEllipse(glyph.adjusted(4, 4, -5, -5));
    } else {
        const QPoint points[] = {{glyph.left() + 3, glyph.center().y()},
                                 {glyph.center().x() - 1, glyph.bottom() - 3},
                                 {glyph.right() - 3, glyph.top() + 3}};
        p.drawPolyline(points, 3);
    }
}

void DrawTab(QPainter& p, const CLvTab& tab, int shown)
{
    const QRect r = tab.rect.Normalized().ToQRect();
    const QList<QRect> tabs = TabStripRects(tab);
    // The page panel begins just below the first tab; with no tabs it takes the whole rectangle.
    const int stripBottom = tabs.isEmpty() ? r.top() : tabs.first().bottom() + 1;
    p.fillRect(r, kFace);
    qDrawShadePanel(&p, QRect(r.left(), stripBottom, r.width(), r.bottom() + 1 - stripBottom),
                    QPalette(kFace), false, kEdge, nullptr);
    p.setFont(QFont());
    for (int i = 0; i < tabs.size(); ++i) {
        // The shown tab is 2 pixels wider on each side and reaches down over the panel's top edge,
        // so that it seems to open into the page. The others start 2 pixels lower. The panel must
        // therefore be drawn first.
        const QRect t = i == shown ? tabs[i].adjusted(-2, 0, 2, kEdge) : tabs[i].adjusted(0, 2, 0, 0);
        p.fillRect(t, i == shown ? kFace : QColor(225, 225, 225));
        p.setPen(Qt::white);
        p.drawLine(t.bottomLeft(), t.topLeft());
        p.drawLine(t.topLeft(), t.topRight());
        p.setPen(QColor(105, 105, 105));
        p.drawLine(t.topRight(), t.bottomRight());
        p.setPen(Qt::black);
        // Strip rectangles and page titles are matched by index, so there must be a title for
        // every rectangle.
        p.drawText(t, Qt::AlignCenter | Qt::TextSingleLine, FromCp1252(tab.pages[i]));
    }
}

void DrawTree(QPainter& p, const CLvTreeCtrl& tree)
{
    const QRect inner = SunkenBox(p, tree.rect.Normalized().ToQRect());
    struct Sample
    {
        const char* text;
        int depth;
    };
    // Fixed sample rows, listed parent before child; the depth alone sets the indent.
    static const Sample kSamples[] = {
        {"Parent", 0}, {"Child1", 1}, {"Grandchild1", 2}, {"Grandchild2", 2}, {"Child2", 1}};
    p.save();
    p.setClipRect(inner);
    p.setFont(FontOf(tree));
    // The row follows the font's height but never drops below 16, which leaves room for the
    // 9-pixel expand box.
    const int row = std::max(QFontMetrics(p.font()).height() + 2, 16);
    const int indent = 19;
    int y = inner.top() + 1;
    for (const Sample& sample : kSamples) {
        // Each level adds 19 pixels, so a grandchild at depth 2 starts 42 pixels from the inner
        // left edge.
        const int x = inner.left() + 4 + sample.depth * indent;
        const int mid = y + row / 2;
        p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
        if (sample.depth > 0)
            p.drawLine(x - indent + 4, mid, x + 4, mid);
        // Depth alone cannot tell, as Child2 sits at the same level as Child1 but has no rows
        // under it. The string_view makes this a comparison of text, not of pointers.
        const bool hasChildren = sample.depth < 2 && std::string_view(sample.text) != "Child2";
        if (hasChildren) {
            const QRect box(x, mid - 4, 9, 9);
            p.setPen(QColor(128, 128, 128));
            p.setBrush(Qt::white);
            p.drawRect(box);
            p.setPen(Qt::black);
            p.drawLine(box.left() + 2, mid, box.right() - 2, mid); // expanded: minus
        }
        p.setPen(Qt::black);
        p.drawText(QRect(x + 14, y, inner.right() - x, row), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QString::fromLatin1(sample.text));
        y += row;
    }
    p.restore();
}

void DrawMapObject(QPainter& p, CLvMap& map, MapDC& dc)
{
    // The qualified name calls the base rectangle's drawing directly, bypassing any Draw of the
    // map class itself.
    map.CLvRect::Draw(dc);
    p.setPen(InkOf(map));
    p.setFont(FontOf(map));
    const MapRect n = map.rect.Normalized();
    // The label sits one pixel inside the top-left corner; the limits at 0 keep a very small map
    // from giving a negative size.
    const QRect label(n.left + 1, n.top + 1, std::max<int>(int(n.Width()) - 1, 0), std::max<int>(int(n.Height()) - 1, 0));
    p.drawText(label, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, FromCp1252(PlaceholderText(map)));
}

void DrawButton(QPainter& p, CLvButton& button)
{
    // A copy, so that the colour and the cleared hover state set here do not reach the object. The
    // hover colour is already chosen in textColor.
    ButtonLook look = button.look;
    look.textColor = button.mouseOverState ? button.mouseOverColor : button.color;
    look.mouseOverState = 0;
    p.setFont(FontOf(button));
    look.Draw(p, button.rect.Normalized().ToQRect(), kStateUp, FromCp1252(button.caption), false);
}

// A rectangle under the mouse: its border in the mouse-over colour.
void DrawHoveredRectangle(CLvObject& rect, MapDC& dc)
{
    // Draw reads the object's own colour, so that is swapped for the call and must be put back
    // afterwards, or the hover colour would become the object's.
    const ColorRef normal = rect.color;
    rect.color = rect.mouseOverColor;
    rect.Draw(dc);
    rect.color = normal;
}

} // namespace

QByteArray PlaceholderText(const CLvObject& object)
{
    if (dynamic_cast<const CLvCombo*>(&object))
        return "Combo";
    if (dynamic_cast<const CLvDatePicker*>(&object))
        return "DatePicker";
    if (dynamic_cast<const CLvListBox*>(&object))
        return "List";
    if (const auto* map = dynamic_cast<const CLvMap*>(&object))
        return map->mapname.isEmpty() ? QByteArray("Map") : "Map: " + map->mapname;
    // Rich edit is tested before the mask, so a field with both flags shows "RichEdit". A masked
    // field shows its mask, or "Masked" when that is empty.
    if (const auto* edit = dynamic_cast<const CLvEditCtrl*>(&object)) {
        if (edit->richedit)
            return "RichEdit";
        if (edit->masked)
            return edit->inputmask.isEmpty() ? QByteArray("Masked") : edit->inputmask;
        return "Edit " + edit->picclause;
    }
    return {};
}

void DrawDesignLook(CLvObject& object, MapDC& dc, const TabPages& pages)
{
    QPainter& p = dc.painter;
    p.save();
    // The first matching class wins, and dynamic_cast also matches derived classes, so a new class
    // must be tested ahead of any base it has in this chain.
    if (auto* button = dynamic_cast<CLvButton*>(&object))
        DrawButton(p, *button);
    else if (dynamic_cast<CLvCombo*>(&object))
        DropDownPlaceholder(p, object, InkOf(object));
    else if (dynamic_cast<CLvDatePicker*>(&object))
        DropDownPlaceholder(p, object, InkOf(object, false));
    else if (dynamic_cast<CLvListBox*>(&object))
        TextPlaceholder(p, object);
    else if (auto* edit = dynamic_cast<CLvEditCtrl*>(&object))
        DrawEdit(p, *edit);
    else if (auto* xlist = dynamic_cast<CLvXListCtrl*>(&object)) {
        // Both list classes are reduced to title and width pairs, so one helper can draw either.
        QList<QPair<QByteArray, int>> columns;
        for (const CNewXColumnHeaders& c : xlist->xcolumns)
            columns.append({c.title, c.pixels});
        DrawListWindow(p, object, columns, !xlist->noheader);
    } else if (auto* list = dynamic_cast<CLvListCtrl*>(&object)) {
        QList<QPair<QByteArray, int>> columns;
        for (const CColumnHeaders2& c : list->columns)
            columns.append({c.title, c.pixels});
        DrawListWindow(p, object, columns, !list->noheader);
    } else if (auto* radio = dynamic_cast<CLvRadioButton*>(&object))
        DrawRadio(p, *radio);
    else if (auto* tab = dynamic_cast<CLvTab*>(&object))
        DrawTab(p, *tab, pages.ShownPage(tab->ID));
    else if (auto* tree = dynamic_cast<CLvTreeCtrl*>(&object))
        DrawTree(p, *tree);
    else if (auto* map = dynamic_cast<CLvMap*>(&object))
        DrawMapObject(p, *map, dc);
    else if (object.mouseOverState && std::strcmp(object.GetClassName(), "CLvRect") == 0)
        DrawHoveredRectangle(object, dc);
    else
        object.Draw(dc); // rectangles, texts, images, lines and placeholders draw themselves
    p.restore();
}
