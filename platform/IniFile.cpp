/*
 * Reads and edits an INI file as a list of raw lines, so that comments, blanks and order survive a
 * write. Each read loads the file into a Lines object and searches it there; nothing is cached
 * between calls. Each write goes through modify(), which locks, loads, hands the lines to an edit
 * and saves them only if the edit reports a change. Reads and writes share the same first-match
 * searches, so a write lands on the entry a read would return.
 */
#include "IniFile.h"

#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <memory>
#include <optional>

namespace {

bool sameName(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// "[name]" gives name; anything else gives nothing.
std::optional<QByteArray> sectionName(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    if (!t.startsWith('['))
        return std::nullopt;
    // A header without ']' runs to the end of the line: "[Fonts" and "[Fonts] x" both name Fonts.
    int end = t.indexOf(']');
    return t.mid(1, end < 0 ? -1 : end - 1).trimmed();
}

struct KeyValue
{
    QByteArray key;
    QByteArray value;
};

std::optional<KeyValue> keyValue(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('['))
        return std::nullopt;
    // Split at the first '=', so a=b=c is key a with value b=c. A line with no '=' is not an
    // entry.
    int eq = t.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    return KeyValue{t.left(eq).trimmed(), t.mid(eq + 1).trimmed()};
}

std::unique_ptr<QLockFile> lockFor(const QString& path)
{
    // The lock is a file of its own, since a save replaces the INI file itself.
    auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    // In milliseconds: a lock older than ten seconds counts as left behind and may be taken over,
    // so an edit must stay well below that.
    lock->setStaleLockTime(10000);
    if (!lock->lock())
        return nullptr;
    return lock;
}

} // namespace

// The file as lines without their line ends, and the line end it uses.
struct IniFile::Lines
{
    QList<QByteArray> lines;
    QByteArray eol = "\n";

    // Index of the first line of the first matching section's header, or -1.
    int findSection(const QByteArray& section) const
    {
        const QByteArray wanted = section.trimmed();
        for (int i = 0; i < lines.size(); ++i) {
            auto name = sectionName(lines[i]);
            if (name && sameName(*name, wanted))
                return i;
        }
        return -1;
    }

    // One past the last line of the section whose header is at header.
    int sectionEnd(int header) const
    {
        int i = header + 1;
        while (i < lines.size() && !sectionName(lines[i]))
            ++i;
        return i;
    }

    int findKey(int header, const QByteArray& key) const
    {
        const QByteArray wanted = key.trimmed();
        for (int i = header + 1, end = sectionEnd(header); i < end; ++i) {
            auto kv = keyValue(lines[i]);
            if (kv && sameName(kv->key, wanted))
                return i;
        }
        return -1;
    }

    std::optional<QByteArray> value(const QByteArray& section, const QByteArray& key) const
    {
        int header = findSection(section);
        if (header < 0)
            return std::nullopt;
        int line = findKey(header, key);
        if (line < 0)
            return std::nullopt;
        return keyValue(lines[line])->value;
    }

    QByteArray join() const
    {
        QByteArray out;
        for (const QByteArray& l : lines)
            out += l + eol;
        return out;
    }
};

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

IniFile::Lines IniFile::load() const
{
    Lines result;
    QFile file(m_path);
    // A missing file reads as no lines, which lets the first write create it.
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QByteArray data = file.readAll();
    // One CRLF anywhere selects CRLF for the whole file when it is saved.
    if (data.contains("\r\n"))
        result.eol = "\r\n";
    // Otherwise split() would yield an extra empty line at the end, and each save would add a
    // blank line.
    if (data.endsWith('\n'))
        data.chop(1);
    if (data.isEmpty())
        return result;
    for (QByteArray line : data.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        result.lines.append(line);
    }
    return result;
}

