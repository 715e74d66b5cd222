/*
 * Runs the map cache against folders that the tests set in the client's options. Names are first
 * confined to relative paths, then placed in a subfolder by type, and contents are written and
 * read back both through the cache and straight from disk. The cache looks up its folder on use,
 * so SetCacheDir takes effect on the cache object that already exists. Map and image files begin
 * with a four-byte version, low byte first, while security files hold the text alone.
 */
#include "ClientFixture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QThread>

using namespace MapServerProtocol;

namespace {

class MapCacheFiles : public MapClientFixture
{
protected:
    void SetUp() override { StartClient(1); }
};

} // namespace

TEST(MapCacheNames, HostileNamesStayBelowTheirFolder)
{
    struct Case
    {
        QByteArray name, confined;
    };
    // An empty result means the name is refused. Both slashes separate parts, and "." and empty
    // parts drop out, so "./a//b/" becomes "a/b". A ".." part is refused rather than resolved, but
    // "..b" is an ordinary name. The NUL case gives its length of 3, since the literal alone would
    // end at "a".
    const Case cases[] = {
        {"ABC/MENU", "ABC/MENU"},
        {"ABC\\MENU", "ABC/MENU"},
        {"./a//b/", "a/b"},
        {"/etc/passwd", ""},
        {"\\etc\\passwd", ""},
        {"../x", ""},
        {"a/../../x", ""},
        {"a\\..\\x", ""},
        {"..", ""},
        {"", ""},
        {QByteArray("a\0b", 3), ""},
        {"a/..b/c", "a/..b/c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapCache::ConfineName(c.name), c.confined) << c.name.constData();
}

TEST_F(MapCacheFiles, PathsByTypeAndFoldersMadeOnWrite)
{
    options.SetCacheDir("./cache");
    EXPECT_EQ(cache->GetCachePath("ABC/MENU", Map), "./cache/maps/ABC/MENU");
    EXPECT_EQ(cache->GetCachePath("i.bmp", Image), "./cache/images/i.bmp");
    EXPECT_EQ(cache->GetCachePath("b", Backdrop), "./cache/bd/b");
    EXPECT_EQ(cache->GetCachePath("../b", Backdrop), "");
    EXPECT_EQ(cache->GetCachePath("p", PostScript), "");
    options.SetCacheDir(".\\cache");
    EXPECT_EQ(cache->GetCachePath("ABC\\MENU", Map), "./cache/maps/ABC/MENU");
    // Only the ending is compared, so the check does not depend on where the security folder is
    // rooted.
    EXPECT_TRUE(cache->GetCachePath("clinical/sec", Security).endsWith("/security/clinical/sec"));

    options.SetCacheDir(CacheDir());
    EXPECT_FALSE(QFileInfo::exists(QString::fromLocal8Bit(CacheDir())));
    // One write has to make the cache folder, "maps" and "ABC". The version has four different
    // bytes, so a wrong byte order would show: 0x01020304 is stored as 04 03 02 01.
    ASSERT_TRUE(cache->WriteCacheFile("ABC/MENU", "data", Map, 0x01020304));
    EXPECT_EQ(CacheFile("maps/ABC/MENU"), QByteArray("\x04\x03\x02\x01", 4) + "data");
    EXPECT_FALSE(cache->WriteCacheFile("../../escape", "data", Map, 1));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("escape")));
}

