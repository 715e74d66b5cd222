/*
 * Reads the folder list from the ini file and uses it in two directions: to shorten a chosen full
 * path to a relative name, and to find a file again from such a name. In both, the first folder
 * that fits wins.
 */
#include "SearchPath.h"

#include <QDir>
#include <QFile>

#include "IniFile.h"
#include "MapCache.h"

QByteArray ReadSearchPath(const QString& iniPath)
{
    return IniFile(iniPath).readString("Multi Media", "Search Path", ".\\");
}

bool MakeSearchPathRelative(QByteArray& path, const QByteArray& searchPath)
{
    const QByteArray lowerPath = path.toLower().replace('\\', '/');
    const QByteArray lowerSearch = searchPath.toLower().replace('\\', '/');
    qsizetype start = 0;
    for (qsizetype end = lowerSearch.indexOf(';'); end >= 0; start = end + 1, end = lowerSearch.indexOf(';', start)) {
        const QByteArray entry = lowerSearch.mid(start, end - start);
        const qsizetype n = entry.size();
        // The separator test keeps the folder c:/maps from matching c:/mapsold/a.bmp.
        if (lowerPath.size() > n && lowerPath[n] == '/' && lowerPath.startsWith(entry)) {
            // Cut from the path as given, so its letter case survives: C:\Maps\Sub\A.bmp under
            // c:\maps; becomes Sub/A.bmp.
            path = path.mid(n + 1).replace('\\', '/');
            return true;
        }
    }
    return false;
}

bool ReadFromSearchPath(const QByteArray& name, const QByteArray& searchPath, QByteArray* data)
{
    // The name is confined once, before it is joined to a folder; an empty result ends the search.
    const QByteArray confined = MapCache::ConfineName(name);
    if (confined.isEmpty())
        return false;
    for (const QByteArray& entry : searchPath.split(';')) {
        const QString folder = QString::fromLocal8Bit(entry.trimmed()).replace(QLatin1Char('\\'), QLatin1Char('/'));
        // An empty entry, such as the one after a closing ';', would otherwise mean the current
        // folder to QDir.
        if (folder.isEmpty())
            continue;
        QFile file(QDir(folder).filePath(QString::fromLocal8Bit(confined)));
        if (file.open(QIODevice::ReadOnly)) {
            *data = file.readAll();
            return true;
        }
    }
    return false;
}
