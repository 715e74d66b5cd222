#include "SecurityRules.h"

#include <cstdlib>

namespace {

// Reads the security file's text: numbers, rest-of-line texts and group
// lists in the file's order; empty lines between entries are skipped.
class Reader
{
public:
    explicit Reader(const QByteArray& text) : m_text(text) {}

    bool atEnd() { skipBlanks(); return m_at >= m_text.size(); }
    int number()
    {
        skipBlanks();
        const qsizetype start = m_at;
        if (m_at < m_text.size() && (m_text[m_at] == '-' || m_text[m_at] == '+'))
            ++m_at;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
            ++m_at;
        return std::atoi(m_text.mid(start, m_at - start).constData());
    }
    QByteArray restOfLine()
    {
        const qsizetype end = lineEnd();
        QByteArray rest = m_text.mid(m_at, end - m_at);
        m_at = qMin(end + 1, m_text.size());
        return rest;
    }
    QByteArrayList groupList()
    {
        QByteArrayList groups;
        const int count = number();
        for (int i = 0; i < count && m_at < m_text.size();) {
            QByteArray line = restOfLine();
            if (line.isEmpty())
                continue;
            groups.append(line.left(5).trimmed());
            ++i;
        }
        return groups;
    }

private:
    qsizetype lineEnd() const
    {
        const qsizetype end = m_text.indexOf('\n', m_at);
        return end < 0 ? m_text.size() : end;
    }
    void skipBlanks()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\n' ||
                                        m_text[m_at] == '\r' || m_text[m_at] == '\t'))
            ++m_at;
    }

    const QByteArray& m_text;
    qsizetype m_at = 0;
};

bool member(const QByteArrayList& list, const QByteArrayList& groups)
{
    for (const QByteArray& g : groups)
        if (list.contains(g.left(5).trimmed()))
            return true;
    return false;
}

int level(const QByteArrayList& full, const QByteArrayList& readOnly, const QByteArrayList& groups)
{
    return member(full, groups) ? 2 : member(readOnly, groups) ? 1 : 0;
}

} // namespace

QByteArray EvaluateSecurity(const QByteArray& securityFile, const QByteArrayList& groups)
{
    if (securityFile.isEmpty())
        return "nosec\n";
    Reader in(securityFile);
    in.number(); // format version
    in.restOfLine();
    const int enabled = in.number();
    in.restOfLine();
    if (!enabled)
        return "nosec\n";
    const QByteArrayList mapFull = in.groupList();
    const QByteArrayList mapReadOnly = in.groupList();
    const QByteArrayList setSecurity = in.groupList();
    const int mapLevel = level(mapFull, mapReadOnly, groups);
    QByteArray answer = QByteArray::number(member(setSecurity, groups) ? 1 : 0) + '\n';
    const int objects = in.number();
    for (int i = 0; i < objects && !in.atEnd(); ++i) {
        const int id = in.number();
        in.restOfLine();
        const QByteArrayList full = in.groupList();
        const QByteArrayList readOnly = in.groupList();
        const int objectLevel = full.isEmpty() && readOnly.isEmpty() ? mapLevel : level(full, readOnly, groups);
        answer += QByteArray::number(id) + '\n' + QByteArray::number(objectLevel) + '\n';
    }
    return answer;
}
