/*
 * Does the file work behind the lab line's commands. Matching turns a host mask into a list of
 * names, which Concatenate then joins into the collect file. The other functions copy the results,
 * write the log and read the dial script's outcome. Names are relative, so the current folder
 * decides which files are meant.
 */
#include "LabFiles.h"

#include "HostArguments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace LabFiles {

QStringList Matching(const QByteArray& mask)
{
    const std::optional<QString> confined = HostArguments::ConfinedPath(mask);
    if (!confined || confined->isEmpty())
        return {};
    const QFileInfo pattern(*confined);
    QDir folder(pattern.path());
    QStringList files;
    const QFileInfoList found =
        folder.entryInfoList({pattern.fileName()}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& file : found) {
        const QString path = pattern.path() == QLatin1String(".")
            ? file.fileName()
            : pattern.path() + QLatin1Char('/') + file.fileName();
        // Keeps the collect file out of its own input: Concatenate truncates it before reading the
        // list.
        if (QDir::cleanPath(path) != CollectFile)
            files.append(path);
    }
    return files;
}

bool Concatenate(const QStringList& files)
{
    // An empty list still leaves a new, empty AALAB and returns true.
    QFile out(CollectFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QString& name : files) {
        QFile in(name);
        // A file that cannot be opened is skipped and the rest are still joined.
        if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        while (!in.atEnd())
            out.write(in.read(1024));
    }
    return out.flush();
}

bool CopyResults()
{
    // QFile::copy does not overwrite an existing file, so the old copy has to go first.
    QFile::remove(CollectFile);
    return QFile::copy(ResultFile, CollectFile);
}

bool WriteOwnerOnly(const QString& path, const QByteArray& text)
{
    // Made anew: an older file (or a link put in its place) is removed first,
    // so the permissions below are those of the new file.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    return file.write(text) == text.size() && file.flush();
}

QByteArray DialResult(const QByteArray& logText)
{
    static const QByteArray Phrase = "Opening file ";
    QByteArray result = "NO FILE";
    for (QByteArray line : logText.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype at = line.indexOf(Phrase);
        // A later match replaces an earlier one. "Opening file a.txt" followed by "Opening file
        // b.txt" gives "b.txt".
        if (at >= 0)
            result = line.mid(at + Phrase.size());
    }
    return result;
}

} // namespace LabFiles
