/*
 * Builds a record of 1814 characters, in which each item has a fixed offset counted from zero.
 * Setters overwrite in place and return the builder, so calls can be chained and a later one wins.
 */
#include "MdsRecordBuilder.h"

#include <cstdio>
#include <stdexcept>

MdsRecordBuilder::MdsRecordBuilder()
    : m_text(1814, '0')
{
    set(0, "B0");
    set(259, "01");
    set(261, ' ');
}

MdsRecordBuilder& MdsRecordBuilder::set(int offset, std::string_view value)
{
    // A negative offset is tested first, because the addition would turn it into a huge unsigned
    // number. Two characters fit at 1812 but not at 1813.
    if (offset < 0 || offset + value.size() > m_text.size())
        throw std::out_of_range("item offset outside the record");
    m_text.replace(offset, value.size(), value);
    return *this;
}

MdsRecordBuilder& MdsRecordBuilder::set(int offset, char value)
{
    return set(offset, std::string_view(&value, 1));
}

// The length stays the same; a reader of the C string stops at the first zero.
MdsRecordBuilder& MdsRecordBuilder::truncate(int offset)
{
    m_text.replace(offset, m_text.size() - offset, m_text.size() - offset, '\0');
    return *this;
}

namespace {

// Self-performance and support that give an ADL item's score.
struct ItemCoding
{
    int score;
    char selfPerformance;
    char support;
};
constexpr ItemCoding kItemCodings[] = {{1, '0', '0'}, {3, '2', '0'}, {4, '3', '0'}, {5, '3', '3'}};
// Has no use for support, as adl() writes only the self-performance of this item.
constexpr ItemCoding kEatingCodings[] = {{1, '0', '0'}, {2, '2', '0'}, {3, '3', '0'}};

} // namespace

// Takes the first combination with the wanted sum, from 4 to 18. For 12 that is 1, 3, 5 and 3.
MdsRecordBuilder& MdsRecordBuilder::adl(int adl)
{
    for (const ItemCoding& a : kItemCodings)
        for (const ItemCoding& b : kItemCodings)
            for (const ItemCoding& c : kItemCodings)
                for (const ItemCoding& e : kEatingCodings)
                    if (a.score + b.score + c.score + e.score == adl) {
                        set(502, a.selfPerformance).set(503, a.support);
                        set(504, b.selfPerformance).set(505, b.support);
                        set(518, c.selfPerformance).set(519, c.support);
                        set(516, e.selfPerformance);
                        return *this;
                    }
    throw std::invalid_argument("no coding gives this ADL score");
}

MdsRecordBuilder& MdsRecordBuilder::therapy(int minutes1, char days1, int minutes2, char days2,
                                            int minutes3, char days3)
{
    const int minutes[] = {minutes1, minutes2, minutes3};
    const char days[] = {days1, days2, days3};
    // Each group takes five places, one for the days and four for the minutes, so 45 becomes
    // "0045". Minutes must stay within 0 to 9999 to fit.
    const int offsets[] = {821, 826, 831};
    for (int i = 0; i < 3; ++i) {
        char field[8];
        std::snprintf(field, sizeof field, "%04d", minutes[i]);
        set(offsets[i], days[i]).set(offsets[i] + 1, field);
    }
    return *this;
}
