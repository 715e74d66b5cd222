/*
 * Splits a map reference into name and checksum, sums a device's bytes and unpacks a colour, in
 * three functions that share no state.
 */
#include "MapReference.h"

#include <QIODevice>
#include <cstdlib>

MapReference ParseMapReference(const QByteArray& reference)
{
    MapReference ref;
    ref.name = reference;
    // Without the mark the name keeps its trailing blanks and onSite its default.
    const qsizetype mark = reference.indexOf('\x01');
    if (mark >= 0) {
        ref.onSite = reference.mid(mark + 1);
        QByteArray name = reference.left(mark);
        while (!name.isEmpty() && QChar::isSpace(uchar(name.back())))
            name.chop(1);
        ref.name = name;
    }
    return ref;
}

QByteArray ComputeChecksum(QIODevice& device)
{
    unsigned sum = 0;
    qint64 length = 0;
    char piece[1024];
    for (qint64 got; (got = device.read(piece, sizeof piece)) > 0;) {
        for (qint64 i = 0; i < got; ++i) {
            sum += uchar(piece[i]);
            // The carry is added back in at once, so 0xFFFF plus 2 gives 0x10001 and then 2.
            while (sum > 0xFFFF)
                sum = (sum & 0xFFFF) + (sum >> 16);
        }
        length += got;
    }
    device.seek(0);
    const qint64 blocks = length / 512 + (length % 512 != 0 ? 1 : 0);
    return QByteArray::number(sum) + ' ' + QByteArray::number(blocks);
}

unsigned ParseColor(const QByteArray& text)
{
    int parts[3];
    for (int i = 0; i < 3; ++i)
        parts[i] = std::atoi(text.mid(i * 3, 3).constData());
    // Tested before packing, because uchar turns 256 into 0.
    for (int p : parts)
        if (p == 256)
            return 0x1000000;
    return unsigned(uchar(parts[0])) | unsigned(uchar(parts[1])) << 8 | unsigned(uchar(parts[2])) << 16;
}
