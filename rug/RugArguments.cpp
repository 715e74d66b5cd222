/*
 * Translates the payer and model arguments into enumeration values, and a model into its two-digit
 * code. A null or unknown text becomes Invalid, and RugModelCode() answers that with an empty
 * string, never null.
 */
#include "RugArguments.h"

#include <cstring>

namespace {

// Only text is folded to upper case, so upper must be given in capitals. The folding covers a to z
// and does not depend on the locale.
bool equalsIgnoringCase(const char* text, const char* upper)
{
    for (; *upper != '\0'; ++text, ++upper) {
        const char c = (*text >= 'a' && *text <= 'z') ? char(*text - 'a' + 'A') : *text;
        if (c != *upper)
            return false;
    }
    // Text left over after the last letter is a mismatch, so "MCAREX" is not "MCARE".
    return *text == '\0';
}

} // namespace

RugPayer ParseRugPayer(const char* payer)
{
    if (payer == nullptr)
        return RugPayer::Invalid;
    if (equalsIgnoringCase(payer, "MCARE"))
        return RugPayer::Medicare;
    if (equalsIgnoringCase(payer, "OTHER"))
        return RugPayer::Other;
    return RugPayer::Invalid;
}

RugModel ParseRugModel(const char* model)
{
    if (model == nullptr)
        return RugModel::Invalid;
    // The match is exact: "034" or "34 " gives Invalid.
    if (std::strcmp(model, "34") == 0)
        return RugModel::Groups34;
    if (std::strcmp(model, "44") == 0)
        return RugModel::Groups44;
    if (std::strcmp(model, "53") == 0)
        return RugModel::Groups53;
    return RugModel::Invalid;
}

const char* RugModelCode(RugModel model)
{
    // The codes do not rise with the number of groups: 34 gives "08", but 44 gives "07".
    switch (model) {
    case RugModel::Groups34:
        return "08";
    case RugModel::Groups44:
        return "07";
    case RugModel::Groups53:
        return "09";
    case RugModel::Invalid:
        break;
    }
    return "";
}
