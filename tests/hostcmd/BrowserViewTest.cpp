/*
 * Shows real pages from a local web server in the browser view and checks the round trip between
 * host and page. Host text is passed to the page function CmdFromCOBOL, the echo page puts it into
 * window.status behind the CM2: prefix, and the view sends the resulting line to the session. The
 * page answers asynchronously, so the tests run the event loop until a result arrives.
 */
#include <BrowserDoc.h>
#include <BrowserSession.h>
#include <BrowserView.h>
#include <LocalWebServer.h>

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Keeps what the view hands to its session, in order. A test can switch showMapEvents while the
// view is open, and the next command follows the new value.
class RecordingSession : public BrowserSession
{
public:
    QByteArrayList sent;
    QByteArrayList statusPane;
    bool showMapEvents = false;

    void Send(const QByteArray& text) override { sent.append(text); }
    bool IsShowMapEvents() const override { return showMapEvents; }
    void SetStatusText(const QByteArray& text) override { statusPane.append(text); }
};

// The page echoes what its function gets as a command status text; the
// second page has no such function.
const QByteArray kEchoPage = R"(<html><body><script>
function CmdFromCOBOL(text) { window.status = 'CM2:' + text; }
window.onload = function() { window.status = 'ready'; };
</script></body></html>)";
const QByteArray kSilentPage =
    R"(<html><body><script>window.onload = function() { window.status = 'ready'; };</script></body></html>)";

class BrowserViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes googletest skip the test body, so no test waits for pages
        // that cannot load.
        ASSERT_TRUE(server.running());
        server.addPage(QStringLiteral("echo.html"), kEchoPage);
        server.addPage(QStringLiteral("silent.html"), kSilentPage);
    }

    // The view shown on that page, ready when it told the frame so.
    std::unique_ptr<CBrowserView> Show(const char* page, BrowserSession* to)
    {
        auto view = std::make_unique<CBrowserView>(doc, to);
        view->SetAllowedOrigins({server.origin()});
        // The spy must exist before the navigation starts, so that the first status text, the
        // "ready" set by the page's onload, is not missed.
        QSignalSpy status(view.get(), &CBrowserView::statusTextChanged);
        view->NavigateTo(server.url(QString::fromLatin1(page)).toEncoded());
        view->resize(300, 200);
        view->show();
        // The ASSERT macros return without a value and so cannot be used in a function that
        // returns the view.
        EXPECT_TRUE(status.wait(20000));
        EXPECT_EQ(status.value(0).value(0).toString(), QStringLiteral("ready"));
        return view;
    }

    // These members outlive the view, which is a local of each test and is destroyed before the
    // document and session it was given.
    LocalWebServer server;
    CBrowserDoc doc;
    RecordingSession session;
};

TEST_F(BrowserViewTest, HostTextReachesThePageFunctionAsItIs)
{
    auto view = Show("echo.html", &session);
    // Quotes, a backslash and a line end must not break out of the call.
    doc.SendToPage("it's \"x\" \\ \n');");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session.sent.isEmpty(); }, 10000));
    EXPECT_EQ(session.sent, QByteArrayList{"it's \"x\" \\ \n');\r"});
    // With showMapEvents off, the line goes to the session alone and the status pane gets nothing.
    EXPECT_TRUE(session.statusPane.isEmpty());

    // While map events are shown the status pane shows what is sent.
    session.showMapEvents = true;
    view->CallCmdFromCobol("ward");
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.sent.size() == 2; }, 10000));
    EXPECT_EQ(session.sent.last(), "ward\r");
    EXPECT_EQ(session.statusPane, QByteArrayList{"ward\r"});
}

TEST_F(BrowserViewTest, PageWithoutTheFunctionOrWithoutSessionStaysQuiet)
{
    auto view = Show("silent.html", &session);
    doc.SendToPage("ward");
    view->CallCmdFromCobol(CBrowserView::EscapeText);
    CBrowserDoc other;
    auto noSession = std::make_unique<CBrowserView>(other, nullptr);
    // This page does have the function, so only the null session keeps the text from going
    // anywhere.
    noSession->SetAllowedOrigins({server.origin()});
    QSignalSpy status(noSession.get(), &CBrowserView::statusTextChanged);
    noSession->NavigateTo(server.url(QStringLiteral("echo.html")).toEncoded());
    noSession->show();
    ASSERT_TRUE(status.wait(20000));
    other.SendToPage("ward");
    // Nothing signals that a line was not sent, so the test gives the pages a fixed time before it
    // checks.
    QTest::qWait(500);
    EXPECT_TRUE(session.sent.isEmpty());
}

} // namespace
