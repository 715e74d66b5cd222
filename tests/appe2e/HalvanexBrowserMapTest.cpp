// A map shown from the real map server gives way to the host's web page.
#include "HalvanexMapFixture.h"
#include "LocalWebServer.h"

#include <WebPane.h>

#include <QSignalSpy>

namespace {

TEST_F(HalvanexMap, WebPageTakesThePlaceOfTheShownMap)
{
    LocalWebServer server;
    ASSERT_TRUE(server.running());
    server.addPage(QStringLiteral("ward.html"), "<html><body>Ward</body></html>");
    const QByteArray address = server.url(QStringLiteral("ward.html")).toEncoded();
    // The map comes first and the page only after GO, so the test can see the map view before the
    // host replaces it. After each command the script waits for the client's reply, which is the
    // command's argument between carriage returns.
    StartScript("send \"\\xdd\\e*\"\n"
                "send \"\\xeb\\xdcclinical/menu\\xdc\\xeb\"\n"
                "expect \"\\rclinical/menu\\r\"\n"
                "expect \"GO\\r\"\n"
                "send \"\\xeb\\xab" + address + "\\xab\\xeb\"\n"
                "expect \"\\r" + address + "\\r\"\n");
    CSessionWindow& window = *app->mainWindow();
    CTemporaryViews& views = window.temporaryViews();
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() != nullptr; }, 20000));
    window.document().Send("GO\r", 1);

    // The views report type 7 while a web page is shown. The null map view checked next proves
    // that the map view is gone, not merely covered by the page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.TempViewType() == 7; }, 10000));
    EXPECT_EQ(views.GetMapView(), nullptr);
    auto* pane = window.frame().findChild<bp::WebPane*>();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(window.frame().centralWidget()->isAncestorOf(pane));
    QSignalSpy loaded(pane, &bp::WebPane::loadFinished);
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(20000));
    EXPECT_EQ(pane->currentUrl(), server.url(QStringLiteral("ward.html")));
    EXPECT_EQ(host->finish(), 0) << host->errors().constData();
}

} // namespace
