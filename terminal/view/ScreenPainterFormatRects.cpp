// Format rectangles: screen areas whose cells show as one proportional
// text, given by the host or made for hot spots, framed areas and the label
// line.

#include "ScreenPainter.h"

#include "Cp1252.h"
#include "DrawPass.h"
#include "HalvaneView.h"
#include "HalvaneDoc.h"
#include "OemCharset.h"

#include <QPainter>

namespace {

// 36 is 0x24, FormatMiddle with FormatCentre, so the text is centred both ways. 33 is 0x21:
// FormatMiddle is set but neither FormatCentre nor FormatRight, so the text starts at the left
// edge.
constexpr int AutoFormatValue = 36;
constexpr int LabelRightFormatValue = 33;
// The label line's text areas start at these columns.
constexpr int LabelCentreColumn = 21;
constexpr int LabelRightColumn = 62;
constexpr int FormatCentre = 0x04, FormatRight = 0x02, FormatRowLines = 0x40;
constexpr int FormatMiddle = 0x20, FormatBottom = 0x10;

bool hasFrameBorder(int border)
{
    return border == AttributeStyle::Raised || border == AttributeStyle::Etched
        || border == AttributeStyle::Sunken;
}

// The text's pixel size before scaling to the screen.
int textPixels(const CellRect& r, bool labelRow, bool onHotSpot)
{
    // The label row is tested first, so a hot spot there still gets the label sizes.
    if (labelRow)
        return r.left >= LabelRightColumn ? 12 : 11;
    return onHotSpot ? 11 : 13;
}

int horizontalAlignment(int value)
{
    if (value & FormatCentre)
        return Qt::AlignHCenter;
    if (value & FormatRight)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

// The text with the hot key's letter marked for underlining.
QString withHotKeyMnemonic(QString t, const HotSpot& hotSpot)
{
    // TextShowMnemonic takes a single & as the underline mark and draws && as one &. The doubling
    // must come before the mark is inserted, or the mark would be doubled too.
    t.replace(QLatin1Char('&'), QStringLiteral("&&"));
    int seen = 0;
    // hotKeyNumber picks the occurrence, case ignored, and 0 counts as 1: for 'a' and 2, "Save as"
    // becomes "Save &as". With too few occurrences no mark is set.
    for (int k = 0; k < t.size(); ++k)
        if (t[k].toUpper() == QChar(hotSpot.hotKeyChar).toUpper()
            && ++seen == std::max(1, hotSpot.hotKeyNumber)) {
            t.insert(k, QLatin1Char('&'));
            break;
        }
    return t;
}

} // namespace

// Works in two steps: rectangles are added around changed cells, then a rectangle with any changed
// cell is marked changed as a whole. Proportional glyphs do not line up with cells, so one new
// letter can move the entire text. DrawFormatRects tests just the top left cell and depends on
// this marking.
void ScreenPainter::AddAutomaticFormatRects(DrawPass& pass)
{
    const ScreenModel& s = m_doc->screen;
    for (int row = 0; row < s.screenRows; ++row)
        for (int col = 0; col < s.screenCols; ++col) {
            const int i = ScreenModel::index(col, row);
            // Rectangles already there win, and once an area is added its other cells are found by
            // At and skipped.
            if (!pass.changed[i] || m_screenPictures.coverAt(i) || m_formatRects.At(col, row))
                continue;
            if (const HotSpot* hotSpot = m_doc->hotSpots.RectAt(col, row))
                m_formatRects.Add(hotSpot->rect(), AutoFormatValue);
            else if (hasFrameBorder(m_tables.screen(s.screenAttrs[i]).border))
                m_formatRects.Add(m_doc->terminal().GetAttributeArea(col, row), AutoFormatValue);
        }
    if (s.statusLineMode) {
        const CellRect centre{LabelCentreColumn, 0, 57, 1};
        const CellRect right{LabelRightColumn, 0, 80, 1};
        if (!m_formatRects.At(centre.left, 0))
            m_formatRects.Add(centre, AutoFormatValue);
        if (!m_formatRects.At(right.left, 0))
            m_formatRects.Add(right, LabelRightFormatValue);
    }
    for (const CFormatRect& f : m_formatRects.items()) {
        bool hit = false;
        // A rectangle may reach past the grid, so cells are tested before indexing. One changed
        // cell in a 10 by 2 rectangle marks all 20.
        for (int row = f.rect.top; row < f.rect.bottom && !hit; ++row)
            for (int col = f.rect.left; col < f.rect.right && !hit; ++col)
                hit = ScreenModel::inGrid(col, row) && pass.changed[ScreenModel::index(col, row)];
        if (!hit)
            continue;
        for (int row = std::max(0, f.rect.top); row < std::min(f.rect.bottom, s.screenRows); ++row)
            for (int col = std::max(0, f.rect.left); col < std::min(f.rect.right, int(ScreenModel::MaxCols)); ++col) {
                const int i = ScreenModel::index(col, row);
                pass.changed[i] = 1;
                pass.formatted[i] = 1;
            }
    }
}

void ScreenPainter::DrawFormatRects(QPainter& p, DrawPass& pass)
{
    const ScreenModel& s = m_doc->screen;
    for (const CFormatRect& f : m_formatRects.items()) {
        const CellRect r = f.rect;
        if (!ScreenModel::inGrid(r.left, r.top) || !pass.changed[ScreenModel::index(r.left, r.top)])
            continue;
        // The top left cell's attribute gives the colour and the blinking for the whole rectangle.
        const AttributeStyle& st = (*pass.styles)[s.attrAt(r.left, r.top)];
        if (st.blink && m_blinkPhase && !pass.printing)
            continue;
        const bool labelRow = s.statusLineMode && r.top == 0;
        const HotSpot* hotSpot = m_doc->hotSpots.RectAt(r.left, r.top);
        p.setFont(m_fonts.ProportionalFont(textPixels(r, labelRow, hotSpot)));
        p.setPen(ToQColor(st.foreground));
        QStringList rows = FormatRectRows(r, labelRow);
        int flags = Qt::TextDontClip | horizontalAlignment(f.value);
        if (hotSpot && hotSpot->hotKeyChar && rows.size() == 1) {
            rows[0] = withHotKeyMnemonic(rows[0], *hotSpot);
            flags |= Qt::TextShowMnemonic;
        }
        pass.dirty += DrawFormatRectText(p, pass, f, rows, flags);
    }
}

QStringList ScreenPainter::FormatRectRows(const CellRect& r, bool labelRow) const
{
    const ScreenModel& s = m_doc->screen;
    QStringList rows;
    if (labelRow && (r.left == LabelCentreColumn || r.left == LabelRightColumn)) {
        // The label line's own texts stand in place of its cells.
        const QByteArray& text = r.left == LabelCentreColumn ? m_doc->terminal().labelCenterText : m_doc->terminal().labelRightText;
        rows << FromCp1252(text).trimmed();
        return rows;
    }
    for (int row = r.top; row < std::min(r.bottom, s.screenRows); ++row) {
        QString line;
        for (int col = r.left; col < std::min(r.right, s.screenCols); ++col) {
            unsigned char c = s.charAt(col, row);
            // A horizontal line with no box character on either side is a dash in text and becomes
            // '-'. Other codes from 0x80 up, and 0, become blanks, so the line holds plain ASCII.
            if (c == ScreenModel::HorizontalLine
                && !(col > 0 && IsBoxChar(s.charAt(col - 1, row)))
                && !(col + 1 < s.screenCols && IsBoxChar(s.charAt(col + 1, row))))
                c = '-';
            else if (c >= 0x80 || c == 0)
                c = ' ';
            line += QLatin1Char(char(c));
        }
        // Trimmed so that the alignment flag, not the blanks around the text, places it. Blank
        // rows stay in the list as empty strings, which keeps rows[k] on screen row r.top + k.
        rows << line.trimmed();
    }
    return rows;
}

QRect ScreenPainter::DrawFormatRectText(QPainter& p, const DrawPass& pass, const CFormatRect& f,
                                       const QStringList& rows, int flags) const
{
    const CellRect r = f.rect;
    const QRect box = RunRect(pass, r.top, r.left, r.right, 1)
                          .united(RunRect(pass, r.bottom - 1, r.left, r.right, 1));
    // Each text row keeps to its own cell row here, and the middle and bottom bits have no effect.
    if (f.value & FormatRowLines) {
        for (int k = 0; k < rows.size(); ++k) {
            const QRect rowBox = RunRect(pass, r.top + k, r.left, r.right, 1);
            p.drawText(rowBox, flags | Qt::AlignVCenter | Qt::TextSingleLine, rows[k]);
        }
        return box;
    }
    const QString joined = rows.join(QLatin1Char('\n'));
    QRect textBox = box;
    const QRect need = p.boundingRect(box, flags | Qt::AlignTop, joined);
    // With a box 48 pixels high and text needing 30, middle moves the top down by 9 and bottom by
    // 18. The + 1 is there because QRect::bottom() is the last pixel row inside the box.
    if (f.value & FormatMiddle)
        textBox.setTop(box.top() + (box.height() - need.height()) / 2);
    else if (f.value & FormatBottom)
        textBox.setTop(box.bottom() + 1 - need.height());
    p.drawText(textBox, flags | Qt::AlignTop, joined);
    return box;
}

void ScreenPainter::AddFormatRect(int left, int top, int right, int bottom, int value)
{
    const int shift = m_doc->screen.statusLineMode ? 1 : 0;
    m_formatRects.Add(CellRect{left, top + shift, right, bottom + shift}.normalized(), value);
}

void ScreenPainter::ClearFormatRects(const CellRect& rect)
{
    m_formatRects.Clear(rect);
}
