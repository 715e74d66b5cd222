/*
 * Turns a picture clause into digit counts, a sign position and a list of faults, and works out
 * what edits of a numeric text lead to. Parse expands the repeat counts and then classifies the
 * characters one by one; Format writes a value by that result. The Picture functions return a
 * decision and touch no widget, so the caller applies it. Their caret arithmetic is relative to
 * the decimal point, or to the text's end when there is none.
 */
#include "PictureClause.h"

#include <cmath>
#include <cstdlib>

namespace {

QByteArray expandRepeats(QByteArray clause, QList<QByteArray>& errors)
{
    // Each round removes the first bracket pair, so the loop ends. "x(3)" has open 1 and close 3:
    // four characters from index 0 become "xxx".
    while (clause.contains('(')) {
        const qsizetype close = clause.indexOf(')');
        const qsizetype open = clause.indexOf('(');
        if (close < 0 || close < open) {
            // A ")" before the first "(" counts as a missing one.
            errors << "picture missing )";
            break;
        }
        if (clause.startsWith('(')) {
            errors << "First character is (";
            clause.remove(0, close + 1);
            continue;
        }
        const char repeated = clause.at(open - 1);
        bool ok = false;
        const long long asked = clause.mid(open + 1, close - open - 1).toLongLong(&ok);
        // Room is what the limit leaves beside the rest of the clause. An unreadable or negative
        // count becomes 0, which drops the repeated character as well.
        const qsizetype room = PictureClause::kMaxLength - (clause.size() - (close - open + 2));
        const qsizetype count = std::clamp<long long>(ok ? asked : 0, 0, std::max<qsizetype>(room, 0));
        clause.replace(open - 1, close - open + 2, QByteArray(count, repeated));
    }
    return clause;
}

int firstOf(const QString& text, bool withPoint)
{
    for (int i = 0; i < text.size(); ++i)
        if (text[i].isDigit() || (withPoint && text[i] == u'.'))
            return i;
    return -1;
}

int pointOrEnd(const QString& text)
{
    const qsizetype at = text.indexOf(u'.');
    return int(at < 0 ? text.size() : at);
}

} // namespace

double LeadingNumber(const QString& text)
{
    const QByteArray latin = text.toLatin1();
    const double value = std::strtod(latin.constData(), nullptr);
    // Text without a number gives 0, and so does one that overflows to infinity.
    return std::isfinite(value) ? value : 0.0;
}

double SignedValue(const QString& text)
{
    QString rest = text;
    const bool negative = rest.contains(u'-');
    // Taking the minus out lets a trailing sign count too: "12.50-" gives -12.5.
    rest.remove(u'-');
    const double value = LeadingNumber(rest);
    return negative ? -value : value;
}

PictureClause PictureClause::Parse(const QByteArray& clause)
{
    PictureClause p;
    p.picture = expandRepeats(clause.toLower(), p.errors);
    // Until a point is found it is assumed to be at the end, so digits seen so far count as
    // integer digits.
    p.decimalPosition = int(p.picture.size());
    if (!p.picture.contains('9'))
        return p;
    p.numeric = true;
    bool point = false;
    // "-9(3).99" arrives here as "-999.99": leading sign, point at index 4, three integer and two
    // fraction digits.
    for (int i = 0; i < p.picture.size(); ++i) {
        const char c = p.picture[i];
        switch (c) {
        case '+':
            p.positiveSign = '+';
            [[fallthrough]];
        case '-':
            if (i == 0) {
                p.signPosition = 1;
            } else {
                // A sign inside the clause is reported but still treated as trailing.
                p.signPosition = 2;
                if (i != p.picture.size() - 1)
                    p.errors << "sign moved";
            }
            break;
        case '.':
            if (point)
                p.errors << "too many decimals";
            point = true;
            p.decimalPosition = i;
            break;
        case '9':
        case 'z':
            ++(i < p.decimalPosition ? p.integerDigits : p.fractionDigits);
            break;
        default:
            p.errors << "Unrecognized character: " + QByteArray(1, c);
            break;
        }
    }
    return p;
}

