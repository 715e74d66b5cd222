// halvanex against the demo host with web pages from a web server of the
// test's own: the host shows a page in place of the terminal screen (0xAB),
// the page talks back through command links and status texts, the host
// calls the page's script function (0xE0), Escape reaches the page, pages
// of other sites cannot type into the session, and host-drawn browser panes
// (0xEC) show real pages.
#include "FakeProgramOnPath.h"
#include "HalvanexFixture.h"
#include "LocalWebServer.h"

#include <TemporaryViews.h>
#include <WebPane.h>

#include <QDir>
#include <QSignalSpy>
#include <QStatusBar>
#include <QWebEngineView>

namespace {

// Links and a button at fixed places, so that a test clicks them where a
// user would. The page function answers through a "CM2:" status text and
// marks the address, so that a test sees it ran also where the status is
// not passed on.
QByteArray TalkingPage(const QByteArray& awayAddress)
{
    return R"(<html><head><style>
a, button { position: absolute; left: 0; width: 300px; height: 40px; display: block; margin: 0; }
</style></head><body style="margin: 0">
<a style="top: 0" href="CMD://Ward%207%20Bed/?x=1">ward</a>
<a style="top: 50px" href="cmd://a%253Db/">lower</a>
<button style="top: 100px" onclick="window.status = 'CM2:two%20words'">status</button>
<a style="top: 150px" href=")" + awayAddress + R"(">away</a>
<script>
function CmdFromCOBOL(text) { window.status = 'CM2:page%20got%20' + text; location.hash = 'got'; return 7; }
window.onload = function() { window.status = 'loaded'; };
</script>
</body></html>)";
}

const QPoint kUpperLink(20, 20);
const QPoint kLowerLink(20, 70);
const QPoint kStatusButton(20, 120);
const QPoint kAwayLink(20, 170);

QByteArray HostCommand(char code, const QByteArray& argument)
{
    return "\\xeb\\x" + QByteArray::number(uchar(code), 16) + argument + "\\x" + QByteArray::number(uchar(code), 16)
        + "\\xeb";
}

class HalvanexBrowser : public HalvanexSession
{
protected:
    void SetUp() override
    {
        HalvanexSession::SetUp();
        ASSERT_TRUE(server.running());
    }
    void TearDown() override
    {
        HalvanexSession::TearDown();
        qunsetenv("BRINDLEPAX_BROWSERCOMMANDHOSTS");
    }

    bp::WebPane* Pane() { return frame().findChild<bp::WebPane*>(); }
    QWidget* PageInput()
    {
        bp::WebPane* pane = Pane();
        QWebEngineView* view = pane ? pane->findChild<QWebEngineView*>() : nullptr;
        return view ? view->focusProxy() : nullptr;
    }
    void Click(const QPoint& at)
    {
        QWidget* input = PageInput();
        ASSERT_NE(input, nullptr);
        QTest::mouseClick(input, Qt::LeftButton, {}, at);
    }
    bool WaitForPageStatus(const QString& text)
    {
        return QTest::qWaitFor([&] { return frame().statusBar()->currentMessage() == text; }, 20000);
    }

    LocalWebServer server;
};

TEST_F(HalvanexBrowser, HostShowsAPageThatTalksBackAndClosesIt)
{
    server.addPage(QStringLiteral("ward.html"), TalkingPage("#"));
    server.addPage(QStringLiteral("next.html"), TalkingPage("#"));
    const QByteArray address = server.url(QStringLiteral("ward.html")).toEncoded();
    const QByteArray next = server.url(QStringLiteral("next.html")).toEncoded();
    Open("expect \"GO\\r\"\n"
         "send \"" + HostCommand(char(0xAB), address) + "\"\n"
         "expect \"\\r" + address + "\\r\"\n"
         "expect \"Ward 7 Bed?x=1\\r\"\n"
         "expect \"a=b\\r\"\n"
         "expect \"two words\\r\"\n"
         "send \"" + HostCommand(char(0xE0), "HELLO") + "\"\n"
         "expect \"page got HELLO\\r\"\n"
         "expect \"page got 5453569659\\r\"\n"
         "send \"" + HostCommand(char(0xAB), next) + "\"\n"
         "expect \"\\r" + next + "\\r\"\n"
         "expect \"SHOWN\\r\"\n"
         "send \"" + HostCommand(char(0xAB), "") + "\"\n"
         "expect \"\\r\\r\"\n");

    doc().Send("GO\r", 1);
    // Other status texts of the page show in the frame's status bar.
    ASSERT_TRUE(WaitForPageStatus(QStringLiteral("loaded")));
    EXPECT_EQ(app->mainWindow()->temporaryViews().TempViewType(), 7);

    // While map events are shown, what the page sends shows in the status pane.
    doc().ToggleShowMapEvents();
    Click(kUpperLink);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->recorded().contains("Ward 7 Bed?x=1\r"); }, 10000));
    EXPECT_TRUE(doc().terminal().hostMessage.startsWith("Ward 7 Bed?x=1")) << doc().terminal().hostMessage.constData();
    doc().ToggleShowMapEvents();
    Click(kLowerLink);
    Click(kStatusButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->recorded().contains("page got HELLO\r"); }, 10000));
    // The page stays where it was.
    EXPECT_EQ(Pane()->currentUrl().adjusted(QUrl::RemoveFragment), server.url(QStringLiteral("ward.html")));

    QTest::keyClick(PageInput(), Qt::Key_Escape);
    // The host's next page takes the shown page's place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Pane()->currentUrl() == QUrl::fromEncoded(next); }, 10000));
    EXPECT_EQ(app->mainWindow()->temporaryViews().TempViewType(), 7);
    doc().Send("SHOWN\r", 1);
    // The host closes the page: the terminal screen is back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->mainWindow()->temporaryViews().TempViewType() == 0; }, 10000));
    EXPECT_EQ(frame().statusBar()->currentMessage(), QString());
    EXPECT_EQ(host->finish(), 0) << host->errors().constData();
}

