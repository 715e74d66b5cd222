#include "ItemFolder.h"

#include "ItemStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

struct TypeFolder
{
    int type;
    const char* folder;
};

constexpr TypeFolder kFolders[] = {{1, "maps"}, {2, "images"}, {3, "ps"}, {4, "bd"}, {5, "security"}};
constexpr char kGroupsFile[] = "groups.txt";

// Names with an empty, "." or ".." part never become files.
bool safeName(const QByteArray& name)
{
    if (name.isEmpty() || name.startsWith('/') || name.contains('\\'))
        return false;
    for (const QByteArray& part : name.split('/'))
        if (part.isEmpty() || part == "." || part == "..")
            return false;
    return true;
}

} // namespace

int ItemFolder::Import(ItemStore& store, const QString& folder, QString* error)
{
    const QDir root(QFileInfo(folder).absoluteFilePath());
    if (!root.exists()) {
        *error = QStringLiteral("No such folder: %1").arg(folder);
        return -1;
    }
    int count = 0;
    for (const TypeFolder& tf : kFolders) {
        const QDir dir(root.filePath(QString::fromLatin1(tf.folder)));
        if (!dir.exists())
            continue;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                *error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
                return -1;
            }
            const QByteArray name = dir.relativeFilePath(path).toLocal8Bit();
            if (store.Put(tf.type, name, file.readAll()) == 0) {
                *error = QStringLiteral("Cannot store %1").arg(path);
                return -1;
            }
            ++count;
        }
    }
    QFile groups(root.filePath(QString::fromLatin1(kGroupsFile)));
    if (groups.open(QIODevice::ReadOnly))
        for (const QByteArray& line : groups.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                store.AddGroup(line.trimmed());
    return count;
}

int ItemFolder::Export(ItemStore& store, const QString& folder, QString* error)
{
    const QDir root(folder);
    int count = 0;
    for (const TypeFolder& tf : kFolders) {
        for (const QByteArray& name : store.Names(tf.type)) {
            if (!safeName(name)) {
                qWarning("mapserver: item \"%s\" has no file name; not exported", name.constData());
                continue;
            }
            const QString path =
                root.filePath(QString::fromLatin1(tf.folder) + '/' + QString::fromLocal8Bit(name));
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            const std::optional<ItemStore::Item> item = store.Get(tf.type, name);
            if (!item || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                file.write(item->data) != item->data.size()) {
                *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
                return -1;
            }
            ++count;
        }
    }
    const QByteArrayList groups = store.Groups();
    if (!groups.isEmpty()) {
        QFile file(root.filePath(QString::fromLatin1(kGroupsFile)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(groups.join('\n') + '\n') < 0) {
            *error = QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString());
            return -1;
        }
    }
    return count;
}
