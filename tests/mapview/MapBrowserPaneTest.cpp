// A map's browser pane in the map view: a web pane at its rectangle on its
// stored page (from a web server of the test's own); what the host gives a
// hidden pane waits until it is shown and the view repaints it.
#include "MapViewFixture.h"

#include <LocalWebServer.h>
#include <LvBrowser.h>
#include <LvListBox.h>
#include <LvTab.h>
#include <MapCanvas.h>
#include <WebPane.h>

#include <QTabBar>
#include <QTest>

namespace {

class MapBrowserPane : public MapView
{
protected:
    void SetUp() override
    {
        MapView::SetUp();
        ASSERT_TRUE(web.running());
        for (const char* page : {"start.html", "next.html", "written.html"})
            web.addPage(QString::fromLatin1(page), QByteArray("<html><body>") + page + "</body></html>");
    }
    QByteArray Address(const char* page) const { return web.url(QString::fromLatin1(page)).toString().toLatin1(); }
    // A page that sends the pane on to written.html once it is written.
    QByteArray GoingOnHtml() const
    {
        return "<html><body><script>location.replace('" + Address("written.html") + "');</script></body></html>";
    }
    CLvBrowser* AddPane(int id, MapRect rect, const char* page)
    {
        CLvBrowser* pane = Add<CLvBrowser>(id, rect);
        pane->URLCaption = page ? Address(page) : QByteArray();
        return pane;
    }
    static bp::WebPane* Pane(const CLvBrowser& b) { return qobject_cast<bp::WebPane*>(b.window.data()); }
    // The pane shows the page (once loaded); the host reads the same.
    static bool Shows(CLvBrowser& b, const QByteArray& address)
    {
        return QTest::qWaitFor([&] { return b.GetValue() == address; }, 20000);
    }
    void Show(QSize size = {400, 300})
    {
        MapView::Show(size);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void Repaint() { view->canvas()->repaint(); }

    LocalWebServer web;
};

} // namespace

TEST_F(MapBrowserPane, ThePaneOpensItsStoredPageAtItsRectangle)
{
    CLvBrowser* b = AddPane(90, {300, 200, 10, 20}, "start.html"); // stored mirrored
    CLvBrowser* empty = AddPane(91, {10, 210, 300, 290}, nullptr);
    Show();
    EXPECT_EQ(b->created, 1);
    EXPECT_EQ(b->rect, (MapRect{10, 20, 300, 200}));
    bp::WebPane* pane = Pane(*b);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->parentWidget(), view->canvas());
    EXPECT_EQ(pane->geometry(), QRect(10, 20, 290, 180));
    EXPECT_EQ(pane->objectName(), QStringLiteral("90"));
    EXPECT_TRUE(pane->isVisible());
    EXPECT_TRUE(Shows(*b, Address("start.html")));

    // An empty address still makes a pane; it shows the empty page.
    ASSERT_NE(Pane(*empty), nullptr);
    EXPECT_TRUE(Shows(*empty, "about:blank"));

    // The map going takes the panes with it.
    doc->GetObjects().RemoveAll();
    EXPECT_TRUE(view->canvas()->findChildren<bp::WebPane*>().isEmpty());
}

TEST_F(MapBrowserPane, WhatTheHostGivesAHiddenPaneWaitsUntilItIsShownAndRepainted)
{
    CLvBrowser* b = AddPane(90, {10, 10, 300, 200}, "start.html");
    b->visible = 0;
    Show();
    ASSERT_NE(Pane(*b), nullptr);
    EXPECT_FALSE(Pane(*b)->isVisible());

    commands->ExecuteObjectCommand("0011600090" + Address("next.html"));
    EXPECT_EQ(b->URLCaption, Address("next.html"));
    EXPECT_EQ(b->navigatePending, 1);
    commands->ExecuteObjectCommand("00144000901" + GoingOnHtml());
    EXPECT_EQ(b->pendingHtml, GoingOnHtml());
    EXPECT_EQ(b->htmlWritten, 0);
    Repaint(); // still hidden: nothing happens
    EXPECT_EQ(b->navigatePending, 1);
    EXPECT_EQ(b->pendingHtml, GoingOnHtml());

    commands->ExecuteObjectCommand("00127000901");
    EXPECT_TRUE(Pane(*b)->isVisible());
    Repaint();
    EXPECT_EQ(b->navigatePending, 0);
    EXPECT_EQ(b->htmlWritten, 1);
    EXPECT_TRUE(b->pendingHtml.isEmpty());
    EXPECT_TRUE(Shows(*b, Address("written.html")));
}

TEST_F(MapBrowserPane, AShownPaneFollowsTheHostAtOnce)
{
    CLvBrowser* b = AddPane(90, {10, 10, 300, 200}, "start.html");
    Show();
    ASSERT_TRUE(Shows(*b, Address("start.html")));
    commands->ExecuteObjectCommand("0011600090" + Address("next.html"));
    EXPECT_EQ(b->navigatePending, 0);
    EXPECT_TRUE(Shows(*b, Address("next.html")));
    commands->ExecuteObjectCommand("00144000900" + GoingOnHtml());
    EXPECT_EQ(b->htmlWritten, 1);
    EXPECT_TRUE(b->pendingHtml.isEmpty());
    EXPECT_TRUE(Shows(*b, Address("written.html")));

    // A pane that lost its window gets a new one when it is shown again.
    delete Pane(*b);
    commands->ExecuteObjectCommand("00127000900");
    commands->ExecuteObjectCommand("00127000901");
    ASSERT_NE(Pane(*b), nullptr);
    EXPECT_TRUE(Pane(*b)->isVisible());
    EXPECT_TRUE(Shows(*b, Address("next.html")));
}

TEST_F(MapBrowserPane, OnATabPageThePaneComesUpOverTheWindowsAfterIt)
{
    // Each pane has a list box after it that covers its middle; only the
    // one on the tab page comes up over it.
    Add<CLvTab>(60, {10, 10, 300, 195})->pages = {"One", "Two"};
    CLvBrowser* onPage = AddPane(90, {20, 40, 280, 190}, "start.html");
    onPage->SetTabPosition(60, 1);
    Add<CLvListBox>(93, {100, 80, 200, 150});
    CLvBrowser* offPage = AddPane(91, {20, 200, 280, 290}, "start.html");
    Add<CLvListBox>(94, {100, 220, 200, 270});
    Show({400, 320});
    auto* tab = dynamic_cast<CLvTab*>(doc->FindObject(60));
    ASSERT_TRUE(tab && tab->TabBar());
    EXPECT_FALSE(Pane(*onPage)->isVisible());
    tab->TabBar()->setCurrentIndex(1);
    ASSERT_TRUE(Pane(*onPage)->isVisible());
    Repaint();
    const struct
    {
        CLvBrowser* pane;
        QPoint centre;
        bool onTop;
    } cases[] = {{onPage, {150, 115}, true}, {offPage, {150, 245}, false}};
    for (const auto& c : cases) {
        QWidget* atCentre = view->canvas()->childAt(c.centre);
        EXPECT_EQ(atCentre == Pane(*c.pane) || Pane(*c.pane)->isAncestorOf(atCentre), c.onTop) << c.pane->ID;
    }
}
