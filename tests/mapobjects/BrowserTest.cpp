#include <QTest>
#include <gtest/gtest.h>

#include <LocalWebServer.h>
#include <WebPane.h>

#include "ArchiveHelpers.h"
#include "LvBrowser.h"
#include "MapFakes.h"
#include "MapFixtures.h"
#include "ObjectXmlGolden.h"

namespace {

const QByteArray kAddress = "http://ward/chart?bed=4&name=\"A\"";

// A browser record: the common part, the rectangle's part, then the
// browser's part of the given class version (the address, then what a
// newer writer added).
QByteArray browserRecord(int classVersion, const QByteArray& address, const QByteArray& newerTail = {})
{
    CommonFields c;
    c.description = "";
    c.securityexempt = 1;
    ByteBuilder b;
    BeginRecord(b, c);
    RectPart(b, 0, 0x00FFFFFF);
    b.Open().Int(classVersion).Str(address).Raw(newerTail);
    return b.Close().Close().bytes;
}

} // namespace

TEST(Browser, NewPaneDefaults)
{
    CLvBrowser b;
    EXPECT_EQ(b.kindText, "browser");
    EXPECT_EQ(b.focusable, 1);
    EXPECT_EQ(b.transparent, 0);
    EXPECT_EQ(b.weight, 1);
    EXPECT_EQ(b.securityexempt, 1);
    EXPECT_EQ(b.GetTypeName(), "Browser");
    EXPECT_TRUE(b.URLCaption.isEmpty());
    b.rect = {10, 10, 110, 110};
    EXPECT_EQ(b.HitTest(60, 60), 0); // the whole face is hit, not only the frame
    EXPECT_EQ(b.HitTest(0, 60), 10);
}

TEST(Browser, RecordsRoundTripAndTheXmlNamesTheAddress)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
        QByteArray address;
        bool writtenBackAsRead;
    } cases[] = {
        {"class version 1", browserRecord(1, kAddress), kAddress, true},
        {"an empty address", browserRecord(1, ""), "", true},
        {"a newer writer's tail is skipped", browserRecord(2, "http://x/", QByteArray::fromHex("0102030405")),
         "http://x/", false},
        {"the version is not looked at", browserRecord(0, "file.htm"), "file.htm", false},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        CLvBrowser b;
        EXPECT_EQ(ReadRecord(t.bytes, b), t.bytes.size());
        EXPECT_EQ(b.URLCaption, t.address);
        EXPECT_EQ(b.ID, 42);
        EXPECT_EQ(b.rect, (MapRect{10, 20, 110, 70}));
        const QByteArray written = WriteRecord(b);
        if (t.writtenBackAsRead)
            EXPECT_EQ(written.toHex(), t.bytes.toHex());
        else
            EXPECT_EQ(written.toHex(), browserRecord(1, t.address).toHex()); // written as version 1
    }
    CLvBrowser b;
    ReadRecord(browserRecord(1, kAddress), b);
    ExpectGolden("browser.xml", ObjectXmlElement(b));
}

namespace {

// Panes on a shown map view, with pages of a web server of the test's own.
class BrowserPane : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.running());
        for (const char* page : {"start.html", "next.html", "written.html"})
            server.addPage(QString::fromLatin1(page), QByteArray("<html><body>") + page + "</body></html>");
        view.widget.resize(600, 400);
        view.widget.show();
    }
    QByteArray Address(const char* page) const { return server.url(QString::fromLatin1(page)).toString().toLatin1(); }
    static bp::WebPane* Pane(const CLvBrowser& b) { return qobject_cast<bp::WebPane*>(b.window.data()); }
    // The pane shows the page (once loaded).
    static bool Shows(CLvBrowser& b, const QByteArray& address)
    {
        return QTest::qWaitFor([&] { return b.GetValue() == address; }, 20000);
    }

    LocalWebServer server;
    FakeMapView view;
};

} // namespace

