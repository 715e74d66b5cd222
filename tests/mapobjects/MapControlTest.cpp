/*
 * Checks the control that loads another map into its own rectangle. Records are built by hand and
 * read back, while loading runs against the fake view and document, which log merges, host
 * requests and busy counts. NestingDocument makes each merged map load a further one, to show that
 * the recursion ends.
 */
#include <gtest/gtest.h>

#include "ArchiveHelpers.h"
#include "LvMap.h"
#include "MapFakes.h"
#include "MapFixtures.h"
#include "ObjectXmlGolden.h"

namespace {

QByteArray mapRecord(int version, int autoload, CommonFields c = {})
{
    ByteBuilder b;
    BeginRecord(b, c);
    RectPart(b, 0, 0x00FFFFFF);
    b.Open().Int(version);
    if (version >= 1)
        b.Int(autoload).Str("ward \"B\"");
    return b.Close().Close().bytes;
}

// A map document whose sub-maps hold a map control naming the next map:
// what nextName gives for the map being merged.
class NestingDocument : public FakeMapDocument
{
public:
    // Logs the merge, then names the next map through a control on the same view, so the call
    // returns here until CLvMap stops it. nextName must be set, since calling an empty
    // std::function throws.
    int MergeSubMap(const QByteArray& name, const MapRect& rect) override
    {
        FakeMapDocument::MergeSubMap(name, rect);
        CLvMap inner;
        inner.view = view;
        inner.SetText(nextName(name), 0);
        return 1;
    }
    IMapView* view = nullptr;
    std::function<QByteArray(const QByteArray&)> nextName;
};

} // namespace

TEST(MapControl, RecordsAndXml)
{
    CommonFields c;
    c.description = "";
    const struct
    {
        int version, autoload;
        QByteArray mapname;
    } cases[] = {{0, 0, ""}, {1, 1, "ward \"B\""}};
    // A version 0 record ends after its version number, so the autoload of 1 passed here is not
    // written and the control must show 0.
    for (const auto& t : cases) {
        const QByteArray bytes = mapRecord(t.version, 1, c);
        CLvMap m;
        EXPECT_EQ(ReadRecord(bytes, m), bytes.size());
        EXPECT_EQ(m.autoload, t.autoload);
        EXPECT_EQ(m.mapname, t.mapname);
        // The quotes in this name must be escaped in an XML attribute value.
        if (t.version == 1) {
            EXPECT_EQ(WriteRecord(m).toHex(), bytes.toHex());
            ExpectGolden("mapcontrol.xml", ObjectXmlElement(m));
        }
    }
    CLvMap plain;
    ReadRecord(mapRecord(1, 0), plain);
    EXPECT_FALSE(plain.GetXmlAttributes().contains("mapname")); // only with autoload
}

TEST(MapControl, NamedMapsAreMerged)
{
    FakeMapView view;
    view.document.subMapSizes["beds"] = 3;
    CLvMap quiet;
    quiet.mapname = "beds";
    quiet.CreateWindowOnce(&view, 1);
    EXPECT_TRUE(view.document.merges.isEmpty()); // no autoload: empty until named

    CLvMap m;
    m.autoload = 1;
    m.mapname = "beds";
    m.rect = {50, 60, 250, 160};
    m.CreateWindowOnce(&view, 1);
    ASSERT_EQ(view.document.merges.size(), 1);
    EXPECT_EQ(view.document.merges[0].rect, (MapRect{50, 60, 250, 160}));
    EXPECT_EQ(view.shownMerges, (QList<QPair<int, QPoint>>{{3, QPoint(50, 60)}}));
    EXPECT_EQ(m.GetValue(), "beds");

    // Emptied so that the next check sees just what the change of name removes.
    view.document.securityRemoved.clear();
    // rooms has no entry in subMapSizes, so the fake reports 0 merged objects, and SetText returns
    // 0 although the merge was logged.
    EXPECT_EQ(m.SetText("rooms", 0), 0);
    EXPECT_EQ(view.document.securityRemoved, QByteArrayList{"beds"}); // the first map's record goes
    EXPECT_EQ(view.document.merges.last().name, "rooms");
    EXPECT_EQ(view.shownMerges.size(), 1); // nothing was added

    m.SetText("../../etc/secret", 0);
    EXPECT_EQ(view.document.merges.size(), 2); // a name outside the maps is not loaded
}

TEST(MapControl, HostSessionAsksForTheSubMap)
{
    FakeMapView view;
    view.document.hostTransfer = true;
    CLvMap m;
    m.ID = 14;
    m.view = &view;
    m.SetText("sub", 0);
    // The request begins with the control's ID in five digits, 14 as 00014.
    EXPECT_EQ(view.sent, QByteArrayList{"0001400136sub\r\n"});
    EXPECT_TRUE(view.hold[0]);
    EXPECT_FALSE(view.hold[1]); // takes its previous value again
    EXPECT_EQ(view.document.busy, 1);
    EXPECT_TRUE(view.document.merges.isEmpty());
    m.SetText("sub", 0); // the host has delivered it
    EXPECT_EQ(view.document.busy, 0);
    EXPECT_EQ(view.document.merges.size(), 1);
    EXPECT_EQ(view.document.transferPending, (QList<bool>{true, false}));

    view.document.busy = 1; // loads nest: the request is queued
    CLvMap nested;
    nested.ID = 15;
    nested.view = &view;
    // With a load already counted in busy, the request must land in held, not in sent.
    nested.SetText("deeper", 0);
    EXPECT_EQ(view.held, QByteArrayList{"get\n00015deeper\r\n"});
}

TEST(MapControl, NestingEnds)
{
    FakeMapView view;
    NestingDocument doc;
    doc.view = &view;
    // Sends the controls' merges to doc; otherwise GetDocument would return the view's own fake,
    // which does not nest.
    view.otherDocument = &doc;

    doc.nextName = [](const QByteArray& name) { return name; }; // a map that holds itself
    CLvMap self;
    self.view = &view;
    self.SetText("loop", 0);
    EXPECT_EQ(doc.merges.size(), 1);

    doc.merges.clear();
    doc.nextName = [](const QByteArray& name) { return name + "x"; }; // ever deeper maps
    CLvMap deep;
    deep.view = &view;
    deep.SetText("m", 0);
    // The names run m, mx, mxx and so on. None repeats, so the check for a map holding itself
    // cannot end the chain and the depth limit has to.
    EXPECT_EQ(doc.merges.size(), CLvMap::kMaxMapNesting);
}
