// Feeds outside command texts to both map-command dispatchers against a
// loaded map of a rectangle, a text and a line: one command per line, the
// first byte choosing the dispatcher.
#include "IniFile.h"
#include "LvEditDoc.h"
#include "LvLine.h"
#include "LvRect.h"
#include "LvText.h"
#include "MapCache.h"
#include "MapCommandDispatcher.h"
#include "MapEventChannel.h"
#include "MapHistory.h"
#include "MapOptions.h"
#include "MapServerClient.h"
#include "MapSession.h"
#include "MessageBox.h"
#include "SharedBlock.h"
#include "TrafficLog.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUuid>
#include <cstddef>
#include <cstdint>
#include <sys/mman.h>

namespace {

// Session stub that drops what it is sent and only adds up the sizes. TakeHostFile has no file to
// give.
class DiscardingSession : public IMapSession
{
public:
    void Send(const QByteArray& text) override { bytes += text.size(); }
    bool IsShowMapEvents() const override { return true; }
    void SetStatusText(const QByteArray& text) override { bytes += text.size(); }
    void PutTransferText(const QByteArray& text) override { bytes += text.size(); }
    std::optional<QByteArray> TakeHostFile() override { return std::nullopt; }
    void SignOffNow() override {}
    qsizetype bytes = 0;
};

// Surroundings built once and kept for all inputs. Members are destroyed in reverse order, so
// context goes before the history, cache, server and options it was built from.
struct World
{
    // QCoreApplication holds on to argc and argv by reference, so they are members declared before
    // app and outlive it.
    int argc = 1;
    char name[8] = "fuzz";
    char* argv[1] = {name};
    QCoreApplication app{argc, argv};
    QTemporaryDir dir;
    CMapOptions options;
    std::unique_ptr<MapServerClient> server;
    std::unique_ptr<MapCache> cache;
    MapHistory history{5};
    std::unique_ptr<MapClientContext> context;
    SharedMapOptions::Names names;

    // POSIX shared memory outlives the process unless unlinked. Unlinking removes only the name,
    // so mappings that options may still hold at this point remain valid.
    ~World()
    {
        for (const QByteArray& n : {SharedBlock::userName(names.block), SharedBlock::userName(names.lock),
                                    SharedBlock::userName(names.lock) + ".users"})
            shm_unlink(("/" + n).constData());
    }

    World()
    {
        // Answers each message box with OK in code, as no user is there to do it.
        MessageBox::setResponder([](const MessageBox::Request&) { return int(MessageBox::IdOk); });
        const QString ini = dir.filePath(QStringLiteral("halvane.ini"));
        IniFile(ini).writeString("Maps", "Cache Dir", dir.filePath(QStringLiteral("cache")).toLocal8Bit());
        // A new id for each process keeps parallel runs from sharing a block. Id128 yields 32 hex
        // digits without braces or dashes.
        const QByteArray tag = QUuid::createUuid().toByteArray(QUuid::Id128);
        names.block = "mapfuzz-" + tag;
        names.lock = "mapfuzz-lock-" + tag;
        options.CreateSharedSettings(ini, names);
        server = std::make_unique<MapServerClient>(options, "FUZZ");
        cache = std::make_unique<MapCache>(options, dir.filePath(QStringLiteral("security")).toLocal8Bit());
        context.reset(new MapClientContext{options, *server, *cache, history, {}, false, {}});
    }
};

// Gives the object a fixed id and hands its ownership to the document's list.
template <typename T>
void Add(CLvEditDoc& doc, int id)
{
    auto o = std::make_unique<T>();
    o->ID = id;
    doc.GetObjects().AddTail(std::move(o));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static World world;
    TrafficLog log(world.dir.path(), 1);
    DiscardingSession session;
    // The lambda captures session by reference, so session has to be declared before events and
    // outlive it.
    MapEventChannel events(log, [&session] { return &session; });
    // A new document for each input: objects changed by one input do not carry over to the next.
    CLvEditDoc doc(*world.context);
    Add<CLvRect>(doc, 1);
    Add<CLvText>(doc, 2);
    Add<CLvLine>(doc, 3);
    MapCommandDispatcher dispatcher(doc, events, log);
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QByteArray& line : input.split('\n')) {
        if (line.isEmpty())
            continue;
        // The first byte is used up here: bit 1 sets the transfer argument, bit 0 picks the
        // dispatcher. 'a' (0x61) gives 0 and a map command, 'b' (0x62) gives 1 and an object
        // command. A line of one byte runs an empty command.
        doc.SetHostTransfer(1, line[0] & 2 ? 1 : 0);
        if (line[0] & 1)
            dispatcher.ExecuteMapCommand(line.mid(1));
        else
            dispatcher.ExecuteObjectCommand(line.mid(1));
    }
    return 0;
}
