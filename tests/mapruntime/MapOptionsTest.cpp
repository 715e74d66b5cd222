/*
 * Checks the map settings that several CMapOptions instances share through one memory block. The
 * instance that creates the block fills it from the ini file; later ones attach to it, so a change
 * made by one is seen by the others. The block also lists the window IDs of the instances and
 * holds a tunnel table, both at fixed offsets. CreateSharedSettings has to succeed before an
 * instance is used, with block names private to the test. The last two tests follow cache changes
 * to another instance, first within the process and then from a second process.
 */
#include "ClientFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <functional>

#include <QThread>
#include <QtEndian>

using namespace SharedMapOptions;

namespace {

class MapOptions : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    PrivateBlockNames blockNames;
    QString ini() const { return dir.filePath(QStringLiteral("halvane.ini")); }

    // The block's raw bytes, as another process would map them.
    QByteArray Raw()
    {
        // Opened under the names and size the test's options use, so it attaches to their block; a
        // test calls this while one of its instances is alive.
        SharedBlock block;
        EXPECT_TRUE(block.open(blockNames.names.block, blockNames.names.lock, kSize));
        // The constructor copies the bytes, which is needed because block goes away on return.
        return QByteArray(block.data(), kSize);
    }
    static int IntAt(const QByteArray& raw, int offset)
    {
        // The numbers lie in the block in little-endian order, whatever the order of the machine.
        return qFromLittleEndian<std::int32_t>(raw.constData() + offset);
    }
};

} // namespace

TEST_F(MapOptions, FirstInstanceReadsTheIniFileAndTheSecondSeesItsValues)
{
    IniFile file(ini());
    file.writeString("Maps", "Server", "maps.example");
    file.writeInt("Maps", "Port", 2011);
    file.writeInt("Maps", "Check Version", 1);
    CMapOptions first;
    ASSERT_TRUE(first.CreateSharedSettings(ini(), blockNames.names));
    EXPECT_TRUE(first.CreatedBlock());
    // Changed after the block exists: the second instance must still report maps.example, which
    // shows that it takes the block's values and not the file's.
    file.writeString("Maps", "Server", "changed.example");
    CMapOptions second;
    ASSERT_TRUE(second.CreateSharedSettings(ini(), blockNames.names));
    EXPECT_FALSE(second.CreatedBlock());
    EXPECT_EQ(second.GetServer(), "maps.example");
    EXPECT_EQ(second.GetPort(), 2011);
    EXPECT_EQ(second.GetCheckVersion(), 1);
    second.SetCheckVersion(2);
    EXPECT_EQ(first.GetCheckVersion(), 2);
    EXPECT_EQ(first.GetWindowList(), (QList<std::uint32_t>{first.WindowId(), second.WindowId()}));
}

TEST_F(MapOptions, DefaultsOfAMissingIniFile)
{
    CMapOptions options;
    // A missing ini file is no error; the block is then filled with built-in values.
    ASSERT_TRUE(options.CreateSharedSettings(ini(), blockNames.names));
    EXPECT_EQ(options.GetServerOption(), 1);
    EXPECT_EQ(options.GetServer(), "mapserver");
    EXPECT_EQ(options.GetCacheDir(), "./cache");
    EXPECT_EQ(options.GetPort(), 2004);
    EXPECT_EQ(options.GetCacheSize(), 10240);
    EXPECT_EQ(options.GetCheckVersion(), 0);
    EXPECT_EQ(options.GetNewMapsEnabled(), 1);
    EXPECT_TRUE(options.GetCacheEnabled());
}

TEST_F(MapOptions, FieldsLieAtTheirOffsets)
{
    CMapOptions options;
    ASSERT_TRUE(options.CreateSharedSettings(ini(), blockNames.names));
    options.SetServerOption(1);
    // Longer than the field on purpose. A text field keeps 260 bytes and a closing zero, so the
    // server fills 261 to 520 with its zero at 521, and the cache folder fills 522 to 781 with its
    // zero at 782. Byte 783 is filler that brings the port to 784, a multiple of 4.
    options.SetServer(QByteArray(300, 's'));
    options.SetCacheDir(QByteArray(300, 'c'));
    options.SetPort(2010);
    options.SetCacheEnabled(1);
    options.SetCacheSize(512);
    options.SetCheckVersion(2);
    options.SetNewMapsEnabled(0);
    ASSERT_TRUE(options.AddTunnel(4001, 11, 12));
    const QByteArray raw = Raw();
    EXPECT_EQ(IntAt(raw, 0), 1);
    EXPECT_EQ(raw.mid(4, 257), QByteArray(257, '\0'));
    EXPECT_EQ(raw.mid(261, 260), QByteArray(260, 's'));
    EXPECT_EQ(raw[521], '\0');
    EXPECT_EQ(raw.mid(522, 260), QByteArray(260, 'c'));
    EXPECT_EQ(raw[782], '\0');
    EXPECT_EQ(raw[783], '\0');
    EXPECT_EQ(IntAt(raw, 784), 2010);
    EXPECT_EQ(IntAt(raw, 788), 1);
    EXPECT_EQ(IntAt(raw, 792), 512);
    EXPECT_EQ(IntAt(raw, 796), 2);
    EXPECT_EQ(IntAt(raw, 800), 0);
    // The window list starts here with this instance, and the zero at 808 ends it. Its 257 slots
    // of 4 bytes take 1028 bytes, so the tunnel table begins at 804 + 1028 = 1832.
    EXPECT_EQ(std::uint32_t(IntAt(raw, 804)), options.WindowId());
    EXPECT_EQ(IntAt(raw, 808), 0);
    EXPECT_EQ(IntAt(raw, 1832), 4001);
    EXPECT_EQ(IntAt(raw, 1836), 11);
    EXPECT_EQ(IntAt(raw, 1840), 12);
    EXPECT_EQ(options.GetServer().size(), 260);
}

