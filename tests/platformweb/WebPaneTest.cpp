/*
 * Loads pages from local servers into a WebPane and checks what they can tell the host. A page
 * speaks through command links and window.status, which arrive as the signals commandAddress and
 * statusText if its origin is allowed. The engine works asynchronously, so a test sets up its
 * spies, acts and then waits for a signal. Where nothing may arrive, it waits for a while or for a
 * later event before it looks at the spies.
 */
#include <FakeProgramOnPath.h>
#include <LocalWebServer.h>
#include <WebPane.h>

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// A page with a command link, a status script and a page function. The
// function reports what it was given through the window status.
const QByteArray kTalkingPage = R"(<html><body>
<a id="command" href="CMD://Ward%207/Bed%20B/">bed</a>
<a id="other" href="Cmd://next">next</a>
<a id="file" href="file:///etc/hostname">file</a>
<a id="popup" href="http://127.0.0.2:1/elsewhere.html" target="_blank">popup</a>
<script>
function CmdFromCOBOL(text) { window.status = 'CM2:got ' + text; }
function say(text) { window.status = text; }
</script>
</body></html>)";

class WebPaneTest : public ::testing::Test
{
protected:
    // The pane is not shown here, because showing it releases a held navigation and the tests
    // differ in when that should happen.
    void SetUp() override
    {
        ASSERT_TRUE(server.running());
        server.addPage(QStringLiteral("talk.html"), kTalkingPage);
        pane.resize(400, 300);
    }

    // Shows the pane with that page and waits until it is loaded.
    void showPage(const QUrl& url)
    {
        // Made before navigate so that the signal cannot be missed. Its first argument tells
        // whether the load succeeded.
        QSignalSpy loaded(&pane, &bp::WebPane::loadFinished);
        pane.navigate(url);
        pane.show();
        ASSERT_TRUE(loaded.wait(20000));
        ASSERT_TRUE(loaded.first().first().toBool());
    }

    // Declared before the pane, so the pane is destroyed first and its server outlives it.
    LocalWebServer server;
    bp::WebPane pane;
};

TEST_F(WebPaneTest, AllowedPageSendsItsCommandLinksAndStatusTexts)
{
    // Names the host alone, so it fits whatever port the server got.
    pane.setAllowedOrigins({QUrl(QStringLiteral("//127.0.0.2"))});
    showPage(server.url(QStringLiteral("talk.html")));
    QSignalSpy commands(&pane, &bp::WebPane::commandAddress);
    QSignalSpy statuses(&pane, &bp::WebPane::statusText);

    pane.runScript(QStringLiteral("document.getElementById('command').click()"));
    ASSERT_TRUE(commands.wait(10000));
    // The address as the page wrote it, case and escapes kept.
    EXPECT_EQ(commands.takeFirst().first().toString(), QStringLiteral("CMD://Ward%207/Bed%20B/"));

    // The scheme is written in mixed case here, so it has to be recognised regardless of case.
    pane.runScript(QStringLiteral("document.getElementById('other').click()"));
    ASSERT_TRUE(commands.wait(10000));
    EXPECT_EQ(commands.takeFirst().first().toString(), QStringLiteral("Cmd://next"));

    // Goes both ways: the host calls a function in the page, and the page answers through the
    // window status.
    pane.runScript(QStringLiteral("CmdFromCOBOL('5453569659')"));
    ASSERT_TRUE(statuses.wait(10000));
    EXPECT_EQ(statuses.takeFirst().first().toString(), QStringLiteral("CM2:got 5453569659"));

    // A navigation by script is cancelled as well and reported once (the
    // engine gives its address with scheme and host in lower case).
    pane.runScript(QStringLiteral("location.href = 'cmd://ward/bed%207/'"));
    ASSERT_TRUE(commands.wait(10000));
    EXPECT_EQ(commands.takeFirst().first().toString(), QStringLiteral("cmd://ward/bed%207/"));
    // takeFirst has emptied the spy, so a second report of the same navigation would show up
    // during this wait.
    QTest::qWait(300);
    EXPECT_TRUE(commands.isEmpty());
    // The page stays.
    EXPECT_EQ(pane.currentUrl(), server.url(QStringLiteral("talk.html")));
}

