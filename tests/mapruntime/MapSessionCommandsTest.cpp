// Map codes that reach past the map: 116 sends a browser pane to an address
// (the page opens in the desktop's browser, web and mail links only) and
// 123 signs off.
#include "ClientFixture.h"
#include "FakeProgramOnPath.h"
#include "MapCommandDispatcher.h"
#include "MapCommandDoubles.h"
#include "MapEventChannel.h"
#include "TrafficLog.h"

namespace {

class MapSessionCommands : public MapClientFixture
{
protected:
    void SetUp() override
    {
        StartClient(1);
        log = std::make_unique<TrafficLog>(dir.path(), 4321);
        events = std::make_unique<MapEventChannel>(*log, [this] { return &session; });
        doc = std::make_unique<CLvEditDoc>(*context);
        dispatcher = std::make_unique<MapCommandDispatcher>(*doc, *events, *log);
        auto pane = std::make_unique<RecordingObject>();
        pane->ID = 5;
        doc->GetObjects().AddTail(std::move(pane));
    }

    FakeProgramOnPath opener;
    RecordingSession session;
    std::unique_ptr<TrafficLog> log;
    std::unique_ptr<MapEventChannel> events;
    std::unique_ptr<CLvEditDoc> doc;
    std::unique_ptr<MapCommandDispatcher> dispatcher;
};

TEST_F(MapSessionCommands, AddressOpensOnTheDesktopOtherSchemesAreRefused)
{
    dispatcher->ExecuteObjectCommand("0011600005file:///etc/passwd");
    dispatcher->ExecuteObjectCommand("0011600005https://ward.example/orders   ");
    ASSERT_TRUE(opener.waitFor("https://ward.example/orders"));
    EXPECT_EQ(opener.arguments(), QByteArrayList{"https://ward.example/orders"});
    EXPECT_TRUE(session.sent.isEmpty());
}

TEST_F(MapSessionCommands, SignOffCodeSignsOffOnce)
{
    dispatcher->ExecuteObjectCommand("0012300000");
    EXPECT_EQ(session.signOffs, 1);
    EXPECT_TRUE(session.sent.isEmpty());
}

} // namespace