TEST_F(MapOptions, WindowListRefusesThe257thEntryAndKeepsTheTunnelTable)
{
    CMapOptions first;
    ASSERT_TRUE(first.CreateSharedSettings(ini(), blockNames.names));
    ASSERT_TRUE(first.AddTunnel(4001, 1, 2));
    {
        // 255 more live-looking entries fill the list up to its last slot.
        SharedBlock block;
        ASSERT_TRUE(block.open(blockNames.names.block, blockNames.names.lock, kSize));
        SharedBlock::Locker lock(block);
        // Slot 0 holds the first instance. Filling slots 1 to 255 makes 256 entries and leaves
        // slot 256 as the closing zero.
        for (int i = 1; i < kWindowSlots - 1; ++i)
            qToLittleEndian(first.WindowId(), block.data() + kWindowList + 4 * i);
    }
    CMapOptions late;
    // A full list does not fail the call: the late instance is not registered but still shares the
    // settings and finds the tunnel.
    ASSERT_TRUE(late.CreateSharedSettings(ini(), blockNames.names));
    EXPECT_FALSE(late.IsRegistered());
    const QByteArray raw = Raw();
    // A 257th entry would have overwritten the closing zero, and a reader of the list would then
    // run on into the tunnel table.
    EXPECT_EQ(IntAt(raw, kWindowList + 4 * (kWindowSlots - 1)), 0);
    EXPECT_EQ(IntAt(raw, kTunnelTable), 4001);
    EXPECT_TRUE(late.FindTunnel(4001));
}

TEST_F(MapOptions, EndedInstancesLeaveTheWindowList)
{
    CMapOptions first;
    ASSERT_TRUE(first.CreateSharedSettings(ini(), blockNames.names));
    std::uint32_t gone;
    {
        CMapOptions ended;
        ASSERT_TRUE(ended.CreateSharedSettings(ini(), blockNames.names));
        // Copied while the instance is alive; the end of the scope takes its ID off the list.
        gone = ended.WindowId();
    }
    CMapOptions third;
    ASSERT_TRUE(third.CreateSharedSettings(ini(), blockNames.names));
    EXPECT_EQ(first.GetWindowList(), (QList<std::uint32_t>{first.WindowId(), third.WindowId()}));
    EXPECT_NE(gone, third.WindowId());
}

TEST_F(MapOptions, MapServerChoice)
{
    struct Case
    {
        int serverOption;
        QByteArray server, login, host;
        int port, hostPort;
        QByteArray expectedServer;
        int expectedPort;
    };
    // What the host gives comes first; an empty name or a port of 0 means that it gave none.
    // Without a host name, option 1 takes the login server and option 0 the shared one. Name and
    // port are settled apart: the last case takes the host's name but the shared port 2005.
    const Case cases[] = {
        {1, "shared", "login.host", "", 2004, 0, "login.host", 2004},
        {0, "shared", "login.host", "", 2004, 0, "shared", 2004},
        {1, "shared", "login.host", "given", 2004, 2020, "given", 2020},
        {0, "shared", "", "given", 2005, 0, "given", 2005},
    };
    for (const Case& c : cases) {
        CMapOptions options;
        ASSERT_TRUE(options.CreateSharedSettings(ini(), blockNames.names));
        options.SetServerOption(c.serverOption);
        options.SetServer(c.server);
        options.SetPort(c.port);
        options.SetLoginServer(c.login);
        options.SetHostServer(c.host);
        options.SetHostPort(c.hostPort);
        EXPECT_EQ(options.GetMapServer(), c.expectedServer);
        EXPECT_EQ(options.GetMapServerPort(), c.expectedPort);
    }
}

