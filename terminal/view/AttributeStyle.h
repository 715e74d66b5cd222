#pragma once

#include "Gdi.h"

#include <QByteArray>
#include <array>

// The look of one attribute code.
struct AttributeStyle
{
    // Edge styles of the border field.
    enum Border { NoBorder = 0, Rules = 3, Raised = 5, Etched = 6, Bump = 9, Sunken = 10 };

    bool underline = false;
    bool blink = false;
    ColorRef foreground = 0x000000;
    ColorRef background = 0xFFFFFF;
    QByteArray name;       // non-empty only for the eight named attributes
    int border = NoBorder;
    int pressedOffset = 0; // 1: the text of a pressed cell moves one pixel right and down

    bool looksLike(const AttributeStyle& o) const
    {
        return foreground == o.foreground && background == o.background && border == o.border;
    }
};

using AttributeStyleTable = std::array<AttributeStyle, 256>;
