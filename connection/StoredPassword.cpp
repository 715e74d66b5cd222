/*
 * Converts credentials to and from the printable text kept in profiles. Encoding applies the key
 * first and makes the bytes printable second; decoding undoes these steps in reverse order, unless
 * the first character marks the older form, which uses no key. The overloads without a key use
 * DriveKey.
 */
#include "StoredPassword.h"

#include "VolumeKey.h"

#include <QDir>
#include <QRandomGenerator>

quint32 DriveKey()
{
    static const quint32 key = VolumeKeyOf(QDir::currentPath());
    return key;
}

void ScramblePassword(QByteArray& text, quint32 key)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = char(quint8(text[i]) ^ quint8(key >> (8 * (i % 4))));
}

void ScramblePassword(QByteArray& text)
{
    ScramblePassword(text, DriveKey());
}

void EncodeScrambledText(QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (char c : std::as_const(text)) {
        const int b = quint8(c);
        const int r = int(QRandomGenerator::global()->bounded(9u));
        // For b = 200 and r = 0 this gives 'c' (200 / 94 = 2), then '-' (12 + 33). The random r
        // only varies the letter, and decoding drops it modulo 3.
        out += char('a' + 3 * r + b / 94);
        out += char(b % 94 + 33);
    }
    text = out;
}

void DecodeScrambledText(QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size() / 2);
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        // The second modulo keeps the result within 0 to 2 for characters below 'a', where C++
        // gives a negative remainder.
        const int high = ((quint8(text[i]) - 'a') % 3 + 3) % 3;
        out += char(high * 94 + (quint8(text[i + 1]) - 33));
    }
    text = out;
}

QByteArray EncodeStoredPassword(QByteArray text, quint32 key)
{
    ScramblePassword(text, key);
    EncodeScrambledText(text);
    return text;
}

QByteArray EncodeStoredPassword(const QByteArray& text)
{
    return EncodeStoredPassword(text, DriveKey());
}

namespace {

// EncodeScrambledText starts its output at 'a' (97) or above, so the ranges can't overlap. The
// text must not be empty.
bool IsOlderForm(const QByteArray& text)
{
    const int first = quint8(text[0]);
    return first >= 33 && first <= 96;
}

QByteArray DecodeOlderForm(const QByteArray& text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); i += 2) {
        const int a = quint8(text[i]);
        const int b = i + 1 < text.size() ? quint8(text[i + 1]) : 0;
        out += char((a + 64 * b - 90) & 0xFF);
    }
    return out;
}

} // namespace

QByteArray DecodeStoredPassword(QByteArray text, quint32 key)
{
    if (text.isEmpty())
        return text;
    if (IsOlderForm(text))
        return DecodeOlderForm(text);
    DecodeScrambledText(text);
    ScramblePassword(text, key);
    return text;
}

QByteArray DecodeStoredPassword(const QByteArray& text)
{
    return DecodeStoredPassword(text, DriveKey());
}