TEST_F(MapOptions, SettingsGoBackToTheIniFile)
{
    CMapOptions options;
    ASSERT_TRUE(options.CreateSharedSettings(ini(), blockNames.names));
    options.SetServer("maps.site");
    options.SetCheckVersion(1);
    options.SetServerOption(0);
    options.SaveMapSettings(ini());
    IniFile file(ini());
    EXPECT_EQ(file.readString("Maps", "Server"), "maps.site");
    EXPECT_EQ(file.readString("Maps", "Check Version"), "1");
    EXPECT_EQ(file.readString("Maps", "ServerOption"), "0");
    // The cache folder and the port were not changed above, so saving writes settings that still
    // have their defaults too.
    EXPECT_EQ(file.readString("Maps", "Cache Dir"), "./cache");
    EXPECT_EQ(file.readString("Maps", "Port"), "2004");
}

TEST_F(MapOptions, CheckedSetAndHostChangesForgetIt)
{
    CMapOptions options;
    ASSERT_TRUE(options.CreateSharedSettings(ini(), blockNames.names));
    // The first call for a path answers false and marks it, so the second answers true. After the
    // port change the path is new again, and that call marks it once more, which gives the change
    // of host server a mark to forget.
    EXPECT_FALSE(options.CheckedThisSession("cache/maps/a"));
    EXPECT_TRUE(options.CheckedThisSession("cache/maps/a"));
    options.SetHostPort(2005);
    EXPECT_FALSE(options.CheckedThisSession("cache/maps/a"));
    options.SetHostServer("h");
    EXPECT_FALSE(options.IsCheckedThisSession("cache/maps/a"));
}

TEST_F(MapOptions, CacheChangesReachTheOtherInstances)
{
    // Written before the first CreateSharedSettings, because only the instance that creates the
    // block reads the file.
    IniFile(ini()).writeString("Maps", "Cache Dir", dir.filePath("cache").toLocal8Bit());
    CMapOptions a, b;
    ASSERT_TRUE(a.CreateSharedSettings(ini(), blockNames.names));
    ASSERT_TRUE(b.CreateSharedSettings(ini(), blockNames.names));
    MapCache cacheA(a, dir.filePath("sec").toLocal8Bit());
    ASSERT_TRUE(cacheA.WriteCacheFile("x/menu", "12345", MapServerProtocol::Map, 3));
    const QByteArray path = cacheA.GetCachePath("x/menu", MapServerProtocol::Map);
    // The write went through a, and b is asked right after it without running the event loop, so
    // within one process the change has to arrive at once.
    ASSERT_EQ(b.GetCacheList().entries().size(), 1);
    EXPECT_EQ(b.GetCacheList().entries()[0].path, path);
    // The five bytes written count as 9, four more than the content.
    EXPECT_EQ(b.GetCacheList().totalBytes(), 9);
    ASSERT_TRUE(cacheA.DeleteCachedFile("x/menu"));
    EXPECT_TRUE(b.GetCacheList().entries().isEmpty());
    EXPECT_EQ(b.GetCacheList().totalBytes(), 0);
}

TEST_F(MapOptions, CacheChangesOfAnotherProcessReachThisOne)
{
    IniFile(ini()).writeString("Maps", "Cache Dir", dir.filePath("cache").toLocal8Bit());
    CMapOptions mine;
    ASSERT_TRUE(mine.CreateSharedSettings(ini(), blockNames.names));
    QProcess peer;
    peer.start(QStringLiteral(BP_BINARY_DIR "/tests/mapruntime/map_cache_peer"),
               {QString::fromLatin1(blockNames.names.block), QString::fromLatin1(blockNames.names.lock),
                ini(), QStringLiteral("clinical/menu")});
    ASSERT_TRUE(peer.waitForStarted(5000));
    // Runs the event loop while it waits, because news from the other process arrives through it.
    // The condition is asked once more at the end, so a result that came in the last turn still
    // counts.
    auto waitFor = [&](const std::function<bool()>& done) {
        QDeadlineTimer deadline(10000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    };
    const QByteArray path = dir.filePath("cache").toLocal8Bit() + "/maps/clinical/menu";
    ASSERT_TRUE(waitFor([&] { return !mine.GetCacheList().entries().isEmpty(); }));
    EXPECT_EQ(mine.GetCacheList().entries()[0].path, path);
    EXPECT_EQ(mine.GetCacheList().totalBytes(), 7);
    // Written only after the entry has been seen, so that its arrival and its removal are checked
    // one after the other.
    peer.write("go\n");
    ASSERT_TRUE(waitFor([&] { return mine.GetCacheList().entries().isEmpty(); }));
    EXPECT_EQ(mine.GetCacheList().totalBytes(), 0);
    // The loop above may already have seen the peer end; waitForFinished is false then.
    EXPECT_TRUE(peer.state() == QProcess::NotRunning || peer.waitForFinished(5000));
    EXPECT_EQ(peer.exitCode(), 0);
}
