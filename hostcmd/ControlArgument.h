#pragma once

#include <CellRect.h>

#include <QByteArray>
#include <QByteArrayList>

// The argument of a host-drawn control command: rectangle, value position,
// style, length-prefixed texts and option letters. Lengths that run past
// the data are cut to what is there.
struct ControlArgument
{
    CellRect rect;        // host rows
    int valueRow = 0;
    int valueColumn = 0;
    int style = 0;
    QByteArrayList texts;
    unsigned char attribute = '8';
    bool chained = false;
    int width = 0;

    // textCount texts from offset 25 (style at 15), or for the browser pane
    // one text from offset 15 and no style. Options: 'A' and a character;
    // 'C' when chainable; 'L' and digits when widthOption.
    static ControlArgument Parse(const QByteArray& argument, int textCount, bool browser,
                                 bool widthOption);
    QByteArray text(int i) const { return i < texts.size() ? texts[i] : QByteArray(); }
};
