/*
 * Turns command-line arguments into TarnwickOptions. ParseCommandLine strips one leading '/' or
 * '-' from an argument and passes the rest to ParseParam, which stores the value under its letter;
 * a repeated letter overwrites the earlier value. Values are stored unchecked, apart from q, which
 * goes through ParseInteger.
 */
#include "RugCmdInfo.h"

#include <climits>

namespace {

bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

int ParseInteger(std::string_view text)
{
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    for (char c : text) {
        // Text without leading digits gives 0, and "1x" gives 1.
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // Checked after each digit, so value never grows past ten times INT_MAX plus 9 and cannot
        // overflow long long. "-2147483648" leaves here too, with INT_MIN as its exact value.
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return int(negative ? -value : value);
}

void CRugCmdInfo::ParseParam(std::string_view param, bool flag)
{
    if (!flag)
        return;
    param = trimmed(param);
    // A lone "/" or "-" has no letter to read.
    if (param.empty())
        return;
    const char letter = param.front();
    const std::string value(trimmed(param.substr(1)));
    switch (letter) {
    case 'm':
        m_options.model = value;
        break;
    case 'r':
        m_options.payer = value;
        break;
    case 'd':
        m_options.mdsPath = value;
        break;
    case 'c':
        m_options.cmiPath = value;
        break;
    case 'o':
        m_options.outputPath = value;
        break;
    case 'q':
        m_options.reasonFlag = ParseInteger(value);
        break;
    case 'v':
        m_options.show = true;
        break;
    default:
        break;
    }
}

void CRugCmdInfo::ParseCommandLine(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        const bool flag = !arg.empty() && (arg.front() == '/' || arg.front() == '-');
        ParseParam(flag ? arg.substr(1) : arg, flag);
    }
}