QString PictureClause::Format(double value) const
{
    const QString digits = QString::number(std::fabs(value), 'f', fractionDigits);
    // A field without a sign position shows a negative value by its digits alone.
    const QChar sign = QLatin1Char(value < 0 ? negativeSign : positiveSign);
    if (signPosition == 1)
        return sign + digits;
    if (signPosition == 2)
        return digits + sign;
    return digits;
}

PictureEdit ReformatPicture(const PictureClause& clause, const QString& text, int caret)
{
    const int before = pointOrEnd(text);
    PictureEdit edit;
    edit.action = PictureEdit::Replace;
    edit.text = clause.Format(SignedValue(text));
    const int after = pointOrEnd(edit.text);
    const int first = std::max(firstOf(edit.text, true), 0);
    // Typing 5 into "0.00" at caret 1 gives "05.00" with caret 2; reformatted to "5.00", the point
    // moves from 2 to 1 and the caret with it. The lower bound keeps the caret behind a leading
    // sign.
    edit.caret = std::clamp(caret + after - before, first, int(edit.text.size()));
    return edit;
}

PictureEdit PictureKey(const QString& text, int caret, bool left)
{
    PictureEdit edit;
    if (left) {
        // Left stops at the first digit or point, so the caret does not move in front of a leading
        // sign.
        if (firstOf(text, true) >= caret)
            edit.action = PictureEdit::Refuse;
    } else if (caret == pointOrEnd(text)) {
        edit.action = PictureEdit::Refuse; // the decimal point stays
    }
    return edit;
}

PictureEdit PictureCharacter(const PictureClause& clause, const QString& text, int caret, bool selection, QChar c)
{
    PictureEdit edit;
    QString t = text;
    int p = caret;
    // t and p serve the checks below; "007" with caret 3 is judged as "7" with caret 1.
    if (!t.contains(u'.')) {
        // Leading zeros do not count; the caret keeps its place among the rest.
        int zeros = 0;
        while (zeros < t.size() && t[zeros] == u'0')
            ++zeros;
        t.remove(0, zeros);
        p = std::max(0, p - zeros);
    }
    const int d = pointOrEnd(t);
    if (c == u'+' || c == u'-') {
        if (clause.signPosition == 0) {
            edit.action = PictureEdit::Refuse; // a digits-only field
            return edit;
        }
        // Minus toggles: typed into a negative number it makes it positive. Plus gives a positive
        // number either way.
        const bool hadMinus = t.contains(u'-');
        t.remove(u'+');
        t.remove(u'-');
        const double value = LeadingNumber(t);
        edit.action = PictureEdit::Replace;
        edit.text = clause.Format(c == u'-' && !hadMinus ? -value : value);
        edit.caret = std::min(caret, int(edit.text.size()));
        return edit;
    }
    if (c == u'.') {
        edit.action = PictureEdit::MoveCaret;
        if (t.contains(u'.')) {
            // The existing point is stepped over: in "12.50" the caret goes to 3.
            edit.caret = d + 1;
        } else if (t.isEmpty() && clause.picture.contains('.')) {
            edit.action = PictureEdit::Replace;
            edit.text = clause.Format(0);
            edit.caret = std::min(2, int(edit.text.size()));
        } else {
            edit.caret = int(text.size());
        }
        return edit;
    }
    if (c.isDigit()) {
        // The digit will replace the selection, so the counts do not apply.
        if (selection)
            return edit;
        // A leading zero gives way to the new digit when the text is reformatted, so it does not
        // use up an integer place.
        if (p <= d && p > 0 && t.startsWith(u'0'))
            return edit;
        const int f = firstOf(t, false);
        int integerHeld = 0;
        for (int i = std::max(f, 0); f >= 0 && i < d; ++i)
            integerHeld += t[i].isDigit();
        // With clause "999.99" and text "123.45", caret 3 is refused because three integer digits
        // are held, and caret 6 because it is past both decimals. Carets 4 and 5 pass, and
        // reformatting rounds the surplus decimal.
        if ((p <= d && integerHeld >= clause.integerDigits) || p > d + clause.fractionDigits)
            edit.action = PictureEdit::Refuse;
        return edit;
    }
    edit.action = PictureEdit::Refuse; // a digits-only field
    return edit;
}