// The edit returns whether it changed the lines. A false result here means that the lock or the
// save failed; an edit with nothing to do counts as success.
template <typename Edit> bool IniFile::modify(Edit edit)
{
    auto lock = lockFor(m_path);
    if (!lock)
        return false;
    // Loaded under the lock, so the edit starts from what the last writer saved.
    Lines lines = load();
    if (!edit(lines))
        return true; // nothing to change
    // Asked before the save, after which the file exists in any case.
    bool existed = QFile::exists(m_path);
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile remembers a failed write; commit() then returns false and leaves the old file in
    // place.
    out.write(lines.join());
    if (!out.commit())
        return false;
    if (!existed && m_ownerOnly)
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

QByteArray IniFile::readString(const QByteArray& section, const QByteArray& key,
                               const QByteArray& defaultValue) const
{
    // A key that is present with no value gives an empty string, not the default.
    return load().value(section, key).value_or(defaultValue);
}

int IniFile::readInt(const QByteArray& section, const QByteArray& key, int defaultValue) const
{
    auto v = load().value(section, key);
    if (!v)
        return defaultValue;
    const QByteArray& s = *v;
    int i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    long long n = 0;
    // The cap after each digit keeps a long run of digits from overflowing n.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        n = std::min<long long>(n * 10 + (s[i] - '0'), 1LL << 32);
    return int(negative ? -n : n);
}

bool IniFile::hasKey(const QByteArray& section, const QByteArray& key) const
{
    return load().value(section, key).has_value();
}

bool IniFile::hasSection(const QByteArray& section) const
{
    return load().findSection(section) >= 0;
}

QByteArrayList IniFile::keys(const QByteArray& section) const
{
    Lines lines = load();
    QByteArrayList result;
    int header = lines.findSection(section);
    if (header < 0)
        return result;
    for (int i = header + 1, end = lines.sectionEnd(header); i < end; ++i)
        if (auto kv = keyValue(lines.lines[i]))
            result.append(kv->key);
    return result;
}

QByteArrayList IniFile::sections() const
{
    QByteArrayList result;
    for (const QByteArray& line : load().lines)
        if (auto name = sectionName(line))
            result.append(*name);
    return result;
}

bool IniFile::writeString(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    // One entry is one line: a name with a line break or a key with '=' is
    // refused, and a value keeps only its first line, so that no text (a
    // host's, say) can add sections or keys of its own.
    auto hasBreak = [](const QByteArray& t) { return t.contains('\n') || t.contains('\r'); };
    if (hasBreak(section) || section.contains(']') || hasBreak(key) || key.contains('=')
        || key.trimmed().isEmpty())
        return false;
    qsizetype lineEnd = 0;
    while (lineEnd < value.size() && value[lineEnd] != '\n' && value[lineEnd] != '\r')
        ++lineEnd;
    const QByteArray entry = key.trimmed() + '=' + value.left(lineEnd);
    return modify([&](Lines& l) {
        int header = l.findSection(section);
        if (header < 0) {
            l.lines.append('[' + section.trimmed() + ']');
            l.lines.append(entry);
            return true;
        }
        int line = l.findKey(header, key);
        if (line >= 0) {
            // An identical line reports no change, so the file is not rewritten.
            if (l.lines[line] == entry)
                return false;
            l.lines[line] = entry;
            return true;
        }
        // After the section's last non-blank line.
        int at = l.sectionEnd(header);
        // With the header at 4, keys at 5 and 6 and a blank at 7, the end is 8; the index steps
        // back to 7 and the entry goes above the blank.
        while (at > header + 1 && l.lines[at - 1].trimmed().isEmpty())
            --at;
        l.lines.insert(at, entry);
        return true;
    });
}

bool IniFile::writeInt(const QByteArray& section, const QByteArray& key, int value)
{
    return writeString(section, key, QByteArray::number(value));
}

bool IniFile::addSection(const QByteArray& section)
{
    return modify([&](Lines& l) {
        if (l.findSection(section) >= 0)
            return false;
        l.lines.append('[' + section.trimmed() + ']');
        return true;
    });
}

bool IniFile::deleteKey(const QByteArray& section, const QByteArray& key)
{
    return modify([&](Lines& l) {
        int header = l.findSection(section);
        if (header < 0)
            return false;
        bool changed = false;
        // Duplicates go too, as the next one would otherwise become the key's value. The search
        // restarts from the header each time because a removal shifts the lines below.
        for (int line; (line = l.findKey(header, key)) >= 0; changed = true)
            l.lines.removeAt(line);
        return changed;
    });
}

bool IniFile::deleteSection(const QByteArray& section)
{
    return modify([&](Lines& l) {
        int header = l.findSection(section);
        if (header < 0)
            return false;
        // Takes the comments and blanks up to the next header as well: header 4 and end 8 remove
        // four lines.
        l.lines.remove(header, l.sectionEnd(header) - header);
        return true;
    });
}

namespace {
std::unique_ptr<IniFile>& profileFile()
{
    static std::unique_ptr<IniFile> file;
    return file;
}
} // namespace

void IniFile::setProfile(const QString& path)
{
    // Destroys the former object, so a reference from an earlier profile() call must not be used
    // afterwards.
    profileFile() = std::make_unique<IniFile>(path);
}

IniFile& IniFile::profile()
{
    auto& file = profileFile();
    // With no profile set, the name is relative and resolves against the working directory.
    if (!file)
        file = std::make_unique<IniFile>(QStringLiteral("halvane.ini"));
    return *file;
}
