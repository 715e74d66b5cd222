/*
 * Counts the characters of a picture clause, expanding its first repeat count.
 */
#include "RightJustifiedWidth.h"

int PictureCharacters(const QByteArray& clause)
{
    const qsizetype open = clause.indexOf('(');
    const qsizetype close = clause.indexOf(')', open + 1);
    // A parenthesis in first place has no character to repeat, so the plain length counts.
    if (open <= 0 || close < 0)
        return int(clause.size());
    bool ok = false;
    const int count = clause.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
    if (!ok)
        return int(clause.size());
    // For "9(5)V99" this is 5 + (7 - 3 - 1) = 8.
    return count + int(clause.size() - close - 1);
}
