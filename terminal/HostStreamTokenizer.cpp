// The framing of the Wyse-50/TeleVideo-950 style host stream: control bytes,
// escape sequences and private bytes, each taken whole or, while it is
// incomplete, not at all.
#include "HostStreamTokenizer.h"

#include "TerminalLog.h"

#include <algorithm>

namespace {

// char may be signed, in which case 0x80 and above would turn negative and fail the range tests in
// next().
unsigned char At(QByteArrayView input, qsizetype i)
{
    return static_cast<unsigned char>(input[i]);
}

HostToken Token(HostTokenKind kind, int length, unsigned char code = 0, int first = 0, int second = 0)
{
    return HostToken{kind, length, code, first, second, {}};
}

// toByteArray() copies the bytes, so the token stays valid after the input buffer changes.
HostToken TextToken(HostTokenKind kind, int length, QByteArrayView text, int first = 0)
{
    return HostToken{kind, length, 0, first, 0, text.toByteArray()};
}

// An escape sequence of fixed length whose last byte is its parameter.
HostToken Fixed(QByteArrayView input, HostTokenKind kind, int length)
{
    // A default token is Incomplete with length 0: nothing is consumed, and the same bytes have to
    // be offered again once more have arrived.
    if (input.size() < length)
        return {};
    return Token(kind, length, At(input, length - 1));
}

} // namespace

// Keeps no state between calls; each unit is framed afresh from its lead byte, and the length
// tells how far to advance. A length of 0 has two meanings, Incomplete and HostCommand, so callers
// must look at the kind before they decide to wait.
HostToken HostStreamTokenizer::next(QByteArrayView input) const
{
    if (input.isEmpty())
        return {};
    const unsigned char lead = At(input, 0);
    if (lead >= 0x80)
        return privateByte(input);
    if (lead >= 0x20)
        return Token(HostTokenKind::Printable, 1, lead);
    return control(input);
}

HostToken HostStreamTokenizer::control(QByteArrayView input) const
{
    const unsigned char lead = At(input, 0);
    switch (lead) {
    case 0x00: // a NUL carries nothing; it must not become an attribute cell
        return Token(HostTokenKind::Ignored, 1);
    case 0x07:
    case 0x08:
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x0E:
    case 0x0F:
    case 0x1E:
        return Token(HostTokenKind::Control, 1, lead);
    case 0x12:
    case 0x18: // pass-through printing
        // Length 0 leaves the lead byte in the input, because the handler does the framing from
        // there.
        return Token(HostTokenKind::HostCommand, 0, lead);
    case 0x1B:
        return escape(input);
    default:
        return Token(HostTokenKind::Character, 1, lead);
    }
}

HostToken HostStreamTokenizer::escape(QByteArrayView input) const
{
    using K = HostTokenKind;
    if (input.size() < 2)
        return {};
    const unsigned char c = At(input, 1);
    switch (c) {
    case ' ':
    case '/':
        return Token(K::Identify, 2);
    case '"':
    case '#':
        return Token(K::KeyboardLock, 2, c, c == '#');
    case '*':
    case '+':
        return Token(K::ClearRegionHome, 2);
    case '{':
        return Token(K::Home, 2);
    case '=': {
        if (input.size() < 4)
            return {};
        const int r = At(input, 2);
        const int col = At(input, 3);
        // Both coordinates arrive with 32 added: ESC = % * gives row 37 - 32 = 5 and column 42 -
        // 32 = 10. Only the column is range-checked here; a row byte below 32 yields a negative
        // row.
        return Token(K::CursorAddress, 4, 0, r - 32, col >= 32 && col < 0x80 ? col - 32 : -1);
    }
    case 'a':
        return decimalAddress(input);
    case 'A':
        if (input.size() < 4)
            return {};
        // All four bytes are taken even when the third is not '1', so the parameters do not show
        // up as text.
        if (At(input, 2) != '1')
            return Token(K::Ignored, 4);
        return Token(K::TouchBlink, 4, At(input, 3));
    case 'E':
        return Token(K::InsertRow, 2);
    case 'F':
        return hostMessage(input);
    case 'G':
        return Fixed(input, K::SetAttribute, 3);
    case 'H':
        return Fixed(input, K::GraphicsChar, 3);
    case 'J':
    case 'K':
        return Token(K::SwitchRegion, 2);
    case 'N':
    case 'O':
        return Token(K::ScrollMode, 2, c, c == 'O');
    case 'Q':
        return Token(K::InsertBlank, 2);
    case 'R':
        return Token(K::DeleteRow, 2);
    case 'T':
        return Token(K::ClearToEndOfRow, 2);
    case 'W':
        return Token(K::DeleteChar, 2);
    case 'Y':
        return Token(K::ClearToRegionEnd, 2);
    case '`':
        return Fixed(input, K::ScreenFeature, 3);
    case 'q':
    case 'r':
        return Token(K::InsertMode, 2, c, c == 'q');
    case 'x':
        return splitScreen(input);
    case 'y':
        return Token(K::MailBell, 2);
    case 'z':
        return functionKeyText(input);
    default:
        // Only the ESC is consumed; the byte after it is framed as a unit of its own on the next
        // call.
        return Token(K::StrayEscape, 1);
    }
}