// The allowed port is 1, or 2 should the server itself be on 1, so it never is the server's own.
TEST_F(WebPaneTest, PageOfAnOriginNotAllowedSendsNothing)
{
    // Allowed: the same host on another port only.
    pane.setAllowedOrigins({QUrl(QStringLiteral("http://127.0.0.2:%1").arg(server.port() == 1 ? 2 : 1))});
    showPage(server.url(QStringLiteral("talk.html")));
    QSignalSpy commands(&pane, &bp::WebPane::commandAddress);
    QSignalSpy statuses(&pane, &bp::WebPane::statusText);

    // Tries a link, a status text and a navigation in turn, each of which would be reported from
    // an allowed page.
    pane.runScript(QStringLiteral("document.getElementById('command').click();"
                                  "say('CM2:typed');"
                                  "location.href = 'cmd://42';"));
    // A page that finds the bridge itself gets no further.
    pane.runScript(QStringLiteral("new QWebChannel(qt.webChannelTransport, function(c) {"
                                  "  c.objects.bpPageBridge.reportCommandAddress('CMD://direct'); });"
                                  "setTimeout(function() { say('done'); location.href = '#done'; }, 500);"));
    // The fragment changes half a second after the attempts. Seeing it proves that the page's
    // scripts were still running, so the silence is not that of a broken page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane.currentUrl().fragment() == u"done"; }, 10000));
    // Leaves time for signals that are still on their way from the page.
    QTest::qWait(200);
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_TRUE(statuses.isEmpty());
}

