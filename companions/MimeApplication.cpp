/*
 * Finds the desktop entry that opens a file. TypesOf() gives the file's MIME types, and
 * DesktopEntryFor() takes them in that order, asking the mimeapps.list files for ids first and the
 * installed entries last. An id counts only when EntryPath() finds a loadable entry with a command
 * for it, so stale ids are passed over. Order is what decides throughout: the first hit in the
 * type, list and folder order is returned.
 */
#include "MimeApplication.h"

#include "DesktopEntry.h"

#include <IniFile.h>

#include <QDir>
#include <QDirIterator>
#include <QMimeDatabase>

namespace {

QStringList BaseFolders(const char* homeVariable, const QString& homeDefault, const char* listVariable,
                        const QString& listDefault)
{
    QString home = qEnvironmentVariable(homeVariable);
    // An empty variable is treated like an unset one. With neither data variable set, the result
    // is .local/share in the home folder, /usr/local/share and /usr/share, in that order.
    if (home.isEmpty())
        home = QDir::homePath() + homeDefault;
    QString list = qEnvironmentVariable(listVariable);
    if (list.isEmpty())
        list = listDefault;
    return QStringList{home} + list.split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// The mimeapps.list files in the order of their weight.
QStringList MimeAppsLists()
{
    QStringList desktops;
    // The desktop's own lists come before the general one: "GNOME" gives "gnome-mimeapps.list",
    // then "mimeapps.list".
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        desktops.append(desktop.toLower() + QStringLiteral("-mimeapps.list"));
    desktops.append(QStringLiteral("mimeapps.list"));
    QStringList folders = BaseFolders("XDG_CONFIG_HOME", QStringLiteral("/.config"), "XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    folders += MimeApplication::ApplicationFolders();
    QStringList lists;
    // The folder is the outer loop, so the general list in the user's folder still outweighs a
    // desktop's list in a system folder.
    for (const QString& folder : folders) {
        for (const QString& name : desktops)
            lists.append(QDir(folder).filePath(name));
    }
    return lists;
}

// The installed entry of a desktop file id ("vendor-app.desktop" may live
// at "vendor/app.desktop").
QString EntryPath(const QString& id)
{
    // An id is a plain name; with a slash it would be taken as a path below, or outside, the
    // folder.
    if (id.contains(QLatin1Char('/')))
        return {};
    QStringList candidates{id};
    const qsizetype dash = id.indexOf(QLatin1Char('-'));
    // Only the first dash is replaced: "a-b-c.desktop" is also tried as "a/b-c.desktop". The test
    // leaves out names without a dash or with one at the start.
    if (dash > 0)
        candidates.append(QString(id).replace(dash, 1, QLatin1Char('/')));
    for (const QString& folder : MimeApplication::ApplicationFolders()) {
        for (const QString& candidate : candidates) {
            const QString path = QDir(folder).filePath(candidate);
            DesktopEntry entry;
            if (DesktopEntry::Load(path, entry) && !entry.exec.isEmpty())
                return path;
        }
    }
    return {};
}

QStringList ListedIds(const QString& listFile, const char* group, const QString& mimeType)
{
    const QByteArray value = IniFile(listFile).readString(group, mimeType.toUtf8());
    // The value is a list such as "a.desktop;b.desktop;", and skipping empty parts drops the piece
    // after the last semicolon.
    return QString::fromUtf8(value).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QString FirstInstalled(const QStringList& ids, const QStringList& removed)
{
    for (const QString& id : ids) {
        if (removed.contains(id))
            continue;
        const QString path = EntryPath(id);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

// Entries that list the type, by id, an id found first hiding later ones.
QStringList IdsListingType(const QString& mimeType)
{
    QStringList seen;
    QStringList ids;
    for (const QString& folder : MimeApplication::ApplicationFolders()) {
        QStringList here;
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            here.append(QDir(folder).relativeFilePath(it.next()));
        // The iterator promises no order; sorting makes the choice among several entries the same
        // at every call.
        here.sort();
        for (const QString& relative : here) {
            const QString id = QString(relative).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id))
                continue;
            // The id is noted before the entry is loaded. An entry in the user's folder therefore
            // hides a system one of the same id even when it does not list the type.
            seen.append(id);
            DesktopEntry entry;
            if (DesktopEntry::Load(QDir(folder).filePath(relative), entry) && entry.mimeTypes.contains(mimeType))
                ids.append(id);
        }
    }
    return ids;
}

} // namespace

QStringList MimeApplication::ApplicationFolders()
{
    QStringList folders;
    for (const QString& data : BaseFolders("XDG_DATA_HOME", QStringLiteral("/.local/share"), "XDG_DATA_DIRS",
                                           QStringLiteral("/usr/local/share:/usr/share")))
        folders.append(QDir(data).filePath(QStringLiteral("applications")));
    return folders;
}

QStringList MimeApplication::TypesOf(const QString& filePath)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(filePath);
    QStringList types{type.name()};
    for (const QString& ancestor : type.allAncestors()) {
        // The file's own type stays first, and a parent type reached by several ways is tried
        // once.
        if (!types.contains(ancestor))
            types.append(ancestor);
    }
    return types;
}

QString MimeApplication::DesktopEntryFor(const QStringList& mimeTypes)
{
    const QStringList lists = MimeAppsLists();
    // The type is the outermost loop: an entry that merely lists text/x-csrc is preferred to the
    // default for text/plain.
    for (const QString& mimeType : mimeTypes) {
        QStringList removed;
        // Removals are gathered from all lists before any is used, so a removal in one list also
        // covers an addition in another.
        for (const QString& list : lists)
            removed += ListedIds(list, "Removed Associations", mimeType);
        for (const QString& list : lists) {
            // The empty list means that removed associations do not affect an explicit default.
            const QString path = FirstInstalled(ListedIds(list, "Default Applications", mimeType), {});
            if (!path.isEmpty())
                return path;
        }
        for (const QString& list : lists) {
            const QString path = FirstInstalled(ListedIds(list, "Added Associations", mimeType), removed);
            if (!path.isEmpty())
                return path;
        }
        const QString path = FirstInstalled(IdsListingType(mimeType), removed);
        if (!path.isEmpty())
            return path;
    }
    return {};
}
