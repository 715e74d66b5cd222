/*
 * Cuts one fixed-column command argument into a ControlArgument, moving the offset at from the
 * fixed fields through the texts to the option letters. ControlCommands feeds it.
 */
#include "ControlArgument.h"

#include "HostArguments.h"

using HostArguments::Field;

ControlArgument ControlArgument::Parse(const QByteArray& a, int textCount, bool browser,
                                       bool widthOption)
{
    ControlArgument c;
    // The host sends rows before columns, while CellRect takes left, top, right, bottom, hence the
    // swapped offsets.
    c.rect = {Field(a, 2, 3), Field(a, 0, 2), Field(a, 7, 3), Field(a, 5, 2)};
    c.valueRow = Field(a, 10, 2);
    c.valueColumn = Field(a, 12, 3);
    qsizetype at = 15;
    if (browser) {
        c.attribute = '0';
    } else {
        c.style = Field(a, 15, 10);
        at = 25;
    }
    for (int i = 0; i < textCount; ++i) {
        const qsizetype length = std::max(0, Field(a, at, 3));
        // Clamping at keeps the subtraction below from going negative on short data. For
        // "003abcA5" the text is abc and at then stands on A, giving attribute 5.
        at = std::min(at + 3, a.size());
        const qsizetype present = std::min(length, a.size() - at);
        c.texts.append(a.mid(at, present));
        at += present;
    }
    while (at < a.size()) {
        const char letter = a[at];
        if (letter == 'A' && at + 1 < a.size()) {
            c.attribute = static_cast<unsigned char>(a[at + 1]);
            at += 2;
        } else if (letter == 'C' && !browser) {
            c.chained = true;
            ++at;
        } else if (letter == 'L' && widthOption) {
            qsizetype end = at + 1;
            while (end < a.size() && a[end] >= '0' && a[end] <= '9')
                ++end;
            c.width = HostArguments::Number(a.mid(at + 1, end - at - 1));
            at = end;
        } else {
            // An unknown letter has no known length, so the scan ends there.
            break;
        }
    }
    return c;
}
