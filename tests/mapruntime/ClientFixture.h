/*
 * Gives tests a map client with settings, cache and history of its own, so that they can run side
 * by side. StartClient writes an ini file, loads the shared settings from it and then builds the
 * server connection, the cache and the context, in that order. Until it has run, those three
 * pointers are null, so a derived fixture calls it before using them.
 */
#pragma once

#include <QByteArrayList>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>
#include <sys/mman.h>

#include "IniFile.h"
#include "LvEditDoc.h"
#include "MapCache.h"
#include "MapClientContext.h"
#include "MapHistory.h"
#include "MapOptions.h"
#include "MapServerClient.h"
#include "MessageBox.h"
#include "SharedBlock.h"

// Shared-block names of their own, removed afterwards, so that parallel test
// programs never share settings.
struct PrivateBlockNames
{
    SharedMapOptions::Names names;
    PrivateBlockNames()
    {
        const QByteArray tag = QUuid::createUuid().toByteArray(QUuid::Id128);
        names.block = "maptest-" + tag;
        names.lock = "maptest-lock-" + tag;
    }
    ~PrivateBlockNames()
    {
        // The lock has a companion block named after it with .users added, so three names go. The
        // result is ignored, since a name that was not created has nothing to remove.
        for (const QByteArray& n : {names.block, names.lock, names.lock + ".users"})
            shm_unlink(("/" + SharedBlock::userName(n)).constData());
    }
};

// A client's map settings, connection, cache and history in a temporary
// folder; messages shown are collected.
class MapClientFixture : public ::testing::Test
{
protected:
    // Members are destroyed in reverse order: the context goes before the cache and server, the
    // options before their block names, and the folder last.
    QTemporaryDir dir;
    PrivateBlockNames blockNames;
    CMapOptions options;
    std::unique_ptr<MapServerClient> server;
    std::unique_ptr<MapCache> cache;
    MapHistory history{20};
    std::unique_ptr<MapClientContext> context;
    QStringList messages;

    QString IniPath() const { return dir.filePath(QStringLiteral("halvane.ini")); }
    QByteArray CacheDir() const { return dir.filePath(QStringLiteral("cache")).toLocal8Bit(); }

    // Settings for a map server at 127.0.0.2 and the port.
    void StartClient(quint16 port, int checkVersion = 0, int guardMs = CPersistentSock::kGuardMs,
                     const QByteArray& windowId = "ABC")
    {
        IniFile ini(IniPath());
        ini.writeString("Maps", "Server", "127.0.0.2");
        ini.writeInt("Maps", "ServerOption", 0);
        ini.writeInt("Maps", "Port", port);
        ini.writeString("Maps", "Cache Dir", CacheDir());
        ini.writeInt("Maps", "Check Version", checkVersion);
        ASSERT_TRUE(options.CreateSharedSettings(IniPath(), blockNames.names));
        server = std::make_unique<MapServerClient>(options, windowId, guardMs);
        cache = std::make_unique<MapCache>(options, dir.filePath(QStringLiteral("security")).toLocal8Bit());
        context.reset(new MapClientContext{options, *server, *cache, history, {}, false, {}});
        // Answering OK at once keeps a test from waiting for a user.
        MessageBox::setResponder([this](const MessageBox::Request& r) {
            messages.append(r.text);
            return int(MessageBox::IdOk);
        });
    }
    // The responder captures this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { MessageBox::setResponder(nullptr); }

    // The path is relative to the folder CacheDir names. A missing file and an empty one both give
    // an empty array.
    QByteArray CacheFile(const QByteArray& relative) const
    {
        QFile f(dir.filePath(QStringLiteral("cache/") + QString::fromLatin1(relative)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
public:
    // Lowest byte first: 258 gives 02 01 00 00, and -1 gives four FF bytes.
    static QByteArray Le32(int v)
    {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = char(v >> (8 * i) & 0xFF);
        return b;
    }
    // Highest byte first: 258 gives 00 00 01 02.
    static QByteArray Be32(int v)
    {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[3 - i] = char(v >> (8 * i) & 0xFF);
        return b;
    }
};