TEST_F(HalvanexBrowser, PageOfAnotherSiteCannotTypeIntoTheSession)
{
    LocalWebServer elsewhere;
    ASSERT_TRUE(elsewhere.running());
    elsewhere.addPage(QStringLiteral("other.html"), TalkingPage("#"));
    const QUrl away = elsewhere.url(QStringLiteral("other.html"));
    server.addPage(QStringLiteral("ward.html"), TalkingPage(away.toEncoded()));
    const QByteArray address = server.url(QStringLiteral("ward.html")).toEncoded();
    // The site allows its own web server only.
    qputenv("BRINDLEPAX_BROWSERCOMMANDHOSTS", server.origin().toEncoded());
    Open("expect \"GO\\r\"\n"
         "send \"" + HostCommand(char(0xAB), address) + "\"\n"
         "expect \"\\r" + address + "\\r\"\n"
         "expect \"SYNC1\\r\"\n"
         "send \"" + HostCommand(char(0xE0), "HELLO") + "\"\n"
         "expect \"SYNC2\\r\"\n");
    doc().Send("GO\r", 1);
    ASSERT_TRUE(WaitForPageStatus(QStringLiteral("loaded")));

    QSignalSpy loaded(Pane(), &bp::WebPane::loadFinished);
    Click(kAwayLink);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty() && Pane()->currentUrl() == away; }, 20000));
    Click(kUpperLink);
    Click(kLowerLink);
    Click(kStatusButton);
    doc().Send("SYNC1\r", 1);
    // The host's text still reaches the page's function.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Pane()->currentUrl().fragment() == u"got"; }, 10000));
    QTest::keyClick(PageInput(), Qt::Key_Escape);
    QTest::qWait(500);
    doc().Send("SYNC2\r", 1);
    EXPECT_EQ(host->finish(), 0) << host->errors().constData();
    const QByteArray sent = host->recorded();
    for (const char* text : {"Ward 7", "a=b", "two words", "page got"})
        EXPECT_FALSE(sent.contains(text)) << text;
}

// A desktop browser for the test: addresses with "fail" in them find no
// program to open them, as xdg-open says on a desktop without a browser.
class FailingForSomeAddresses : public FakeProgramOnPath
{
public:
    FailingForSomeAddresses()
    {
        QFile script(QStandardPaths::findExecutable(QStringLiteral("xdg-open")));
        const QByteArray recording = ReadFile(script.fileName());
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\ncase \"$1\" in *fail*) echo \"xdg-open: no method available for opening '$1'\" >&2;"
                     " exit 3;; esac\n"
                     + recording.mid(recording.indexOf('\n') + 1));
    }
};

TEST_F(HalvanexBrowser, AddressThatIsNotShownIsNotAcknowledged)
{
    // The local screen editor holds the frame: the page goes to the
    // desktop's browser, and is acknowledged only when that opened it.
    FailingForSomeAddresses browser;
    QDir::setCurrent(startIn.path());
    Open("send \"\\xda\"\n"
         "pause 500\n"
         "send \"" + HostCommand(char(0xAB), "http://127.0.0.2:1/fail.html") + "\"\n"
         "send \"" + HostCommand(char(0xAB), "http://127.0.0.2:1/ok.html") + "\"\n"
         "expect \"\\rhttp://127.0.0.2:1/ok.html\\r\"\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->recorded().contains("ok.html\r"); }, 15000));
    EXPECT_EQ(app->mainWindow()->temporaryViews().TempViewType(), 1);
    EXPECT_EQ(host->finish(), 0) << host->errors().constData();
    EXPECT_TRUE(browser.waitFor("http://127.0.0.2:1/ok.html"));
    EXPECT_FALSE(host->recorded().contains("fail.html"));
}

TEST_F(HalvanexBrowser, HostDrawnBrowserPaneShowsAPageAndSendsItsLinks)
{
    server.addPage(QStringLiteral("pane.html"),
                   R"(<html><body style="margin: 0">
<a style="position: absolute; left: 0; top: 0; width: 200px; height: 30px; display: block"
   href="cobol:ABC">choose</a>
<script>window.onload = function() { document.title = 'pane loaded'; };</script>
</body></html>)");
    const QByteArray address = server.url(QStringLiteral("pane.html")).toEncoded();
    const QByteArray length = QByteArray::number(address.size()).rightJustified(3, '0');
    // Rows 5 to 14, columns 10 to 49; the host takes the value at row 20,
    // column 0, five characters wide.
    Open("send \"" + HostCommand(char(0xEC), "050101505020000" + length + address + "A0L5") + "\"\n"
         "send \"\\e=4 \"\n"
         "expect \"ABC  \"\n");
    QWebEngineView* web = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        web = view().findChild<QWebEngineView*>();
        return web && web->title() == u"pane loaded";
    }, 20000));
    QTest::mouseClick(web->focusProxy(), Qt::LeftButton, {}, QPoint(20, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->recorded().contains("ABC  "); }, 10000));
    // The pane stays on its page.
    EXPECT_EQ(web->url(), server.url(QStringLiteral("pane.html")));
    EXPECT_EQ(host->finish(), 0) << host->errors().constData();
}

} // namespace
