/*
 * Converts map security between records in memory and the text of a security file, and reads group
 * lists and access answers that arrive as text. FormatSecurityFile and ParseSecurityFile are two
 * halves of one layout, so a change of order or line breaks in one must be made in the other.
 * Reader walks the file with a single position that its calls move on; the order of those calls is
 * the file format.
 */
#include "MapSecurity.h"

#include <cstdlib>

namespace {

constexpr int kLineLimit = 1024;

bool StartsWithDigit(const QByteArray& text)
{
    return !text.isEmpty() && text[0] >= '0' && text[0] <= '9';
}

// Keeps order and duplicates. Entries with an empty code are left out, since GroupList skips empty
// lines and its count would then take in lines that follow the list.
QByteArrayList Codes(const QByteArrayList& entries)
{
    QByteArrayList codes;
    for (const QByteArray& entry : entries)
        if (const QByteArray code = GroupCode(entry); !code.isEmpty())
            codes.append(code);
    return codes;
}

// Reads a security file as stream extraction does: a number skips white
// space, lines are read up to their LF, and group entries skip empty lines.
class Reader
{
public:
    explicit Reader(const QByteArray& text) : m_text(text) {}

    bool AtEnd()
    {
        skipWhite();
        return m_at >= m_text.size();
    }
    // Stops behind the last digit, so "12Pump" gives 12 and leaves "Pump" for RestOfLine. Without
    // digits the result is 0.
    int Number()
    {
        skipWhite();
        const qsizetype start = m_at;
        if (m_at < m_text.size() && (m_text[m_at] == '-' || m_text[m_at] == '+'))
            ++m_at;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
            ++m_at;
        return std::atoi(m_text.mid(start, m_at - start).constData());
    }
    QByteArray RestOfLine()
    {
        qsizetype end = m_text.indexOf('\n', m_at);
        if (end < 0)
            end = m_text.size();
        // A longer line is cut to the limit, but the position still moves past its LF, so the next
        // read starts on a fresh line.
        const QByteArray rest = m_text.mid(m_at, qMin<qsizetype>(end - m_at, kLineLimit));
        m_at = qMin(end + 1, m_text.size());
        return rest;
    }
    QByteArrayList GroupList()
    {
        QByteArrayList groups;
        const int count = Number();
        // The first pass reads what follows the count on its own line. "2ADMIN" gives the first
        // group there; after a bare "2" that rest is empty and is skipped.
        while (groups.size() < count && m_at < m_text.size()) {
            const QByteArray line = RestOfLine();
            if (!line.isEmpty())
                groups.append(line);
        }
        return groups;
    }

private:
    void skipWhite()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\n' || m_text[m_at] == '\r' ||
                                        m_text[m_at] == '\t'))
            ++m_at;
    }

    // Only a reference is held, so the text must outlive the reader.
    const QByteArray& m_text;
    qsizetype m_at = 0;
};

void WriteGroupList(QByteArray& out, const QByteArrayList& groups)
{
    out += QByteArray::number(groups.size());
    if (groups.isEmpty()) {
        out += '\n';
        return;
    }
    for (const QByteArray& entry : groups) {
        const QByteArray code = GroupCode(entry);
        // The first code follows the count directly, and "1" before "20ABC" would read back as
        // 120. The line break keeps them apart; before later codes it only adds an empty line that
        // GroupList skips.
        if (StartsWithDigit(code))
            out += '\n';
        out += code + '\n';
    }
}

} // namespace

QByteArray GroupCode(const QByteArray& entry)
{
    return entry.left(5);
}

CSecuritySetting::CSecuritySetting(int id, QByteArray description)
    : m_id(id), m_description(std::move(description))
{
}

void CSecuritySetting::GetList(int type, QByteArrayList* out) const
{
    if (type == FullAccessList)
        *out += m_full;
    else if (type == ReadOnlyList)
        *out += m_readOnly;
}

void CSecuritySetting::SetList(int type, const QByteArrayList& list)
{
    if (type == FullAccessList)
        m_full = Codes(list);
    else if (type == ReadOnlyList)
        m_readOnly = Codes(list);
}

CMapSecuritySetting::CMapSecuritySetting(int enabled, QByteArray name, QByteArray text)
    : m_enabled(enabled), m_name(std::move(name)), m_text(std::move(text))
{
}

QByteArrayList* CMapSecuritySetting::list(int type)
{
    switch (type) {
    case FullAccessList: return &m_full;
    case ReadOnlyList: return &m_readOnly;
    case SetSecurityList: return &m_setSecurity;
    default: return nullptr;
    }
}

const QByteArrayList* CMapSecuritySetting::list(int type) const
{
    return const_cast<CMapSecuritySetting*>(this)->list(type);
}

void CMapSecuritySetting::GetList(int type, QByteArrayList* out) const
{
    if (const QByteArrayList* l = list(type))
        *out += *l;
}

