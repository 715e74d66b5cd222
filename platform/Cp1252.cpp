/*
 * Converts both ways through one table, which decode indexes by byte and ToCp1252 searches by
 * character. Bytes turned into text and back come out unchanged, including the five undefined
 * ones.
 */
#include "Cp1252.h"

namespace {

// 0x80 to 0x9F; 0 marks the five bytes that Windows-1252 leaves undefined,
// which are kept as the C1 control of the same value.
const char16_t upperControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char16_t decode(unsigned char byte)
{
    // Byte 0x80 gives U+20AC, while 0x81 finds a 0 in the table and 0xE9 lies outside it, so both
    // keep their value.
    if (byte >= 0x80 && byte < 0xA0 && upperControls[byte - 0x80])
        return upperControls[byte - 0x80];
    return byte;
}

} // namespace

QString FromCp1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar(decode(static_cast<unsigned char>(bytes[i])));
    return text;
}

QByteArray ToCp1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Works on UTF-16 units, so a character stored as a surrogate pair becomes two question marks.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        char out = '?';
        // U+00E9 is its own byte, but U+0080 is not, because byte 0x80 decodes to U+20AC; it ends
        // as '?'. U+0000 passes here, so it never reaches the search and matches the table's 0
        // marks.
        if (u < 0x100 && decode(static_cast<unsigned char>(u)) == u)
            out = char(u);
        else
            for (int i = 0; i < 32; ++i)
                if (upperControls[i] == u) {
                    // The index gives the byte back: U+2122 stands at 25, which makes 0x99.
                    out = char(0x80 + i);
                    break;
                }
        bytes.append(out);
    }
    return bytes;
}
