#pragma once

#include <QComboBox>

#include "Gdi.h"

// A combo box of named colours: each entry is a name with its colour,
// drawn with a swatch in front of the name.
class CColorCBox : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int ColorRole = Qt::UserRole + 1;

    explicit CColorCBox(QWidget* parent = nullptr);

    // The new index, or -1 when the entry could not be added.
    int AddColor(const QString& name, ColorRef color);
    int InsertColor(int index, const QString& name, ColorRef color);
    bool DeleteColor(int index);
    ColorRef ColorAt(int index) const;

    // The default colour list's names and colours, then "Custom" with the
    // given colour; selects the named index, or "Custom" when it is -1.
    void FillNamed(ColorRef custom, int namedIndex);
    int CustomIndex() const { return count() - 1; }
    bool CustomSelected() const { return currentIndex() == CustomIndex(); }

protected:
    // The closed box shows its entry as the list does: swatch, then name.
    void paintEvent(QPaintEvent* event) override;
};

// Paints one entry as the colour combo draws it (swatch, then the name).
void PaintColorEntry(QPainter& painter, const QRect& r, const QString& text, ColorRef swatch, bool selected,
                     bool focused, bool disabled, bool hasEntry);
