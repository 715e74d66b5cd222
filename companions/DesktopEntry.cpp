#include "DesktopEntry.h"

#include <QFile>
#include <QUrl>

namespace {

// The escapes of a desktop entry's string values.
QString UnescapeValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out.append(c);
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's': out.append(QLatin1Char(' ')); break;
        case 'n': out.append(QLatin1Char('\n')); break;
        case 't': out.append(QLatin1Char('\t')); break;
        case 'r': out.append(QLatin1Char('\r')); break;
        case '\\': out.append(QLatin1Char('\\')); break;
        default: out.append(c).append(next); break;
        }
    }
    return out;
}

bool IsFileCode(QChar code)
{
    return code == QLatin1Char('f') || code == QLatin1Char('F') || code == QLatin1Char('u') || code == QLatin1Char('U');
}

} // namespace

bool DesktopEntry::Load(const QString& path, DesktopEntry& entry)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    if (!text.contains("[Desktop Entry]"))
        return false;
    entry = Parse(text);
    entry.path = path;
    return true;
}

DesktopEntry DesktopEntry::Parse(const QByteArray& text)
{
    DesktopEntry entry;
    bool inEntryGroup = false;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inEntryGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inEntryGroup || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = UnescapeValue(line.mid(equals + 1).trimmed());
        if (key == QLatin1String("Name"))
            entry.name = value;
        else if (key == QLatin1String("Icon"))
            entry.icon = value;
        else if (key == QLatin1String("Exec"))
            entry.exec = value;
        else if (key == QLatin1String("MimeType"))
            entry.mimeTypes = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return entry;
}

QStringList DesktopEntry::SplitExec(const QString& exec)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size()
                       && QStringLiteral("\"`$\\").contains(exec.at(i + 1))) {
                current.append(exec.at(++i));
            } else {
                current.append(c);
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inArgument = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
        } else {
            current.append(c);
            inArgument = true;
        }
    }
    if (inArgument)
        arguments.append(current);
    return arguments;
}

QStringList DesktopEntry::Command(const QString& documentPath, int& documentIndex) const
{
    const QString url = QUrl::fromLocalFile(documentPath).toString(QUrl::FullyEncoded);
    QStringList command;
    documentIndex = -1;
    for (const QString& argument : SplitExec(exec)) {
        if (argument == QLatin1String("%i")) {
            if (!icon.isEmpty())
                command << QStringLiteral("--icon") << icon;
            continue;
        }
        QString expanded;
        bool holdsDocument = false;
        for (qsizetype i = 0; i < argument.size(); ++i) {
            const QChar c = argument.at(i);
            if (c != QLatin1Char('%') || i + 1 == argument.size()) {
                expanded.append(c);
                continue;
            }
            const QChar code = argument.at(++i);
            if (IsFileCode(code)) {
                // One document: only its first field code takes it.
                if (documentIndex < 0 && !holdsDocument) {
                    expanded.append(code == QLatin1Char('f') || code == QLatin1Char('F') ? documentPath : url);
                    holdsDocument = true;
                }
            } else if (code == QLatin1Char('%')) {
                expanded.append(QLatin1Char('%'));
            } else if (code == QLatin1Char('c')) {
                expanded.append(name);
            } else if (code == QLatin1Char('k')) {
                expanded.append(path);
            }
            // Deprecated and unknown codes expand to nothing.
        }
        if (holdsDocument)
            documentIndex = int(command.size());
        if (holdsDocument || !expanded.isEmpty() || argument.indexOf(QLatin1Char('%')) < 0)
            command.append(expanded);
    }
    if (documentIndex < 0 && !command.isEmpty()) {
        documentIndex = int(command.size());
        command.append(documentPath);
    }
    return command;
}