void CMapSecuritySetting::SetList(int type, const QByteArrayList& entries)
{
    if (QByteArrayList* l = list(type))
        *l = Codes(entries);
}

const CSecuritySetting* CMapSecuritySetting::FindObject(int id) const
{
    // The first entry with the ID wins. The pointer leads into m_settings and is void once
    // AddSetting makes the vector grow.
    for (const CSecuritySetting& s : m_settings)
        if (s.GetId() == id)
            return &s;
    return nullptr;
}

CSecuritySetting* CMapSecuritySetting::FindObject(int id)
{
    return const_cast<CSecuritySetting*>(std::as_const(*this).FindObject(id));
}

namespace MapSecurity {

QByteArray SingleLine(const QByteArray& text)
{
    // Each piece is trimmed on its own, so "Pump", CR, LF, "House" becomes "Pump House " with a
    // final blank. An empty text gives one blank, which is why ShownLine can cut one off without a
    // test.
    QByteArray line;
    qsizetype from = 0;
    for (;;) {
        const qsizetype cr = text.indexOf('\r', from);
        const qsizetype end = cr < 0 ? text.size() : cr + 1;
        line += text.mid(from, end - from).trimmed() + ' ';
        if (cr < 0)
            return line;
        from = end;
    }
}

QByteArray ShownLine(const QByteArray& text)
{
    return SingleLine(text).chopped(1);
}

QByteArray FormatSecurityFile(const CMapSecuritySetting& record)
{
    QByteArray out = "1" + SingleLine(record.GetText()) + '\n';
    out += QByteArray::number(record.GetEnabled()) + '\n';
    for (int type : {FullAccessList, ReadOnlyList, SetSecurityList}) {
        QByteArrayList groups;
        record.GetList(type, &groups);
        WriteGroupList(out, groups);
    }
    out += QByteArray::number(qsizetype(record.Settings().size())) + '\n';
    for (const CSecuritySetting& s : record.Settings()) {
        const QByteArray description = SingleLine(s.GetName());
        // A blank keeps a description that begins with a digit out of the ID.
        out += QByteArray::number(s.GetId()) + (StartsWithDigit(description) ? " " : "") + description + '\n';
        for (int type : {FullAccessList, ReadOnlyList}) {
            QByteArrayList groups;
            s.GetList(type, &groups);
            WriteGroupList(out, groups);
        }
    }
    return out;
}

void ParseSecurityFile(const QByteArray& file, CMapSecuritySetting* record, bool addObjects)
{
    Reader in(file);
    // A file that is empty or all white space leaves the record untouched.
    if (in.AtEnd())
        return;
    in.Number(); // format version
    in.RestOfLine();
    record->SetEnabled(in.Number());
    in.RestOfLine();
    for (int type : {FullAccessList, ReadOnlyList, SetSecurityList})
        record->SetList(type, in.GroupList());
    const int objects = in.Number();
    for (int i = 0; i < objects && !in.AtEnd(); ++i) {
        const int id = in.Number();
        const QByteArray description = in.RestOfLine().trimmed();
        // Both lists are read even for an object that will be dropped, or the next Number would
        // start in the middle of them.
        const QByteArrayList full = in.GroupList();
        const QByteArrayList readOnly = in.GroupList();
        if (addObjects && !record->HasObject(id))
            record->AddSetting(CSecuritySetting(id, description));
        // Looked up after AddSetting, because adding can move the stored objects.
        if (CSecuritySetting* s = record->FindObject(id)) {
            s->SetList(FullAccessList, full);
            s->SetList(ReadOnlyList, readOnly);
        }
    }
}

QByteArrayList ParseGroupList(const QByteArray& text)
{
    QByteArrayList groups;
    qsizetype from = 0;
    for (;;) {
        const qsizetype lf = text.indexOf('\n', from);
        if (lf < 0 || lf == from)
            return groups;
        QByteArray line = text.mid(from, lf - from);
        if (line.endsWith('\r'))
            line.chop(1);
        groups.append(line);
        from = lf + 1;
    }
}

SecurityAnswer ParseSecurityAnswer(const QByteArray& text)
{
    SecurityAnswer answer;
    QByteArrayList lines = text.split('\n');
    // Splitting gives at least one piece, so there is one to remove. A text without an LF ends up
    // with no lines and stays Nothing.
    lines.removeLast(); // what follows the last LF
    if (lines.isEmpty())
        return answer;
    if (lines[0] == "nosec" || lines[0] == "nofile") {
        answer.kind = lines[0] == "nosec" ? SecurityAnswer::NoSecurity : SecurityAnswer::NoFile;
        return answer;
    }
    answer.kind = SecurityAnswer::Levels;
    answer.permission = std::atoi(lines[0].constData());
    for (qsizetype i = 2; i < lines.size(); i += 2)
        answer.levels.emplace_back(std::atoi(lines[i - 1].constData()), std::atoi(lines[i].constData()));
    return answer;
}

} // namespace MapSecurity
