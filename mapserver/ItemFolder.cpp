/*
 * Moves items, descriptions and security groups between an ItemStore and a folder tree, in both
 * directions. Item names pass through fileName on the way out and itemName on the way in;
 * descriptions and groups become text lines through encodeLine and come back through decode. A
 * change to one of a pair needs the matching change to its partner. Work stops at the first
 * failure reported, and what was stored or written before it stays.
 */
#include "ItemFolder.h"

#include "ContainedFiles.h"
#include "ItemStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

struct TypeFolder
{
    int type;
    const char* folder;
};

constexpr TypeFolder kFolders[] = {{1, "maps"}, {2, "images"}, {3, "ps"}, {4, "bd"}, {5, "security"}};
constexpr char kDescriptions[] = "descriptions";
constexpr char kGroupsFile[] = "groups.txt";
constexpr mode_t kFileMode = 0600, kFolderMode = 0700;
// Ends an item's file name when the same name is also a folder.
constexpr char kItemMark = '%';
// A literal % is written %25 and _ is no hex digit, so no encoded name can equal this mark for an
// empty part.
constexpr char kEmptyPart[] = "%_";

QByteArray escaped(char c)
{
    // The cast keeps bytes from 0x80 up positive where char is signed: 0xE9 gives %E9, and 0x0A is
    // padded to %0A.
    return '%' + QByteArray::number(uchar(c), 16).rightJustified(2, '0').toUpper();
}