TEST_F(WebPaneTest, FrameOfAnotherSiteInAnAllowedPageSendsNothing)
{
    // A second server has another port and therefore another origin than the page around the
    // frame.
    LocalWebServer elsewhere;
    ASSERT_TRUE(elsewhere.running());
    // The frame tries every way: a command link, a status text, a channel
    // library of its own against the transport, a command navigation.
    QFile library(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    // The library is served next to the frame, which loads it before its own script. QWebChannel
    // is then defined there even if the pane gives the frame nothing.
    ASSERT_TRUE(library.open(QIODevice::ReadOnly));
    elsewhere.addPage(QStringLiteral("qwebchannel.js"), library.readAll());
    elsewhere.addPage(QStringLiteral("frame.html"), R"(<html><body>
<script src="qwebchannel.js"></script>
<a id="command" href="CMD://framed">framed</a>
<script>
window.status = 'CM2:framed status';
document.getElementById('command').click();
if (typeof qt !== 'undefined' && qt.webChannelTransport && typeof QWebChannel !== 'undefined')
  new QWebChannel(qt.webChannelTransport, function(c) { c.objects.bpPageBridge.reportCommandAddress('CMD://direct'); });
location.href = 'cmd://navigated';
</script></body></html>)");
    // The outer page itself is allowed, so a check that looked only at the address of the whole
    // page would let the frame through.
    server.addPage(QStringLiteral("outer.html"),
                   "<html><body><iframe src=\"" + elsewhere.url(QStringLiteral("frame.html")).toEncoded()
                       + "\"></iframe></body></html>");
    pane.setAllowedOrigins({server.origin()});
    // Made before the page is shown, since the frame acts while it loads.
    QSignalSpy commands(&pane, &bp::WebPane::commandAddress);
    QSignalSpy statuses(&pane, &bp::WebPane::statusText);
    showPage(server.url(QStringLiteral("outer.html")));
    QTest::qWait(1000);
    // value(0) gives an empty default where nothing was recorded, so the message can be built from
    // an empty spy; on failure it shows what came through.
    EXPECT_TRUE(commands.isEmpty()) << commands.value(0).value(0).toString().toStdString();
    EXPECT_TRUE(statuses.isEmpty()) << statuses.value(0).value(0).toString().toStdString();
}

TEST_F(WebPaneTest, NavigationHeldUntilThePaneIsShown)
{
    QSignalSpy loaded(&pane, &bp::WebPane::loadFinished);
    // Replaced by the navigation that follows before the pane is shown, so only the later request
    // is loaded.
    pane.setHtml(QStringLiteral("<p>first</p>"));
    pane.navigate(server.url(QStringLiteral("talk.html")));
    // While the navigation is held, the pane already gives the requested address as its current
    // one.
    EXPECT_EQ(pane.currentUrl(), server.url(QStringLiteral("talk.html")));
    QTest::qWait(300);
    // The event loop has run for 300 ms, enough to show that the load really waits for show().
    EXPECT_TRUE(loaded.isEmpty());

    pane.show();
    ASSERT_TRUE(loaded.wait(20000));
    EXPECT_TRUE(loaded.first().first().toBool());
    EXPECT_EQ(pane.currentUrl(), server.url(QStringLiteral("talk.html")));
}

TEST_F(WebPaneTest, ProgramsOwnHtmlMayTalkToTheHost)
{
    QSignalSpy loaded(&pane, &bp::WebPane::loadFinished);
    QSignalSpy statuses(&pane, &bp::WebPane::statusText);
    // No origins are allowed in this test; HTML handed over by the program needs no entry.
    pane.setHtml(QString::fromLatin1(kTalkingPage));
    pane.show();
    ASSERT_TRUE(loaded.wait(20000));
    pane.runScript(QStringLiteral("say('CM2:from html')"));
    ASSERT_TRUE(statuses.wait(10000));
    EXPECT_EQ(statuses.first().first().toString(), QStringLiteral("CM2:from html"));
}

TEST_F(WebPaneTest, StatusSetWhileThePageLoadsArrives)
{
    server.addPage(QStringLiteral("early.html"),
                   "<html><head><script>window.status = 'CM2:early';</script></head><body></body></html>");
    pane.setAllowedOrigins({server.origin()});
    // Has to exist before the page loads, because the script in the head sets the status long
    // before loadFinished.
    QSignalSpy statuses(&pane, &bp::WebPane::statusText);
    showPage(server.url(QStringLiteral("early.html")));
    // The status may have arrived while showPage was waiting. Calling wait() alone would then look
    // for a second signal and time out.
    ASSERT_TRUE(statuses.count() > 0 || statuses.wait(10000));
    EXPECT_EQ(statuses.first().first().toString(), QStringLiteral("CM2:early"));
}

TEST_F(WebPaneTest, NewWindowsGoToTheDesktopBrowserAndLocalFilesStayClosed)
{
    // Set up before the first click, so that addresses meant for the desktop reach it and waitFor
    // can find them.
    FakeProgramOnPath browser;
    pane.setAllowedOrigins({server.origin()});
    showPage(server.url(QStringLiteral("talk.html")));

    pane.runScript(QStringLiteral("document.getElementById('popup').click()"));
    EXPECT_TRUE(browser.waitFor("http://127.0.0.2:1/elsewhere.html"));

    pane.runScript(QStringLiteral("document.getElementById('file').click()"));
    // Follows the click on the file link, so once this address has arrived the click has had its
    // chance to move the pane away from its page.
    pane.runScript(QStringLiteral("location.href = 'mailto:ward@example.org'"));
    EXPECT_TRUE(browser.waitFor("mailto:ward@example.org"));
    EXPECT_EQ(pane.currentUrl(), server.url(QStringLiteral("talk.html")));
}

TEST_F(WebPaneTest, EscapeInThePageIsReported)
{
    showPage(server.url(QStringLiteral("talk.html")));
    // The web view passes its focus to an inner widget, which takes the key events; keys sent to
    // the view itself would not reach the page.
    QWidget* keys = pane.findChild<QWebEngineView*>()->focusProxy();
    ASSERT_NE(keys, nullptr);
    QSignalSpy escapes(&pane, &bp::WebPane::escapePressed);
    // An ordinary key first, to show that the signal stands for Escape and not for typing in
    // general.
    QTest::keyClick(keys, Qt::Key_A);
    EXPECT_TRUE(escapes.isEmpty());
    QTest::keyClick(keys, Qt::Key_Escape);
    EXPECT_EQ(escapes.count(), 1);
}

} // namespace
