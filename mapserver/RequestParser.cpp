/*
 * Cuts whole requests out of the bytes collected in m_buffer. Next parses from the start of the
 * buffer each time and removes bytes only when a request is complete. Its false therefore means
 * either that more bytes are needed or that m_failed is set, and while that is set Next yields
 * nothing. After an accepted upload header AcceptData must come before the following Next, or the
 * item's bytes would be read as commands.
 */
#include "RequestParser.h"

#include <cstdlib>

namespace {

struct Word
{
    const char* word;
    RequestParser::Kind kind;
    int type;
    bool hasWindowForm; // may end with "3" and carry a window id
};

// Words are compared whole, so the order of the rows does not matter. The Put words ending in 3
// have rows of their own and are recognized as window forms by that ending.
constexpr Word kWords[] = {
    {"Get", RequestParser::GetItem, 1, true},
    {"GetImage", RequestParser::GetItem, 2, true},
    {"GetBd", RequestParser::GetItem, 4, true},
    {"GetEditSec", RequestParser::GetItem, 5, true},
    {"GetVersion", RequestParser::GetItemVersion, 1, true},
    {"GetImageVersion", RequestParser::GetItemVersion, 2, true},
    {"GetBdVersion", RequestParser::GetItemVersion, 4, true},
    {"Put2", RequestParser::PutItem, 1, false},
    {"PutImage2", RequestParser::PutItem, 2, false},
    {"PutPS2", RequestParser::PutItem, 3, false},
    {"PutBd2", RequestParser::PutItem, 4, false},
    {"PutSecurity2", RequestParser::PutItem, 5, false},
    {"putsec2", RequestParser::PutItem, 5, false},
    {"Put3", RequestParser::PutItem, 1, false},
    {"PutImage3", RequestParser::PutItem, 2, false},
    {"PutPS3", RequestParser::PutItem, 3, false},
    {"PutBd3", RequestParser::PutItem, 4, false},
    {"PutSecurity3", RequestParser::PutItem, 5, false},
};

bool parseLength(const QByteArray& text, qint64& out)
{
    bool ok = false;
    out = text.toLongLong(&ok);
    // A negative length must not get through: in m_dataExpected it would mean that no data are
    // pending.
    return ok && out >= 0 && out <= 0x7FFFFFFF;
}

} // namespace

bool RequestParser::takeLine(qsizetype& at, QByteArray& line)
{
    const qsizetype end = m_buffer.indexOf('\n', at);
    if (end < 0) {
        // An unfinished line that is already too long fails at once instead of waiting for its
        // end; exactly kMaxLine bytes are still accepted.
        if (m_buffer.size() - at > kMaxLine)
            m_failed = true;
        return false;
    }
    if (end - at > kMaxLine) {
        m_failed = true;
        return false;
    }
    line = m_buffer.mid(at, end - at);
    at = end + 1;
    return true;
}

bool RequestParser::takeBytes(qsizetype& at, qint64 count, QByteArray& bytes)
{
    if (m_buffer.size() - at < count)
        return false;
    bytes = m_buffer.mid(at, qsizetype(count));
    at += qsizetype(count);
    return true;
}

void RequestParser::AcceptData(qint64 length)
{
    // Length 0 is valid: Next then gives an UploadData request with no bytes.
    m_dataExpected = length;
}

bool RequestParser::Next(Request& out)
{
    if (m_failed)
        return false;
    qsizetype at = 0;
    Request request;
    if (m_dataExpected >= 0) {
        if (!takeBytes(at, m_dataExpected, request.data))
            return false;
        request.kind = UploadData;
        request.length = m_dataExpected;
        m_dataExpected = -1;
    } else if (!parseCommand(at, request)) {
        return false;
    }
    m_buffer.remove(0, at);
    out = std::move(request);
    return true;
}

bool RequestParser::parseCommand(qsizetype& at, Request& out)
{
    QByteArray command;
    if (!takeLine(at, command))
        return false;
    out.command = command;
    QByteArray line;
    if (command == "Version") {
        out.kind = ServerVersion;
        // The content of this line is unused, but it must be consumed or it would be taken for the
        // next command.
        return takeLine(at, line);
    }
    if (command == "GetGrps") {
        out.kind = GetGroups;
        return true;
    }
    if (command == "list" || command == "listimage") {
        out.kind = List;
        out.type = command == "list" ? 1 : 2;
        return takeLine(at, out.name);
    }
    if (command == "GetSec") {
        out.kind = GetSecurity;
        QByteArray count;
        if (!takeLine(at, out.name) || !takeLine(at, count))
            return false;
        const int n = std::atoi(count.constData());
        if (n < 0 || n > kMaxLine / 5) {
            m_failed = true;
            return false;
        }
        QByteArray groups;
        if (!takeBytes(at, qint64(n) * 5, groups))
            return false;
        // Groups stand in fields of five bytes without separators: count 2 and "ab   cde  " give
        // "ab" and "cde".
        for (int i = 0; i < n; ++i)
            out.groups.append(groups.mid(i * 5, 5).trimmed());
        return true;
    }
    if (command == "PutDesc2") {
        out.kind = PutDescription;
        if (!takeLine(at, out.name))
            return false;
        // If a line has not arrived yet, Next drops this half-filled request, so the retry does
        // not append the fields twice.
        for (int i = 0; i < 4; ++i) {
            if (!takeLine(at, line))
                return false;
            out.fields.append(line);
        }
        return true;
    }
    for (const Word& w : kWords) {
        const QByteArray word = w.word;
        const bool plain = command == word;
        const bool window = w.hasWindowForm && command == word + '3';
        const bool putWindow = w.kind == PutItem && command.endsWith('3') && plain;
        if (!plain && !window)
            continue;
        out.kind = w.kind;
        out.type = w.type;
        out.windowForm = window || putWindow;
        if (!takeLine(at, out.name))
            return false;
        if (w.kind == PutItem) {
            if (!takeLine(at, line))
                return false;
            if (!parseLength(line, out.length)) {
                m_failed = true;
                return false;
            }
        }
        // In "Put3" these ten bytes stand between the length line and the item's data and are not
        // part of the length.
        if (out.windowForm && !takeBytes(at, 10, out.windowId))
            return false;
        return true;
    }
    // An unknown word still counts as a request, so that the caller can answer it; only its own
    // line is consumed.
    out.kind = Unknown;
    return true;
}
