/*
 * Draws a combo box whose entries are a colour swatch followed by a name, with one painting
 * routine serving both the open list and the closed box. InsertColor stores each colour in the
 * entry's ColorRole data, and the delegate and ColorAt read it back from there, so an entry added
 * by plain insertItem would show black. FillNamed rebuilds the whole list and relies on the custom
 * entry coming last.
 */
#include "ColorComboBox.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "Cp1252.h"
#include "DefaultColors.h"

namespace {

class ColorEntryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool disabled = !(index.flags() & Qt::ItemIsEnabled);
        PaintColorEntry(*painter, option.rect, index.data().toString(),
                        ColorRef(index.data(CColorCBox::ColorRole).toUInt()),
                        option.state & QStyle::State_Selected, option.state & QStyle::State_HasFocus,
                        disabled, true);
    }
};

} // namespace

void PaintColorEntry(QPainter& painter, const QRect& r, const QString& text, ColorRef swatch, bool selected,
                     bool focused, bool disabled, bool hasEntry)
{
    const QPalette palette;
    const QColor window = palette.color(QPalette::Base);
    const QColor highlight = palette.color(QPalette::Highlight);
    const QColor windowText = palette.color(QPalette::Text);
    // Flipping the 24 colour bits gives the opposite of the normal text colour, so black 0x000000
    // turns white 0xFFFFFF on the highlight.
    QColor textColor = selected ? QColor(windowText.rgb() ^ 0xFFFFFF) : windowText;
    painter.save();
    painter.fillRect(r, selected ? highlight : window);
    if (focused) {
        painter.setPen(QPen(windowText, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel beyond the rectangle's width and height, so it is shrunk
        // to stay inside the entry.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (hasEntry) {
        // With a width of 120 and left at 0, the swatch spans x 2 to 20 and the text starts at 22.
        const int sixth = r.width() / 6;
        QColor swatchColor = ToQColor(swatch);
        // A disabled entry loses its own colour: swatch and text both turn the palette's disabled
        // grey or equivalent.
        if (disabled)
            textColor = swatchColor = palette.color(QPalette::Disabled, QPalette::WindowText);
        const QRect box(QPoint(r.left() + 2, r.top() + 2), QPoint(r.left() + sixth, r.bottom() - 2));
        painter.setPen(textColor);
        // drawText takes the baseline, hence the ascent added to the top edge.
        painter.drawText(QPoint(r.left() + sixth + 2, r.top() + 2 + painter.fontMetrics().ascent()), text);
        painter.fillRect(box, swatchColor);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

CColorCBox::CColorCBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new ColorEntryDelegate(this));
}

void CColorCBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int current = currentIndex();
    // The closed box counts as selected while it has the focus; with no current entry only the
    // background is painted.
    PaintColorEntry(painter, field, currentText(), ColorAt(current), hasFocus(), hasFocus(), !isEnabled(),
                    current >= 0);
}

int CColorCBox::AddColor(const QString& name, ColorRef color)
{
    return InsertColor(count(), name, color);
}

int CColorCBox::InsertColor(int index, const QString& name, ColorRef color)
{
    const int before = count();
    insertItem(index, name, QVariant::fromValue(uint(color)));
    if (count() == before)
        return -1;
    // Mirrors how insertItem bounds the index: with 3 entries, index 10 appends at 3 and index -5
    // goes to 0.
    const int at = std::clamp(index, 0, count() - 1);
    setItemData(at, QVariant::fromValue(uint(color)), ColorRole);
    return at;
}

bool CColorCBox::DeleteColor(int index)
{
    removeItem(index);
    return true;
}

ColorRef CColorCBox::ColorAt(int index) const
{
    // An index without an entry, such as -1, yields 0, which is black.
    return ColorRef(itemData(index, ColorRole).toUInt());
}

void CColorCBox::FillNamed(ColorRef custom, int namedIndex)
{
    clear();
    for (const CDefaultColors& named : theDefaultColors)
        AddColor(FromCp1252(named.GetName()), named.GetColor());
    AddColor(QStringLiteral("Custom"), custom);
    // Must follow the last AddColor, since CustomIndex is derived from the count.
    setCurrentIndex(namedIndex >= 0 && namedIndex < CustomIndex() ? namedIndex : CustomIndex());
}
