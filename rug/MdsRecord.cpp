/*
 * Reads items of a fixed-position record and checks them against a table of rules.
 * ValidateMdsItems() takes the rules in order, copies each field into a small buffer and lets
 * passes() test it by the rule's kind; the first failure ends the check. The accessors do not test
 * offsets, so the record must be long enough for whatever is asked. number() reports no bad
 * characters, so a caller that needs to know of them has to validate first.
 */
#include "MdsRecord.h"

#include <cstring>

bool MdsRecord::isOneOf(int offset, const char* set) const
{
    const char c = m_text[offset];
    // strchr() also finds the zero that ends the set, so a zero item has to be ruled out before
    // the search.
    return c != '\0' && std::strchr(set, c) != nullptr;
}

bool MdsRecord::isIn(int offset, char low, char high) const
{
    const char c = m_text[offset];
    return c >= low && c <= high;
}

int MdsRecord::number(int offset, int length) const
{
    int value = 0;
    for (int i = 0; i < length; ++i) {
        const char c = m_text[offset + i];
        // Other characters are skipped and do not end the number: "0090" gives 90, " 7" gives 7,
        // and "1-5" would give 15. The value is an int, so fields of up to nine digits fit.
        if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
    }
    return value;
}

namespace {

using enum MdsItemCheck;

// This set and kDays have no blank, so a blank item fails under them; rules that accept a blank
// spell out their own set.
constexpr const char* kYesNo = "01-";
constexpr const char* kDays = "01234567-";

// Offsets rise and fields do not overlap: the four characters at 822 end at 825, and the next rule
// starts at 826. The last rule ends at 1213, which is why a record needs 1214 readable bytes. A
// OneOf rule needs a set and a length of 1, since only its first character is tested; the other
// kinds fix their own length and leave the set null.
constexpr MdsItemRule kRules[] = {
    {261, 1, OneOf, "12345678 "},
    {417, 1, OneOf, "01-"},
    {418, 1, OneOf, "01- "},
    {425, 1, OneOf, "0123- "},
    {445, 1, OneOf, "0123- "},
    {454, 1, OneOf, "012- "}, {455, 1, OneOf, "012- "}, {456, 1, OneOf, "012- "},
    {457, 1, OneOf, "012- "}, {458, 1, OneOf, "012- "}, {459, 1, OneOf, "012- "},
    {460, 1, OneOf, "012- "}, {461, 1, OneOf, "012- "}, {462, 1, OneOf, "012- "},
    {463, 1, OneOf, "012- "}, {464, 1, OneOf, "012- "}, {465, 1, OneOf, "012- "},
    {466, 1, OneOf, "012- "}, {467, 1, OneOf, "012- "}, {468, 1, OneOf, "012- "},
    {469, 1, OneOf, "012- "},
    {472, 1, OneOf, "0123- "}, {474, 1, OneOf, "0123- "}, {476, 1, OneOf, "0123- "},
    {478, 1, OneOf, "0123- "}, {480, 1, OneOf, "0123- "},
    {502, 1, OneOf, "012348-"}, {503, 1, OneOf, "01238-"},
    {504, 1, OneOf, "012348-"}, {505, 1, OneOf, "01238-"},
    {516, 1, OneOf, "012348-"},
    {518, 1, OneOf, "012348-"}, {519, 1, OneOf, "01238-"},
    {563, 1, OneOf, kYesNo}, {564, 1, OneOf, kYesNo},
    {574, 1, OneOf, kYesNo}, {591, 1, OneOf, kYesNo}, {592, 1, OneOf, kYesNo},
    {595, 1, OneOf, kYesNo}, {596, 1, OneOf, kYesNo}, {599, 1, OneOf, kYesNo},
    {622, 1, OneOf, kYesNo}, {624, 1, OneOf, kYesNo}, {668, 1, OneOf, kYesNo},
    {670, 1, OneOf, kYesNo}, {673, 1, OneOf, kYesNo}, {674, 1, OneOf, kYesNo},
    {675, 1, OneOf, kYesNo}, {680, 1, OneOf, kYesNo}, {712, 1, OneOf, kYesNo},
    {718, 1, OneOf, kYesNo}, {719, 1, OneOf, kYesNo},
    {727, 1, OneOf, "01234- "},
    {728, 1, OneOf, "012345- "},
    {736, 1, OneOf, "0123456789-"}, {737, 1, OneOf, "0123456789-"},
    {738, 1, OneOf, "0123456789-"}, {739, 1, OneOf, "0123456789-"},
    {740, 1, OneOf, "01234-"},
    {744, 1, OneOf, kYesNo}, {745, 1, OneOf, kYesNo}, {749, 1, OneOf, kYesNo},
    {751, 1, OneOf, kYesNo}, {752, 1, OneOf, kYesNo}, {753, 1, OneOf, kYesNo},
    {754, 1, OneOf, kYesNo}, {755, 1, OneOf, kYesNo}, {756, 1, OneOf, kYesNo},
    {757, 1, OneOf, kYesNo}, {758, 1, OneOf, kYesNo},
    {762, 1, OneOf, kYesNo}, {763, 1, OneOf, kYesNo}, {766, 1, OneOf, kYesNo},
    {768, 1, OneOf, kYesNo}, {769, 1, OneOf, kYesNo}, {770, 1, OneOf, kYesNo},
    {796, 1, OneOf, kDays},
    {802, 1, OneOf, kYesNo}, {803, 1, OneOf, kYesNo}, {804, 1, OneOf, kYesNo},
    {808, 1, OneOf, kYesNo}, {809, 1, OneOf, kYesNo}, {810, 1, OneOf, kYesNo},
    {811, 1, OneOf, kYesNo}, {812, 1, OneOf, kYesNo}, {813, 1, OneOf, kYesNo},
    {821, 1, OneOf, kDays}, {822, 4, Minutes, nullptr},
    {826, 1, OneOf, kDays}, {827, 4, Minutes, nullptr},
    {831, 1, OneOf, kDays}, {832, 4, Minutes, nullptr},
    {836, 1, OneOf, kDays},
    {852, 1, OneOf, kDays}, {853, 1, OneOf, kDays}, {854, 1, OneOf, kDays},
    {855, 1, OneOf, kDays}, {856, 1, OneOf, kDays}, {857, 1, OneOf, kDays},
    {858, 1, OneOf, kDays}, {859, 1, OneOf, kDays}, {860, 1, OneOf, kDays},
    {861, 1, OneOf, kDays},
    {872, 2, Count14, nullptr}, {874, 2, Count14, nullptr},
    {1207, 1, OneOf, "01- "},
    {1208, 2, Days15, nullptr},
    {1210, 4, MinutesOrBlank, nullptr},
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool allOf(const char* text, int length, char c)
{
    for (int i = 0; i < length; ++i)
        if (text[i] != c)
            return false;
    return true;
}

bool allDigits(const char* text, int length)
{
    for (int i = 0; i < length; ++i)
        if (!isDigit(text[i]))
            return false;
    return true;
}

// "0" followed by a digit, or "1" followed by '0' to lastTens.
bool twoDigitsUpTo(const char* text, char lastTens)
{
    return (text[0] == '0' && isDigit(text[1])) || (text[0] == '1' && text[1] >= '0' && text[1] <= lastTens);
}

// Copies length characters of the item at offset into field and ends it.
void CopyMdsField(const MdsRecord& record, int offset, int length, char* field)
{
    for (int i = 0; i < length; ++i)
        field[i] = record.item(offset + i);
    field[length] = '\0';
}

// Tests one copied field by the kind of its rule. The whole field must take a single form, so
// dashes, blanks and digits cannot be mixed.
bool passes(const MdsItemRule& rule, const char* text)
{
    switch (rule.check) {
    case OneOf:
        // A zero character passes here, unlike in MdsRecord::isOneOf(), where it never matches.
        return text[0] == '\0' || std::strchr(rule.accepted, text[0]) != nullptr;
    case Minutes:
        // "0480" and "----" pass, "48--" fails. Only the characters are checked, not how large the
        // number is.
        return allOf(text, 4, '-') || allDigits(text, 4);
    case Count14:
        // The '4' limits the second digit after a leading 1: "09" and "14" pass, "15" and "20"
        // fail.
        return allOf(text, 2, '-') || twoDigitsUpTo(text, '4');
    case Days15:
        // "15" and two blanks pass; " 5" fails, as a single digit needs its leading zero.
        return allOf(text, 2, '-') || allOf(text, 2, ' ') || twoDigitsUpTo(text, '5');
    case MinutesOrBlank:
        return allOf(text, 4, '-') || allOf(text, 4, ' ') || allDigits(text, 4);
    }
    // Every kind returns above, so this is reached only with a value outside the enumeration.
    return false;
}

} // namespace

std::span<const MdsItemRule> MdsItemRules()
{
    // The span points into the constant table and stays valid for the whole run.
    return kRules;
}

bool ValidateMdsItems(const MdsRecord& record)
{
    for (const MdsItemRule& rule : kRules) {
        // Room for the longest field, four characters, and the ending zero. A rule with a longer
        // field needs a larger buffer.
        char field[5];
        // The copy does not stop at a zero character, so a short text is not noticed here; the
        // caller must provide the full length.
        CopyMdsField(record, rule.offset, rule.length, field);
        if (!passes(rule, field))
            return false;
    }
    return true;
}
