#pragma once

#include "CellRect.h"

#include <QList>

// A rectangle of cells whose text is drawn in the proportional font.
struct CFormatRect
{
    CellRect rect;
    int value = 0; // 4 centred, 2 right, 0x40 one line per row, 0x20 / 0x10 centred / bottom
};

class CFormatRectList
{
public:
    void Add(const CellRect& rect, int value) { m_rects.append({rect, value}); }
    // An empty rectangle clears the list, else the rectangles inside it go.
    void Clear(const CellRect& within)
    {
        if (within.isEmpty()) {
            m_rects.clear();
            return;
        }
        m_rects.removeIf([&](const CFormatRect& f) {
            return f.rect.left >= within.left && f.rect.right <= within.right
                && f.rect.top >= within.top && f.rect.bottom <= within.bottom;
        });
    }
    // The first rectangle that holds the cell, or null.
    const CFormatRect* At(int col, int row) const
    {
        for (const CFormatRect& f : m_rects)
            if (f.rect.contains(col, row))
                return &f;
        return nullptr;
    }
    const QList<CFormatRect>& items() const { return m_rects; }
    bool isEmpty() const { return m_rects.isEmpty(); }

private:
    QList<CFormatRect> m_rects;
};
