// Map codes that reach past the object they name: 116 sends a browser pane
// to an address (the pane shows it; nothing opens on the desktop) and 123
// signs off.
#include "ClientFixture.h"
#include "FakeProgramOnPath.h"
#include "LvBrowser.h"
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
        // Object 5 is a recording double that exists in the document but is no browser, so a
        // command can name a real object of the wrong kind.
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

TEST_F(MapSessionCommands, AddressGoesToTheBrowserPaneNotToTheDesktop)
{
    auto pane = std::make_unique<CLvBrowser>();
    pane->ID = 6;
    pane->URLCaption = "http://ward/start.htm";
    CLvBrowser* browser = pane.get();
    doc->GetObjects().AddTail(std::move(pane));
    // A command is five digits of code, five of object ID, then the text: 00116, 00006 and the
    // address. The cases share one browser and depend on their order, since the third expects the
    // address that the second left behind.
    const struct
    {
        const char* command;
        QByteArray address;
    } cases[] = {
        {"0011600006https://ward.example/orders", "https://ward.example/orders"},
        {"0011600006file:///srv/ward/today.htm", "file:///srv/ward/today.htm"},
        {"0011600005https://elsewhere.example/", "file:///srv/ward/today.htm"}, // object 5 is no browser
    };
    for (const auto& c : cases) {
        dispatcher->ExecuteObjectCommand(c.command);
        EXPECT_EQ(browser->URLCaption, c.address) << c.command;
        EXPECT_EQ(browser->navigatePending, 1) << c.command; // no pane shows it yet
    }
    // A program start could follow after the command has returned. The wait gives it 300 ms to
    // reach the fake opener; without it the empty list would prove little.
    QTest::qWait(300);
    EXPECT_TRUE(opener.arguments().isEmpty());
    EXPECT_TRUE(session.sent.isEmpty());
}

TEST_F(MapSessionCommands, SignOffCodeSignsOffOnce)
{
    // The object field is 00000 while the document holds only object 5, so signing off must work
    // without finding a target.
    dispatcher->ExecuteObjectCommand("0012300000");
    EXPECT_EQ(session.signOffs, 1);
    EXPECT_TRUE(session.sent.isEmpty());
}

} // namespace
