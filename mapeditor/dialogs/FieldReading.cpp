/*
 * Turns the text of dialog fields into numbers and point pairs, and builds the prompts for input
 * that fails. Number fields are read strictly and then checked against their rule, while pairs are
 * read leniently, with anything unreadable ending the number. Both readers accumulate in 64 bits
 * under a cap, so long digit strings cannot overflow.
 */
#include "FieldReading.h"

namespace {

// sscanf-like: leading blanks, an optional sign, then digits; the rest
// may hold blanks only.
std::optional<std::int64_t> ReadDecimal(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    // Blank text and a lone sign both end here.
    if (i == t.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < t.size(); ++i) {
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value.
        if (!t[i].isDigit() || t[i].unicode() > 127)
            return std::nullopt;
        // Held at 2^40, so the next multiplication by 10 still fits in 64 bits.
        value = std::min<std::int64_t>(value * 10 + (t[i].unicode() - '0'), std::int64_t(1) << 40);
    }
    return negative ? -value : value;
}

// A number as the prompt shows it: the lowest decimal integer of its part.
std::int64_t LeadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    std::int64_t value = 0;
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i)
        value = std::min<std::int64_t>(value * 10 + (t[i].unicode() - '0'), std::int64_t(1) << 40);
    return negative ? -value : value;
}

} // namespace

QString RangePrompt(std::int64_t low, std::int64_t high)
{
    return QStringLiteral("Please enter an integer between %1 and %2.").arg(low).arg(high);
}

std::optional<QString> ReadNumberField(const QString& text, const NumberRule& rule, int* value)
{
    const std::optional<std::int64_t> read = ReadDecimal(text);
    if (!read)
        return rule.isSigned ? QStringLiteral("Please enter an integer.")
                             : QStringLiteral("Please enter a positive integer.");
    std::int64_t number = *read;
    // Wraps to 32 bits before the range check: unsigned "-1" becomes 4294967295 and fails a range
    // of 1 to 132, while signed "4294967295" becomes -1.
    if (rule.isSigned)
        number = std::int32_t(std::uint32_t(number));
    else
        number = std::uint32_t(number);
    // A failed check returns before the store, so *value keeps its old content.
    if ((rule.min && number < *rule.min) || (rule.max && number > *rule.max))
        return RangePrompt(rule.min.value_or(0), rule.max.value_or(0));
    *value = int(std::uint32_t(number));
    return std::nullopt;
}

QString FormatIntPair(int a, int b)
{
    return QStringLiteral("%1,%2").arg(a).arg(b);
}

std::optional<std::pair<int, int>> ParseIntPair(const QString& text)
{
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    // "5,6,7" gives 5 and 6, since the second number stops at the next comma; "x,3" gives 0 and 3.
    return std::make_pair(int(LeadingNumber(text.left(comma))), int(LeadingNumber(text.mid(comma + 1))));
}
