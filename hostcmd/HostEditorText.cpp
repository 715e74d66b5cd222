/*
 * Turns the host's text editor command into a request, and the edited text into the form the host
 * gets back. Parse only reads the pending bytes and reports in consumed how many the command took.
 * FixedLines squares the edited text into rows, and TextReply then joins those rows into the
 * reply. The functions keep no state between calls.
 */
#include "HostEditorText.h"

#include "HostArguments.h"

#include <QByteArrayList>

namespace HostEditorText {

namespace {

void CutTrailingBlanks(QByteArray& text)
{
    // Stops at an LF, so a row of blanks becomes an empty line and the line before it stays whole.
    while (text.endsWith(' ') || text.endsWith('\t'))
        text.chop(1);
}

} // namespace

std::optional<Request> Parse(const QByteArray& pending)
{
    // Byte 0 is the opening 0xDF, so the search starts behind it. With 05"T"003abcd between the
    // two 0xDF, close is 13 and consumed 14; maxLines is 5, the title T, the width 3.
    const qsizetype close = pending.indexOf(char(Lead), 1);
    if (close < 0)
        return std::nullopt;
    Request r;
    r.consumed = close + 1;
    QByteArray body = pending.mid(1, close - 1);
    r.maxLines = HostArguments::Number(body.left(2));
    body.remove(0, 2);
    if (body.startsWith('"')) {
        body.remove(0, 1);
        const qsizetype quote = body.indexOf('"');
        if (quote < 0) {
            r.titleUnclosed = true;
        } else {
            r.title = body.left(quote);
            body.remove(0, quote + 1);
        }
    }
    r.width = HostArguments::Number(body.left(3));
    body.remove(0, 3);
    if (r.fileMode())
        return r;
    qsizetype inLine = 0;
    for (const char c : body) {
        r.text += c;
        // At width 3, "abcd" becomes "abc", CR LF, "d". A last piece shorter than the width keeps
        // its trailing blanks.
        if (r.width > 0 && ++inLine == r.width) {
            CutTrailingBlanks(r.text);
            r.text += "\r\n";
            inLine = 0;
        }
    }
    return r;
}

QByteArray WindowTitle(const Request& request)
{
    if (request.noMaximum())
        return request.title + " - No Maximum";
    return request.title + " - Maximum " + QByteArray::number(request.maxLines) + " Lines";
}

QByteArray FileText(const QByteArray& content)
{
    QByteArray text;
    text.reserve(content.size());
    for (qsizetype i = 0; i < content.size(); ++i) {
        if (content[i] == '\n' && (i == 0 || content[i - 1] != '\r'))
            text += '\r';
        text += content[i];
    }
    return text;
}

QByteArray FixedLines(const QByteArray& edited, int width, int maxLines)
{
    QByteArray text = edited;
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    QByteArrayList lines = text.split('\n');
    // split leaves an empty element behind a closing LF, and one for an empty text; neither is a
    // line.
    if (text.endsWith('\n') || text.isEmpty())
        lines.removeLast();
    const int w = std::max(0, width);
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line.left(w).leftJustified(w, ' ') + '\n';
    for (qsizetype n = lines.size(); n < maxLines; ++n)
        out += QByteArray(w, ' ') + '\n';
    return out;
}

QByteArray TextReply(const QByteArray& fixedLines, bool noMaximum)
{
    QByteArray reply = fixedLines;
    reply.replace('\n', QByteArray());
    if (noMaximum)
        reply += EndMark;
    return reply;
}

} // namespace HostEditorText
