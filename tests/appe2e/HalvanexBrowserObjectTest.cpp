// halvanex against the demo host and the real map server with a map that
// holds a browser pane: the pane opens its page from a web server of the
// test's own, follows the host's address (116) and page (144), and the
// host hears the address it shows (151).
#include "HalvanexMapFixture.h"

#include <LocalWebServer.h>
#include <LvBrowser.h>
#include <LvObList.h>
#include <MapArchive.h>
#include <WebPane.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QScreen>
#include <QWebEngineView>

namespace {

constexpr int kPane = 90;
constexpr int kGo = 91;

class HalvanexBrowserObject : public HalvanexMap
{
protected:
    void SeedMore() override
    {
        ASSERT_TRUE(web.running());
        web.addPage(QStringLiteral("status.html"),
                    "<html><head><title>Status</title></head><body><script>"
                    "window.status = 'CM2:ward%203%3A%20bed%5B4%5D';</script></body></html>");
        for (const char* title : {"Start", "Next", "Written"})
            web.addPage(QString::fromLatin1(title).toLower() + QStringLiteral(".html"),
                        QByteArray("<html><head><title>") + title + "</title></head><body>" + title +
                            "</body></html>");
        mapserver.Seed(QStringLiteral("maps/clinical/browser"), BrowserMap());
    }
    // "clinical/browser": the pane (90) on the start page and a button (91),
    // laid out on this screen.
    QByteArray BrowserMap() const
    {
        CLvObList list;
        auto pane = std::make_unique<CLvBrowser>();
        pane->ID = kPane;
        pane->rect = {10, 10, 510, 310};
        pane->URLCaption = Address("start.html");
        list.AddTail(std::move(pane));
        auto go = std::make_unique<CLvButton>();
        go->ID = kGo;
        go->rect = {10, 320, 110, 350};
        go->caption = "Go";
        list.AddTail(std::move(go));
        return UnscaledMap(list);
    }
    QByteArray Address(const char* page) const { return web.url(QString::fromLatin1(page)).toString().toLatin1(); }
    CLvObject* Object(int id) const
    {
        CTemporaryViews& views = app->mainWindow()->temporaryViews();
        return views.GetMapDoc() ? views.GetMapDoc()->FindObject(id) : nullptr;
    }
    // The title of the page the pane shows: the page came from the server.
    QString ShownTitle() const
    {
        CLvObject* pane = Object(kPane);
        auto* web = pane && pane->window ? pane->window->findChild<QWebEngineView*>() : nullptr;
        return web ? web->title() : QString();
    }
    bool Shows(const QString& title)
    {
        return QTest::qWaitFor([&] { return ShownTitle() == title; }, 30000);
    }
    bool HostHeard(const QByteArray& text)
    {
        return QTest::qWaitFor([&] { return host->recorded().contains(text); }, 10000);
    }
    // What the client sent, readable.
    QByteArray Heard() const { return host->recorded().replace('\0', '.').replace('\r', '|'); }
    void ClickGo() { QTest::mouseClick(Object(kGo)->window, Qt::LeftButton); }

    LocalWebServer web;
};

// The host's value query of the pane, then the next click on Go.
QByteArray AskAddress()
{
    return "send \"\\xeb\\xe000151000900\\xe0\\xeb\"\n";
}

} // namespace

TEST_F(HalvanexBrowserObject, ThePaneShowsTheStoredPageThenTheHostsAddressAndPage)
{
    const QByteArray written = "<html><body><script>location.replace('" + Address("written.html") +
                               "');</script></body></html>";
    const QByteArray click = "expect \"0009100001\"\n";
    ASSERT_NO_FATAL_FAILURE(StartScript("send \"\\xdd\\e*\"\n"
                                        "send \"\\xeb\\xdcclinical/browser\\xdc\\xeb\"\n"
                                        "expect \"\\rclinical/browser\\r\"\n" +
                                        click + AskAddress() + "expect \"" + Address("start.html") + "\\r\"\n" +
                                        "send \"\\xeb\\xe00011600090" + Address("next.html") + "\\xe0\\xeb\"\n" +
                                        click + AskAddress() + "expect \"" + Address("next.html") + "\\r\"\n" +
                                        "send \"\\xeb\\xe000144000901" + written + "\\xe0\\xeb\"\n" + click +
                                        AskAddress() + "expect \"" + Address("written.html") + "\\r\"\n" +
                                        "pause 600000\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Object(kGo) && Object(kGo)->window; }, 20000));
    auto* pane = dynamic_cast<CLvBrowser*>(Object(kPane));
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(qobject_cast<bp::WebPane*>(pane->window.data()), nullptr);
    EXPECT_TRUE(pane->window->isVisible());

    // The stored page.
    ASSERT_TRUE(Shows(QStringLiteral("Start"))) << ShownTitle().toStdString();
    ClickGo();
    ASSERT_TRUE(HostHeard(Address("start.html") + "\r")) << Heard().constData();

    // Code 116: the host's address.
    ASSERT_TRUE(Shows(QStringLiteral("Next"))) << ShownTitle().toStdString();
    EXPECT_EQ(pane->URLCaption, Address("next.html"));
    ClickGo();
    ASSERT_TRUE(HostHeard(Address("next.html") + "\r")) << Heard().constData();

    // Code 144: the host's page, which goes on to a page of its own.
    ASSERT_TRUE(Shows(QStringLiteral("Written"))) << ShownTitle().toStdString();
    EXPECT_EQ(pane->htmlWritten, 1);
    ClickGo();
    ASSERT_TRUE(HostHeard(Address("written.html") + "\r")) << Heard().constData();
}

// A page in the pane sends a text to the host through its status text
// ("CM2:" and the text, decoded; nothing added).
TEST_F(HalvanexBrowserObject, ThePagesStatusTextReachesTheHost)
{
    ASSERT_NO_FATAL_FAILURE(StartScript("send \"\\xdd\\e*\"\n"
                                        "send \"\\xeb\\xdcclinical/browser\\xdc\\xeb\"\n"
                                        "expect \"\\rclinical/browser\\r\"\n"
                                        "send \"\\xeb\\xe00011600090" + Address("status.html") + "\\xe0\\xeb\"\n" +
                                        "expect \"ward 3: bed[4]\"\n"
                                        "pause 600000\n"));
    ASSERT_TRUE(Shows(QStringLiteral("Status"))) << ShownTitle().toStdString();
    ASSERT_TRUE(HostHeard("ward 3: bed[4]")) << Heard().constData();
    EXPECT_FALSE(host->recorded().contains("CM2:"));
}