// One part of a name as a file name: the bytes a file name cannot hold, or
// that would not read back the same, as %XX; an empty part as "%_".
QByteArray encodePart(const QByteArray& part)
{
    if (part.isEmpty())
        return kEmptyPart;
    // As path parts these would mean the folder itself or its parent. ".." becomes %2E%2E, while a
    // dot elsewhere, as in ".ward", stays.
    if (part == "." || part == "..")
        return QByteArray("%2E").repeated(part.size());
    QByteArray out;
    for (char c : part) {
        const uchar u = uchar(c);
        out += u < 0x20 || u >= 0x7F || c == '%' ? escaped(c) : QByteArray(1, c);
    }
    return out;
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// %XX back to the byte; any other "%" is itself.
QByteArray decode(const QByteArray& text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Both digits must be there: 50%25 gives 50%, but %4 at the very end and %_ stay as they
        // are.
        if (text[i] == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
            out += char(text.mid(i + 1, 2).toUInt(nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

QByteArray decodePart(QByteArray part)
{
    // Encoding leaves no bare % at the end of a name, so one found there is taken as the folder
    // mark. It goes first: an empty part that is also a folder is %_% and must become %_ before
    // the comparison.
    if (part.endsWith(kItemMark))
        part.chop(1);
    return part == kEmptyPart ? QByteArray() : decode(part);
}

// A line of a text file: "%", line ends and blanks at either end as %XX.
QByteArray encodeLine(const QByteArray& line)
{
    QByteArray out;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inner blanks can stay, but Import trims group lines before decoding, so " a b" is
        // written %20a b.
        const bool edgeBlank = (c == ' ' || c == '\t') && (i == 0 || i + 1 == line.size());
        out += c == '%' || c == '\n' || c == '\r' || edgeBlank ? escaped(c) : QByteArray(1, c);
    }
    return out;
}

QByteArray descriptionFile(const ItemStore::Description& d)
{
    return encodeLine(d.text) + '\n' + encodeLine(d.appcode) + '\n' + encodeLine(d.custcode) + '\n' +
           (d.torv ? "Y\n" : "N\n");
}

std::optional<ItemStore::Description> parseDescription(const QByteArray& bytes)
{
    // The closing line end yields a fifth, empty piece; whatever comes after the fourth line is
    // ignored.
    QByteArrayList lines = bytes.split('\n');
    if (lines.size() < 4)
        return std::nullopt;
    return ItemStore::Description{decode(lines[0]), decode(lines[1]), decode(lines[2]),
                                  lines[3].trimmed() == "Y"};
}

// Every regular file below the folder as its relative name; links are left
// out with a warning.
QByteArrayList filesBelow(const QString& folder)
{
    QByteArrayList files;
    const QDir dir(folder);
    // Hidden files count, because an item name may start with a dot. Without the FollowSymlinks
    // flag the walk does not enter linked folders. A folder that does not exist gives an empty
    // list, so Import works with only some of the subfolders present.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).isSymLink()) {
            qWarning("mapserver: %s is a symbolic link; not imported", qPrintable(path));
            continue;
        }
        files.append(QFile::encodeName(dir.relativeFilePath(path)));
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The names that are also folders of other names ("a" and "a/b" of "a/b/c").
QSet<QByteArray> folderNames(const QByteArrayList& names)
{
    QSet<QByteArray> folders;
    for (const QByteArray& name : names)
        for (qsizetype slash = name.indexOf('/'); slash >= 0; slash = name.indexOf('/', slash + 1))
            folders.insert(name.left(slash));
    return folders;
}

// An item name as a relative file name and back.
QByteArray fileName(const QByteArray& name, bool isAlsoFolder)
{
    QByteArrayList parts;
    // An empty part must keep its place in the path: a//b becomes a/%_/b, where two bare slashes
    // would count as one to the file system.
    for (const QByteArray& part : name.split('/'))
        parts.append(encodePart(part));
    return parts.join('/') + (isAlsoFolder ? QByteArray(1, kItemMark) : QByteArray());
}

QByteArray itemName(const QByteArray& file)
{
    QByteArrayList parts;
    for (const QByteArray& part : file.split('/'))
        parts.append(decodePart(part));
    return parts.join('/');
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
        const QString dir = root.filePath(QString::fromLatin1(tf.folder));
        for (const QByteArray& file : filesBelow(dir)) {
            const std::optional<QByteArray> bytes = ContainedFiles::Read(dir, file, error);
            if (!bytes)
                return -1;
            // Put commits each item by itself and gives it a new version even when the bytes are
            // unchanged. Items that have no file here are left in the store.
            if (store.Put(tf.type, itemName(file), *bytes) == 0) {
                *error = QStringLiteral("Cannot store %1/%2").arg(dir, QFile::decodeName(file));
                return -1;
            }
            ++count;
        }
    }
    const QString descriptions = root.filePath(QString::fromLatin1(kDescriptions));
    for (const QByteArray& file : filesBelow(descriptions)) {
        const std::optional<QByteArray> bytes = ContainedFiles::Read(descriptions, file, error);
        if (!bytes)
            return -1;
        const std::optional<ItemStore::Description> d = parseDescription(*bytes);
        if (!d || !store.PutDescription(itemName(file), *d)) {
            *error = QStringLiteral("Cannot store the description %1/%2").arg(descriptions, QFile::decodeName(file));
            return -1;
        }
        ++count;
    }
    if (QFileInfo::exists(root.filePath(QString::fromLatin1(kGroupsFile)))) {
        const std::optional<QByteArray> groups = ContainedFiles::Read(root.path(), kGroupsFile, error);
        if (!groups)
            return -1;
        // Trimming comes before decoding, so %20a keeps its blank and becomes " a". A group the
        // store already has is ignored, and groups do not enter the count.
        for (const QByteArray& line : groups->split('\n'))
            if (!line.trimmed().isEmpty())
                store.AddGroup(decode(line.trimmed()));
    }
    return count;
}

int ItemFolder::Export(ItemStore& store, const QString& folder, QString* error)
{
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("Cannot make the folder %1").arg(folder);
        return -1;
    }
    int count = 0;
    auto write = [&](const char* subfolder, const QByteArray& file, const QByteArray& bytes) {
        // The parentheses make '/' + file a QByteArray first; subfolder + '/' alone would be
        // pointer arithmetic.
        if (!ContainedFiles::Write(folder, subfolder + ('/' + file), bytes, error, kFileMode, kFolderMode))
            return false;
        ++count;
        return true;
    };
    for (const TypeFolder& tf : kFolders) {
        const QByteArrayList names = store.Names(tf.type);
        // Folder marks are worked out per type, since each type has a folder to itself: a map
        // "ward" and an image "ward/beds" do not clash.
        const QSet<QByteArray> folders = folderNames(names);
        for (const QByteArray& name : names) {
            const std::optional<ItemStore::Item> item = store.Get(tf.type, name);
            if (!item) {
                *error = QStringLiteral("Cannot read the item %1").arg(QString::fromLatin1(name));
                return -1;
            }
            if (!write(tf.folder, fileName(name, folders.contains(name)), item->data))
                return -1;
        }
    }
    const QByteArrayList described = store.DescriptionNames();
    const QSet<QByteArray> folders = folderNames(described);
    for (const QByteArray& name : described) {
        const std::optional<ItemStore::Description> d = store.GetDescription(name);
        if (!d) {
            *error = QStringLiteral("Cannot read the description of %1").arg(QString::fromLatin1(name));
            return -1;
        }
        if (!write(kDescriptions, fileName(name, folders.contains(name)), descriptionFile(*d)))
            return -1;
    }
    const QByteArrayList groups = store.Groups();
    if (!groups.isEmpty()) {
        QByteArray lines;
        for (const QByteArray& group : groups)
            lines += encodeLine(group) + '\n';
        // Written directly and not through the lambda, so that the groups file is not counted.
        if (!ContainedFiles::Write(folder, kGroupsFile, lines, error, kFileMode, kFolderMode))
            return -1;
    }
    return count;
}
