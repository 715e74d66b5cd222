/*
 * Checks the tab object, first by loading records of its three versions and comparing its XML with
 * a golden text. The last test then creates its window on a fake view and changes pages both as
 * the host and by mouse clicks. Only the user's page change may put a message into view.sent.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "ArchiveHelpers.h"
#include "LvTab.h"
#include "MapFakes.h"
#include "MapFixtures.h"
#include "ObjectXmlGolden.h"

namespace {

// Version 1 stops after its number, version 2 adds a 16-bit page count and the page names, and
// version 3 adds the style.
QByteArray tabRecord(int version, CommonFields c = {})
{
    ByteBuilder b;
    BeginRecord(b, c);
    RectPart(b, 0, 0x00FFFFFF);
    b.Open().Int(version);
    if (version >= 2)
        b.Word(3).Str("Vitals").Str("Meds & <doses>").Str("Notes");
    if (version >= 3)
        b.Int(0x100);
    return b.Close().Close().bytes;
}

} // namespace

TEST(TabControl, RecordsOfEachVersion)
{
    const struct
    {
        int version;
        QByteArrayList pages;
        int tabStyle;
    } cases[] = {
        {1, {}, 0}, // an old record leaves the tab without pages
        {2, {"Vitals", "Meds & <doses>", "Notes"}, 0},
        {3, {"Vitals", "Meds & <doses>", "Notes"}, 0x100},
    };
    for (const auto& t : cases) {
        const QByteArray bytes = tabRecord(t.version);
        CLvTab tab;
        EXPECT_EQ(ReadRecord(bytes, tab), bytes.size()) << t.version;
        EXPECT_EQ(tab.pages, t.pages) << t.version;
        EXPECT_EQ(tab.tabStyle, t.tabStyle) << t.version;
        if (t.version == 3)
            EXPECT_EQ(WriteRecord(tab).toHex(), bytes.toHex());
    }
    // A new tab starts with one page, so the empty list expected for version 1 shows that loading
    // removes it.
    EXPECT_EQ(CLvTab().pages, QByteArrayList{"Tab"});
}

TEST(TabControl, XmlHoldsTheRectangleOnly)
{
    CommonFields c;
    c.description = "";
    CLvTab tab;
    ReadRecord(tabRecord(3, c), tab);
    ExpectGolden("tabcontrol.xml", ObjectXmlElement(tab));
}

TEST(TabControl, HostPagesAreNotReportedUserPagesAre)
{
    FakeMapView view;
    CLvTab tab;
    ReadRecord(tabRecord(3), tab);
    tab.ID = 8;
    tab.CreateWindowOnce(&view, 1);
    view.widget.show();
    // Stops the test here if pages are missing, since the code below addresses them by index.
    ASSERT_EQ(tab.TabBar()->count(), 3);
    EXPECT_EQ(tab.TabBar()->tabText(1), "Meds & <doses>");
    EXPECT_EQ(tab.GetValue(), "0");

    tab.SetCurSel(0); // already current: no pending change
    EXPECT_EQ(tab.changePending, 0);
    // The page is given as its zero-based index in text form, the same form GetValue returns.
    tab.SelectString("2");
    EXPECT_EQ(tab.GetValue(), "2");
    EXPECT_EQ(tab.changePending, 0); // cleared when the page changed
    EXPECT_TRUE(view.sent.isEmpty());

    QTest::mouseClick(tab.TabBar(), Qt::LeftButton, {}, tab.TabBar()->tabRect(1).center());
    EXPECT_EQ(tab.GetValue(), "1");
    // The two literals join into one message: ID 00008, then 00003, then the new page index 00001
    // and a carriage return.
    EXPECT_EQ(view.sent, QByteArrayList{"0000800003" "00001\r"});

    FakeMapApplication app;
    app.settingSecurity = true;
    ScopedMapApplication scoped(&app);
    QTest::mouseClick(tab.TabBar(), Qt::LeftButton, {}, tab.TabBar()->tabRect(0).center());
    // The count still includes the earlier click, so 1 means that this click added nothing.
    EXPECT_EQ(view.sent.size(), 1); // nothing in security set-up
}
