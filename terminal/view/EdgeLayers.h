#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QVarLengthArray>
#include <algorithm>
#include <array>

// The edge lines of a run, collected layer by layer (outer top, left,
// bottom, right, then the same inside) and painted in that order. Lines of
// neighbouring cells in one layer that meet in the same colour become one
// fill. The cells do not overlap, so every pixel ends in the colour of the
// last layer of its own cell, as when the cells are painted one by one.
class EdgeLayers
{
public:
    static constexpr int OuterTop = 0, InnerTop = 4;

    void add(int layer, const QRect& r, const QColor& color)
    {
        auto& lines = m_layers[layer];
        if (!lines.isEmpty()) {
            Line& last = lines.last();
            if (last.color == color && last.rect.top() == r.top()
                && last.rect.height() == r.height() && last.rect.right() + 1 == r.left()) {
                last.rect.setRight(std::max(last.rect.right(), r.right()));
                return;
            }
        }
        lines.append({r, color});
    }

    void paint(QPainter& p) const
    {
        for (const auto& lines : m_layers)
            for (const Line& line : lines)
                p.fillRect(line.rect, line.color);
    }

private:
    struct Line
    {
        QRect rect;
        QColor color;
    };
    std::array<QVarLengthArray<Line, 8>, 8> m_layers;
};