// Scans digits into two numbers, with R switching from row to column and C ending the sequence.
// ESC a 12R40C covers 8 bytes and gives row 11, column 39. A number without digits stays 0 and so
// comes out as -1.
HostToken HostStreamTokenizer::decimalAddress(QByteArrayView input) const
{
    // ESC a <row digits> R <column digits> C, 1-based.
    constexpr int Saturation = 100000;
    int numbers[2] = {0, 0};
    int part = 0;
    int i = 2;
    for (; i < input.size(); ++i) {
        const unsigned char c = At(input, i);
        if (c >= '0' && c <= '9') {
            // The cap keeps a long run of digits from overflowing int: the largest intermediate
            // value is 100000 * 10 + 9.
            numbers[part] = std::min(numbers[part] * 10 + (c - '0'), Saturation);
        } else if (c == 'R' && part == 0) {
            part = 1;
        } else if (c == 'C' && part == 1) {
            return Token(HostTokenKind::DecimalAddress, i + 1, 0, numbers[0] - 1, numbers[1] - 1);
        } else {
            // Malformed: the sequence so far (with a misplaced R or C) is
            // dropped, any other byte is processed on its own.
            qCDebug(lcTerminal) << "malformed ESC a sequence dropped:" << input.first(i + 1);
            // i is at least 2 here, so a malformed sequence always moves the stream forward. ESC a
            // 12X drops 4 bytes and leaves the X.
            return Token(HostTokenKind::Ignored, c == 'R' || c == 'C' ? i + 1 : i);
        }
    }
    // Reaching this point means that no C has arrived and nothing was malformed. Below 10 bytes
    // the sequence may still be completed; from 10 on it is given up, so that endless digits
    // cannot stall the stream. A complete sequence has already returned from the loop, whatever
    // its length.
    if (input.size() < 10)
        return {}; // waits for the rest
    return Token(HostTokenKind::StrayEscape, 1);
}

HostToken HostStreamTokenizer::hostMessage(QByteArrayView input) const
{
    // 80 columns or fewer allow 46 bytes of text, 132 columns allow 98.
    const int maximum = std::max(m_screenColumns, 80) - 34;
    const qsizetype cr = input.indexOf('\r', 2);
    // Without a CR the message is complete once the maximum text plus the two bytes of ESC F are
    // there.
    if (cr < 0 && input.size() < maximum + 2)
        return {};
    // Text past the maximum stays in the input and is framed as ordinary bytes: at 80 columns with
    // the CR at index 60, 46 of the 58 bytes are taken.
    const QByteArrayView text = input.sliced(2, std::min<qsizetype>((cr < 0 ? input.size() : cr) - 2, maximum));
    int length = 2 + int(text.size());
    // A CR directly behind the text belongs to the message; left in the input it would come out as
    // a Control token.
    if (length < input.size() && At(input, length) == '\r')
        ++length;
    return TextToken(HostTokenKind::HostMessage, length, text);
}

