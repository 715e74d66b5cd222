#pragma once

#include <cstddef>
#include <span>

// An MDS assessment record: fixed-position text read at 0-based offsets.
// A buffer holds 1814 characters and a terminating zero; the classifier
// reads characters 0 to 1213 only.
constexpr std::size_t kMdsRecordSize = 1815;

// Read-only access to the items of one record. The text must hold at least
// 1214 readable bytes.
class MdsRecord
{
public:
    explicit MdsRecord(const char* text) : m_text(text) {}

    char item(int offset) const { return m_text[offset]; }
    bool is(int offset, char c) const { return m_text[offset] == c; }
    // True when the item is one of the characters of set; a zero item never is.
    bool isOneOf(int offset, const char* set) const;
    // True when the item is a character from low to high inclusive.
    bool isIn(int offset, char low, char high) const;
    // The decimal value of a field of digits; 0 for dashes or blanks.
    int number(int offset, int length) const;

private:
    const char* m_text;
};

// How one item of the record is checked before it is used.
enum class MdsItemCheck {
    OneOf,          // one character of the accepted set, or a zero character
    Minutes,        // "----" or four digits
    Count14,        // "--" or "00" to "14"
    Days15,         // "--", two blanks or "00" to "15"
    MinutesOrBlank  // "----", four blanks or four digits
};

struct MdsItemRule
{
    int offset;
    int length;
    MdsItemCheck check;
    const char* accepted;  // the set for MdsItemCheck::OneOf
};

// Every item the classifier reads from offset 261 on, in offset order.
std::span<const MdsItemRule> MdsItemRules();

// The character check of every item; false at the first item that fails.
bool ValidateMdsItems(const MdsRecord& record);
