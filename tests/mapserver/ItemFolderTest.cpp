/*
 * Checks that ItemFolder carries items, descriptions and groups between an ItemStore and a folder
 * tree without loss and without leaving that tree. Import and Export return the number of items
 * and descriptions handled, or -1 with an error text. Every test gets its own temporary folder
 * with an open database in it, and the round trip opens a second database to compare with the
 * first.
 */
#include "ItemFolder.h"
#include "ItemStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class Folder : public ::testing::Test
{
protected:
    // Declared before the store on purpose: members are destroyed in reverse order, so the store
    // goes before the folder that holds its database is deleted.
    QTemporaryDir dir;
    ItemStore store;

    void SetUp() override { ASSERT_TRUE(Open(store, "items.sqlite")); }
    bool Open(ItemStore& s, const QString& name)
    {
        QString error;
        const bool ok = s.Open(dir.filePath(name), &error);
        EXPECT_TRUE(ok) << error.toStdString();
        return ok;
    }
    // Creates the parent folders too, so a test can lay out a tree just by naming its files.
    void Write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A missing file gives a marker text, so it cannot be mistaken for an empty one.
    QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
};

// Uses lstat, which reports on a symbolic link itself and not on its target. Gives the nine
// permission bits, or -1 if the path does not exist.
int modeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

} // namespace

TEST_F(Folder, ImportKeepsNamesBelowTheirFolders)
{
    const QString seed = dir.filePath("seed");
    Write(seed + "/maps/clinical/menu", "MENU");
    Write(seed + "/images/logo.bmp", "BMP");
    Write(seed + "/bd/clinical/menu", "PNG");
    Write(seed + "/ps/menu.ps", "PS");
    Write(seed + "/security/clinical/menu", "1x\n0\n");
    // A description file has one field per line: text, appcode, custcode and Y for torv.
    Write(seed + "/descriptions/clinical/menu", "The menu\nAPP\nCUST\nY\n");
    // The blank line must not become a group. Groups are also left out of the count, so the result
    // below is 6: five items and one description.
    Write(seed + "/groups.txt", "GRPA1 Nurses\n\nGRPB1 Doctors\n");
    QString error;
    EXPECT_EQ(ItemFolder::Import(store, seed, &error), 6) << error.toStdString();
    EXPECT_EQ(store.Get(1, "clinical/menu")->data, "MENU");
    EXPECT_EQ(store.Get(2, "logo.bmp")->data, "BMP");
    EXPECT_EQ(store.Get(3, "menu.ps")->data, "PS");
    EXPECT_EQ(store.Get(4, "clinical/menu")->data, "PNG");
    EXPECT_EQ(store.Get(5, "clinical/menu")->data, "1x\n0\n");
    const std::optional<ItemStore::Description> d = store.GetDescription("clinical/menu");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->text, "The menu");
    EXPECT_EQ(d->appcode, "APP");
    EXPECT_EQ(d->custcode, "CUST");
    EXPECT_TRUE(d->torv);
    EXPECT_EQ(store.Groups(), QByteArrayList({"GRPA1 Nurses", "GRPB1 Doctors"}));
    EXPECT_EQ(ItemFolder::Import(store, dir.filePath("none"), &error), -1);
    EXPECT_FALSE(error.isEmpty());
}