HostToken HostStreamTokenizer::splitScreen(QByteArrayView input) const
{
    if (input.size() < 3)
        return {};
    const unsigned char mode = At(input, 2);
    if (mode == '0')
        return Token(HostTokenKind::SplitScreenOff, 3);
    if (mode != '1')
        return Token(HostTokenKind::SplitScreenCharacter, 3, mode);
    if (input.size() < 4)
        return {};
    const unsigned char r = At(input, 3);
    // '!' to '7' give rows 1 to 23.
    return Token(HostTokenKind::SplitScreen, 4, r, r >= '!' && r <= '7' ? r - 32 : -1);
}

HostToken HostStreamTokenizer::functionKeyText(QByteArrayView input) const
{
    using K = HostTokenKind;
    if (input.size() < 3)
        return {};
    const unsigned char x = At(input, 2);
    if (x == 0x7F)
        return Token(K::Ignored, 3);
    if ((x < '0' || x > 'o') && x != ' ')
        return Token(K::StrayEscape, 1);
    // The third byte selects both kind and key in blocks of 16: '0' to '?' are labels 0 to 15, '@'
    // to 'O' strings 0 to 15, 'P' to '_' labels 16 to 31, '`' to 'o' strings 16 to 31. So 'R' is
    // the label and 'b' the string of key 18.
    K kind = K::FunctionKeyString;
    int key = 0;
    if (x == ' ') {
        kind = K::HomeKeyString;
    } else if (x <= '?') {
        kind = K::FunctionKeyLabel;
        key = x - '0';
    } else if (x <= 'O') {
        key = x - '@';
    } else if (x <= '_') {
        kind = K::FunctionKeyLabel;
        key = 16 + x - 'P';
    } else {
        key = 16 + x - '`';
    }
    // Labels end with CR but strings with 0x7F, so a string can itself contain a CR.
    const qsizetype terminator = input.indexOf(kind == K::FunctionKeyLabel ? '\r' : char(0x7F), 3);
    // An unterminated text waits until 12 bytes are there; then everything after the three lead
    // bytes is taken as the text.
    if (terminator < 0 && input.size() < 12)
        return {};
    const QByteArrayView text = terminator < 0 ? input.sliced(3) : input.sliced(3, terminator - 3);
    return TextToken(kind, 3 + int(text.size()) + (terminator < 0 ? 0 : 1), text, key);
}

HostToken HostStreamTokenizer::privateByte(QByteArrayView input) const
{
    const unsigned char lead = At(input, 0);
    if (lead == 0x80)
        return Token(HostTokenKind::Ignored, 1);
    if (lead <= 0xD7 || lead == 0xE9 || lead == 0xEA || lead == 0xF6)
        return Token(HostTokenKind::Character, 1, lead);
    switch (lead) {
    case 0xDE:
    case 0xF5: // the lead byte and its argument
        if (input.size() < 2)
            return {};
        return Token(HostTokenKind::PrivateByte, 2, lead, At(input, 1));
    case 0xEE: { // a text up to the closing 0xEE
        // The search starts at 1 because the opening byte has the same value. EE 41 42 EE gives a
        // two-byte text and length 4; EE EE gives an empty one. There is no size limit, so the
        // unit stays incomplete until the closing byte arrives.
        const qsizetype close = input.indexOf(char(0xEE), 1);
        if (close < 0)
            return {};
        return HostToken{HostTokenKind::PrivateByte, int(close) + 1, lead, 0, 0,
                         input.sliced(1, close - 1).toByteArray()};
    }
    case 0xD9:
    case 0xDA:
    case 0xDC:
    case 0xDD:
    case 0xE0:
    case 0xE4:
    case 0xE5:
    case 0xE6:
    case 0xE7:
    case 0xE8:
    case 0xEC:
    case 0xF3:
    case 0xF4:
    case 0xF7:
    case 0xF8:
    case 0xF9:
    case 0xFC:
    case 0xFF:
        return Token(HostTokenKind::PrivateByte, 1, lead);
    default:
        // 0xD8, 0xFB local commands; 0xDB, 0xED, 0xEF to 0xF2 lab line;
        // 0xDF text editor; 0xE1 to 0xE3 automation and identity; 0xEB
        // command block; 0xFA stored screen; 0xFD, 0xFE file transfer.
        return Token(HostTokenKind::HostCommand, 0, lead);
    }
}