TEST_F(MapCacheFiles, VersionsAndReading)
{
    // Empty content is still a valid file of four bytes. A version of 0 is the answer for a
    // missing file and for one too short to hold a version.
    ASSERT_TRUE(cache->WriteCacheFile("m", "", Map, 9));
    EXPECT_EQ(CacheFile("maps/m"), Le32(9));
    EXPECT_EQ(cache->ReadCachedVersion("m", Map), 9);
    EXPECT_EQ(cache->ReadCachedVersion("missing", Map), 0);
    {
        // The inner block closes the file, which flushes its three bytes before the cache reads
        // them.
        QFile shortFile(QString::fromLocal8Bit(cache->GetCachePath("short", Image)));
        QDir().mkpath(QFileInfo(shortFile).path());
        ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
        shortFile.write("abc");
    }
    EXPECT_EQ(cache->ReadCachedVersion("short", Image), 0);
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    EXPECT_FALSE(cache->ReadCachedFile("short", out, Image));

    ASSERT_TRUE(cache->WriteCacheFile("i", "IMAGE", Image, 4));
    const QString path = QString::fromLocal8Bit(cache->GetCachePath("i", Image));
    QFile touch(path);
    ASSERT_TRUE(touch.open(QIODevice::ReadWrite));
    // The file is dated two days back, so a recent time after the read can only come from the read
    // itself.
    touch.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime);
    touch.close();
    QBuffer image;
    image.open(QIODevice::ReadWrite);
    ASSERT_TRUE(cache->ReadCachedFile("i", image, Image));
    EXPECT_EQ(image.data(), "IMAGE");
    // The buffer is left at its start, ready to be read by the caller.
    EXPECT_EQ(image.pos(), 0);
    EXPECT_GT(QFileInfo(path).lastModified(), QDateTime::currentDateTime().addSecs(-60));
    EXPECT_EQ(CacheFile("images/i"), Le32(4) + "IMAGE");
    ASSERT_FALSE(options.GetCacheList().entries().isEmpty());
    EXPECT_EQ(options.GetCacheList().entries().last().path, cache->GetCachePath("i", Image));
}

TEST_F(MapCacheFiles, SecurityFilesHaveNoVersion)
{
    // The version 77 is dropped, and asking for it gives 0 instead of taking the first four
    // characters for a number.
    ASSERT_TRUE(cache->WriteCacheFile("clinical/menu", "1text\n1\n", Security, 77));
    QFile file(QString::fromLocal8Bit(cache->GetCachePath("clinical/menu", Security)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "1text\n1\n");
    EXPECT_EQ(cache->ReadCachedVersion("clinical/menu", Security), 0);
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    ASSERT_TRUE(cache->ReadCachedFile("clinical/menu", out, Security));
    EXPECT_EQ(out.data(), "1text\n1\n");
}

// Cache and security files are the user's alone, and a link planted below
// the cache folder leads no write outside it.
TEST_F(MapCacheFiles, FilesAreOwnerOnlyAndNoLinkLeadsOutside)
{
    options.SetCacheDir(CacheDir());
    QTemporaryDir outside;
    const QString cacheRoot = QString::fromLocal8Bit(CacheDir());
    QDir().mkpath(cacheRoot + "/maps");
    // The link's target does not exist, so a write that followed the link would create it and
    // leave the outside folder no longer empty.
    ASSERT_TRUE(QFile::link(outside.filePath("menu"), cacheRoot + "/maps/MENU"));
    ASSERT_TRUE(QFile::link(outside.path(), cacheRoot + "/maps/linked"));
    ASSERT_TRUE(cache->WriteCacheFile("MENU", "data", Map, 1));
    // A link in the file's own place is replaced by a real file, but a link used as a folder on
    // the way makes the write fail.
    EXPECT_FALSE(QFileInfo(cacheRoot + "/maps/MENU").isSymLink());
    EXPECT_FALSE(cache->WriteCacheFile("linked/MENU", "data", Map, 1));
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    ASSERT_TRUE(cache->WriteCacheFile("clinical/menu", "1text\n1\n", Security, 0));
    // In Qt's permission bits the last two hex digits are group and others, so 0x0077 covers read,
    // write and execute for both.
    const QFileDevice::Permissions others(0x0077);
    for (const QByteArray& path : {cache->GetCachePath("MENU", Map), cache->GetCachePath("clinical/menu", Security)})
        EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(path)).permissions() & others, QFileDevice::Permissions())
            << path.constData();
}
