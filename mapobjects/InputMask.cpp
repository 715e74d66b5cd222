/*
 * Parses a mask into one Position per shown character and uses that list to test, fill and read
 * back text. Index n of a field's text belongs to position n of the mask, so texts handed in must
 * keep their literals and prompts in place.
 */
#include "InputMask.h"

InputMask::InputMask(const QString& mask, QChar prompt, bool allowSpaces)
    : prompt_(prompt)
    , allowSpaces_(allowSpaces)
{
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        // The escape and its character make one literal: the mask "\#-9" has three positions, '#'
        // and '-' as literals and one input. A backslash at the very end stands for itself.
        if (c == u'\\' && i + 1 < mask.size()) {
            positions_.append({mask[++i], true});
            continue;
        }
        const bool input = c == u'#' || c == u'9' || c == u'?' || c == u'A' || c == u'&';
        positions_.append({c, !input});
    }
}

QString InputMask::EmptyText() const
{
    QString text;
    for (const Position& p : positions_)
        text += p.literal ? p.mask : prompt_;
    return text;
}

bool InputMask::IsInputPosition(int at) const
{
    return at >= 0 && at < positions_.size() && !positions_[at].literal;
}

int InputMask::NextInputPosition(int at) const
{
    for (int i = std::max(at, 0); i < positions_.size(); ++i)
        if (!positions_[i].literal)
            return i;
    return -1;
}

int InputMask::PreviousInputPosition(int at) const
{
    // A start past the end is pulled back to the last position; an empty mask gives -1.
    for (int i = std::min(at, int(positions_.size()) - 1); i >= 0; --i)
        if (!positions_[i].literal)
            return i;
    return -1;
}

bool InputMask::Accepts(int at, QChar c) const
{
    if (!IsInputPosition(at))
        return false;
    // Blanks are settled before the character classes: without allowSpaces_ only '9' takes one.
    if (c == u' ')
        return allowSpaces_ || positions_[at].mask == u'9';
    switch (positions_[at].mask.unicode()) {
    case u'#':
    case u'9': return c.isDigit();
    case u'?': return c.isLetter();
    case u'A': return c.isLetterOrNumber();
    default: return c.isPrint();
    }
}

QString InputMask::InputOf(const QString& text) const
{
    QString input;
    for (int i = 0; i < positions_.size() && i < text.size(); ++i)
        if (!positions_[i].literal)
            input += text[i] == prompt_ ? QChar(u' ') : text[i];
    // Only trailing blanks go, so gaps keep their place: with prompt '_' and mask "##-##", "12-_4"
    // gives "12 4" and "12-__" gives "12".
    while (input.endsWith(u' '))
        input.chop(1);
    return input;
}

QString InputMask::Fill(const QString& input) const
{
    QString text = EmptyText();
    int at = NextInputPosition(0);
    for (const QChar c : input) {
        if (at < 0)
            break;
        // A character that does not fit is dropped without using up the position: "1-23" in
        // "##-##" with prompt '_' becomes "12-3_".
        if (Accepts(at, c)) {
            text[at] = c;
            at = NextInputPosition(at + 1);
        }
    }
    return text;
}