TEST_F(BrowserPane, CreateOpensTheStoredAddressInAPaneAtTheRectangle)
{
    CLvBrowser b;
    b.rect = {300, 200, 10, 20}; // stored mirrored
    b.URLCaption = Address("start.html");
    EXPECT_EQ(b.Create(&view, 1), 1);
    EXPECT_EQ(b.created, 1);
    EXPECT_EQ(b.rect, (MapRect{10, 20, 300, 200}));
    bp::WebPane* pane = Pane(b);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->parentWidget(), &view.widget);
    EXPECT_EQ(pane->geometry(), QRect(10, 20, 290, 180));
    EXPECT_TRUE(pane->isVisible());
    EXPECT_TRUE(Shows(b, Address("start.html")));

    // An empty address still makes the pane; it shows nothing.
    CLvBrowser empty;
    empty.rect = {10, 220, 300, 380};
    EXPECT_EQ(empty.Create(&view, 1), 1);
    ASSERT_NE(Pane(empty), nullptr);
    EXPECT_EQ(empty.GetValue(), "");

    // Deleting the object takes its pane with it.
    {
        CLvBrowser gone;
        gone.Create(&view, 1);
        pane = Pane(gone);
        ASSERT_NE(pane, nullptr);
    }
    EXPECT_FALSE(view.widget.findChildren<bp::WebPane*>().contains(pane));
}

TEST_F(BrowserPane, WhatTheHostGivesAHiddenPaneWaitsUntilItIsShownAndRepainted)
{
    CLvBrowser b;
    b.rect = {10, 10, 300, 200};
    b.URLCaption = Address("start.html");
    ASSERT_EQ(b.Create(&view, 0), 1);
    ASSERT_NE(Pane(b), nullptr);
    EXPECT_FALSE(Pane(b)->isVisible());

    b.Navigate(Address("next.html"));
    EXPECT_EQ(b.URLCaption, Address("next.html"));
    EXPECT_EQ(b.navigatePending, 1);
    // The page sets itself to another address once it is written.
    const QByteArray html = "<html><body><script>location.replace('" + Address("written.html") +
                            "');</script></body></html>";
    b.SetHtml(1, html);
    EXPECT_EQ(b.pendingHtml, html);
    EXPECT_EQ(b.htmlWritten, 0);
    b.RefreshOnPaint(); // still hidden: nothing happens
    EXPECT_EQ(b.navigatePending, 1);
    EXPECT_EQ(b.pendingHtml, html);

    b.Show(1, 0);
    EXPECT_TRUE(Pane(b)->isVisible());
    b.RefreshOnPaint();
    EXPECT_EQ(b.navigatePending, 0);
    EXPECT_EQ(b.htmlWritten, 1);
    EXPECT_TRUE(b.pendingHtml.isEmpty());
    EXPECT_TRUE(Shows(b, Address("written.html")));
    b.RefreshOnPaint(); // written once
    EXPECT_EQ(b.htmlWritten, 1);
    EXPECT_TRUE(Shows(b, Address("written.html")));
}

TEST_F(BrowserPane, AShownPaneFollowsTheHostAtOnce)
{
    CLvBrowser b;
    b.rect = {10, 10, 300, 200};
    b.URLCaption = Address("start.html");
    ASSERT_EQ(b.Create(&view, 1), 1);
    ASSERT_TRUE(Shows(b, Address("start.html")));
    b.Navigate(Address("next.html"));
    EXPECT_EQ(b.navigatePending, 0);
    EXPECT_TRUE(Shows(b, Address("next.html")));
    b.SetHtml(0, "<html><body><script>location.replace('" + Address("written.html") + "');</script></body></html>");
    EXPECT_EQ(b.htmlWritten, 1);
    EXPECT_TRUE(b.pendingHtml.isEmpty());
    EXPECT_TRUE(Shows(b, Address("written.html")));

    // A pane that lost its window gets a new one when it is shown again.
    delete Pane(b);
    b.Show(0, 0);
    b.Show(1, 0);
    ASSERT_NE(Pane(b), nullptr);
    EXPECT_TRUE(Pane(b)->isVisible());
    EXPECT_TRUE(Shows(b, Address("next.html")));
}

TEST_F(BrowserPane, OnATabPageThePaneComesUpOverTheTabControl)
{
    const struct
    {
        int tabctrlid;
        bool onTop;
    } cases[] = {{60, true}, {0, false}};
    for (const auto& c : cases) {
        CLvBrowser b;
        b.rect = {20, 40, 280, 190};
        b.SetTabPosition(c.tabctrlid, 0);
        ASSERT_EQ(b.Create(&view, 1), 1);
        // A window made after the pane (the tab control's) covers it.
        QWidget cover(&view.widget);
        cover.setGeometry(10, 10, 300, 200);
        cover.show();
        b.RefreshOnPaint();
        QWidget* atCentre = view.widget.childAt(QPoint(150, 115));
        EXPECT_EQ(Pane(b)->isAncestorOf(atCentre) || atCentre == Pane(b), c.onTop) << c.tabctrlid;
    }
}
