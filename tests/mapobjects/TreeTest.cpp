#include <gtest/gtest.h>

#include <QTest>

#include "ArchiveHelpers.h"
#include "LvTreeCtrl.h"
#include "MapFakes.h"
#include "MapFixtures.h"
#include "ObjectXmlGolden.h"

namespace {

QByteArray treeRecord(CommonFields c = {})
{
    ByteBuilder b;
    BeginRecord(b, c);
    RectPart(b, 0, 0x00FFFFFF);
    b.Open().Ints({1, 0, 1});
    return b.Close().Close().bytes;
}

QStringList texts(QTreeWidgetItem* parent)
{
    QStringList out;
    for (int i = 0; i < parent->childCount(); ++i)
        out << parent->child(i)->text(0);
    return out;
}

struct TreeFixture
{
    FakeMapView view;
    CLvTreeCtrl tree;
    TreeFixture()
    {
        tree.ID = 60;
        tree.rect = {0, 0, 200, 200};
        tree.accessLevel = 2;
        tree.CreateWindowOnce(&view, 1);
    }
    QTreeWidgetItem* root() { return tree.TreeWindow()->invisibleRootItem(); }
};

} // namespace

TEST(TreeControl, RecordAndXml)
{
    CommonFields c;
    c.description = "";
    const QByteArray bytes = treeRecord(c);
    CLvTreeCtrl t;
    EXPECT_EQ(ReadRecord(bytes, t), bytes.size());
    EXPECT_EQ(t.AutoExpand, 0);
    EXPECT_EQ(t.keyboardnotify, 1);
    EXPECT_EQ(WriteRecord(t).toHex(), bytes.toHex());
    ExpectGolden("treecontrol.xml", ObjectXmlElement(t));
}

TEST(TreeControl, HostBuildsTheTree)
{
    TreeFixture f;
    EXPECT_EQ(f.tree.SetText("A\n\nFruits\nB\nA\nApple\nC\nnowhere\nLoose\nD\nA\nLast", 0), 1);
    EXPECT_EQ(texts(f.root()), (QStringList{"Fruits", "Loose"})); // an unknown parent: top level
    QTreeWidgetItem* fruits = f.root()->child(0);
    EXPECT_EQ(texts(fruits), (QStringList{"Apple", "Last"})); // the last item needs no final line feed
    EXPECT_TRUE(fruits->isExpanded());

    f.tree.SelectString("B");
    EXPECT_EQ(f.tree.GetValue(), "B");
    EXPECT_TRUE(f.view.sent.isEmpty()); // the host's selection is not reported

    f.tree.SetText("\xFF" "E\nA\nPear\nF\n", 0); // added; the remainder with one line feed is ignored
    EXPECT_EQ(texts(fruits), (QStringList{"Apple", "Last", "Pear"}));
    f.tree.AddItem(0, "G\nC\nChild\nextra\n");
    EXPECT_EQ(texts(f.root()->child(1)), QStringList{"Child"});
    f.tree.AddItem(0, "H\nC");
    EXPECT_EQ(f.tree.itemKeys.size(), 6u);

    f.tree.DeleteItem(0, "A");
    EXPECT_EQ(texts(f.root()), QStringList{"Loose"});
    EXPECT_EQ(f.tree.itemKeys.size(), 2u); // the descendants' records went too
    EXPECT_EQ(f.tree.FindItemByKey("B"), nullptr);

    f.tree.SetText("X\n\nOnly\n", 0); // rebuilt from scratch
    EXPECT_EQ(texts(f.root()), QStringList{"Only"});
    EXPECT_EQ(f.tree.itemKeys.size(), 1u);
}

TEST(TreeControl, SameKeysAndUnknownKeys)
{
    TreeFixture f;
    f.tree.SetText("K\n\nfirst\nK\n\nsecond\n", 0);
    f.tree.SelectString("K");
    EXPECT_EQ(f.tree.TreeWindow()->currentItem()->text(0), "first");
    f.tree.DeleteItem(0, "K");
    EXPECT_EQ(texts(f.root()), QStringList{"second"});
    EXPECT_EQ(f.tree.itemKeys.size(), 1u);
    f.tree.SetHostSelection(0);
    f.tree.SelectString("nothing");
    EXPECT_EQ(f.tree.GetHostSelection(), 1); // stays set: nothing changed
}

TEST(TreeControl, UserSelectionIsReportedByKey)
{
    TreeFixture f;
    f.view.widget.show();
    f.tree.SetText("k1\n\nOne\nk2\n\nTwo\n", 0);
    QTreeWidget* w = f.tree.TreeWindow();
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualItemRect(w->topLevelItem(1)).center());
    EXPECT_EQ(f.view.sent, QByteArrayList{"0006000003k2\r"});
    f.tree.SelectString("k1");
    EXPECT_EQ(f.view.sent.size(), 1);
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualItemRect(w->topLevelItem(1)).center());
    EXPECT_EQ(f.view.sent.last(), "0006000003k2\r");
}
