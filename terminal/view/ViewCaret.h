#pragma once

#include <QRect>

class CHalvaneView;
class ViewSettings;

// The caret of a terminal view: a line under the cell or a block over it at
// the host cursor (the whole zone of large text), shown while the view has
// the focus and the host lets it show.
class ViewCaret
{
public:
    // Style bits.
    static constexpr int CaretLine = 0x01;
    static constexpr int CaretBlock = 0x02;
    static constexpr int CaretVisible = 0x10;

    ViewCaret(CHalvaneView& view, ViewSettings& settings);

    void SetCaretStyle(int setBits, int clearBits);
    int GetCaretStyle() const { return m_style; }
    // The caret's shape: CaretLine or CaretBlock, written as "Caret Style".
    void SetCaretStyleBits(int bits);
    void OnBlockCursor() { SetCaretStyleBits(CaretBlock); }
    void OnLineCursor() { SetCaretStyleBits(CaretLine); }

    // The caret's pixels at the host cursor; empty while no caret shows.
    QRect CaretRect() const;
    // Where the caret was last shown.
    const QRect& shownRect() const { return m_shown; }
    // Moves the shown caret to CaretRect, repainting both places.
    void Update();

private:
    int CursorTextSize() const;

    CHalvaneView& m_view;
    ViewSettings& m_settings;
    int m_style;
    QRect m_shown;
};