// The names are chosen to break a plain mapping to paths: an item that is also a folder of others,
// steps out of the tree, empty path parts, percent signs that look like escapes, control
// characters and bytes that are not UTF-8.
TEST_F(Folder, ExportThenImportGivesEveryItemBackByteForByte)
{
    const QByteArrayList names = {"ward", "ward/beds", "ward/beds/north", "../../outside", "/etc/evil",
                                  "a//b", "ward/", ".", "..", ".hidden", "100%", "100%25", "x%",
                                  "%_", "line\nbreak", "tab\there", QByteArray("caf\xE9", 4),
                                  QByteArray("nul\0byte", 8), "back\\slash", "with space"};
    const QByteArray binary = QByteArray("\x00\x01\xFF\r\n", 5);
    // The content includes type and name, so an item restored under the wrong one shows up as a
    // difference.
    for (int type = 1; type <= 5; ++type)
        for (const QByteArray& name : names)
            ASSERT_NE(store.Put(type, name, QByteArray::number(type) + name + binary), 0);
    // Descriptions and groups are stored as lines, so line breaks and outer spaces have to be
    // escaped to survive. The group "%41" must come back as it is and not as "A".
    const ItemStore::Description tricky{" leading%and\ntrailing ", "AP\rP", "", true};
    ASSERT_TRUE(store.PutDescription("ward", {"Ward", "A", "C", false}));
    ASSERT_TRUE(store.PutDescription("ward/beds", tricky));
    for (const QByteArray& group : {QByteArray("GRPA1 Nurses"), QByteArray(" GRPB1 50% "), QByteArray("%41")})
        ASSERT_TRUE(store.AddGroup(group));

    QString error;
    const QString out = dir.filePath("backup");
    // 20 names in five types and two descriptions make 102; the three groups do not count.
    const int total = 5 * int(names.size()) + 2;
    ASSERT_EQ(ItemFolder::Export(store, out, &error), total) << error.toStdString();
    // "ward" is both an item and the folder of "ward/beds". A path cannot be both, so the item's
    // file gets a trailing percent sign and the folder keeps the plain name.
    EXPECT_EQ(modeOf(out + "/maps/ward%"), 0600);
    EXPECT_EQ(modeOf(out + "/maps/ward"), 0700);
    EXPECT_EQ(modeOf(out + "/security/ward/beds%"), 0600);

    ItemStore restored;
    ASSERT_TRUE(Open(restored, "restored.sqlite"));
    ASSERT_EQ(ItemFolder::Import(restored, out, &error), total) << error.toStdString();
    for (int type = 1; type <= 5; ++type) {
        EXPECT_EQ(restored.Names(type), store.Names(type)) << type;
        for (const QByteArray& name : names)
            EXPECT_EQ(restored.Get(type, name)->data, store.Get(type, name)->data) << name.constData();
    }
    EXPECT_EQ(restored.DescriptionNames(), QByteArrayList({"ward", "ward/beds"}));
    const std::optional<ItemStore::Description> d = restored.GetDescription("ward/beds");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->text, tricky.text);
    EXPECT_EQ(d->appcode, tricky.appcode);
    EXPECT_EQ(d->custcode, tricky.custcode);
    EXPECT_TRUE(d->torv);
    EXPECT_FALSE(restored.GetDescription("ward")->torv);
    EXPECT_EQ(restored.Groups(), store.Groups());
    // Nothing landed beside the backup.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"backup", "items.sqlite", "items.sqlite-shm", "items.sqlite-wal", "restored.sqlite",
                           "restored.sqlite-shm", "restored.sqlite-wal"}));
}

TEST_F(Folder, NeitherImportNorExportFollowsASymbolicLink)
{
    const QString outside = dir.filePath("outside");
    Write(outside + "/secret", "SECRET");
    const QString seed = dir.filePath("seed");
    Write(seed + "/maps/menu", "MENU");
    ASSERT_TRUE(QFile::link(outside + "/secret", seed + "/maps/linked"));
    // If this link were followed, the import would also find "folder/secret" and count more than
    // the one real file.
    ASSERT_TRUE(QFile::link(outside, seed + "/maps/folder"));
    QString error;
    EXPECT_EQ(ItemFolder::Import(store, seed, &error), 1) << error.toStdString();
    EXPECT_EQ(store.Names(1), QByteArrayList({"menu"}));

    // A backup folder with a planted link to a file and to a folder.
    const QString out = dir.filePath("backup");
    Write(out + "/maps/placeholder", "");
    ASSERT_TRUE(QFile::link(outside + "/secret", out + "/maps/menu"));
    // The planted link is replaced by a regular file. Writing through it would have overwritten
    // the file outside.
    EXPECT_EQ(ItemFolder::Export(store, out, &error), 1) << error.toStdString();
    EXPECT_EQ(Read(outside + "/secret"), "SECRET");
    EXPECT_FALSE(QFileInfo(out + "/maps/menu").isSymLink());
    EXPECT_EQ(Read(out + "/maps/menu"), "MENU");

    store.Put(1, "clinical/menu", "MENU");
    // A link in place of a folder makes the whole export fail, with an error that names it, before
    // anything is written behind the link.
    ASSERT_TRUE(QFile::link(outside, out + "/maps/clinical"));
    EXPECT_EQ(ItemFolder::Export(store, out, &error), -1);
    EXPECT_TRUE(error.contains("clinical")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(outside + "/menu"));
}

TEST_F(Folder, TheDatabaseIsTheOwnersOnly)
{
    EXPECT_EQ(modeOf(dir.filePath("items.sqlite")), 0600);
    // The write comes first so that the write-ahead log is in use when its mode is read.
    store.Put(1, "menu", "MENU");
    EXPECT_EQ(modeOf(dir.filePath("items.sqlite-wal")), 0600);
}
