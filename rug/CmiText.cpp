/*
 * Reads comma-separated decimals into a fixed table. Nothing is reported as an error: an entry
 * that cannot be read counts as 0.0.
 */
#include "CmiText.h"

#include <charconv>

double ParseDecimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    // from_chars accepts no plus sign, so it is skipped here; "+-5" must then give 0.0 and not -5.
    if (i < text.size() && text[i] == '+') {
        ++i;
        if (i < text.size() && text[i] == '-')
            return 0.0;
    }
    double value = 0.0;
    if (std::from_chars(text.data() + i, text.data() + text.size(), value).ec != std::errc{})
        return 0.0;
    return value;
}

CmiTable ParseCmiText(std::string_view text)
{
    CmiTable table{};
    std::size_t next = 0;
    while (next < table.size()) {
        const std::size_t comma = text.find(',');
        // An empty entry still takes up an index: "1,,3" reads as 1, 0, 3.
        table[next++] = ParseDecimal(text.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return table;
}
