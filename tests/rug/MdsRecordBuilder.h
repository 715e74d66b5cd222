#pragma once

#include <string>
#include <string_view>

// Builds MDS records for the classifier's tests: a valid default record of
// 1814 characters that classifies as PA1 (every item '0', an admission
// assessment "B0", reason code "01", no second reason code), and setters by
// item offset. c_str() is the zero-terminated record that RugCalc reads.
class MdsRecordBuilder
{
public:
    MdsRecordBuilder();

    // Writes value at offset (0-based), one character per position.
    MdsRecordBuilder& set(int offset, std::string_view value);
    MdsRecordBuilder& set(int offset, char value);
    // Ends the record text at offset (zero from there on).
    MdsRecordBuilder& truncate(int offset);

    // Sets ADL self-performance and support of items 1 to 3 and eating so
    // that the ADL score is adl (4 to 18), without feeding tube or
    // parenteral feeding.
    MdsRecordBuilder& adl(int adl);
    // Sets the minutes and days of the three therapy disciplines.
    MdsRecordBuilder& therapy(int minutes1, char days1, int minutes2 = 0, char days2 = '0',
                              int minutes3 = 0, char days3 = '0');

    const char* c_str() const { return m_text.c_str(); }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};
