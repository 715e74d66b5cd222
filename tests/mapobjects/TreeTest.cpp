#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "ArchiveHelpers.h"
#include "LvTreeCtrl.h"
#include "MapFakes.h"
#include "MapFixtures.h"
#include "ObjectXmlGolden.h"
#include "TreeWindow.h"

namespace {

QByteArray treeRecord(CommonFields c = {})
{
    ByteBuilder b;
    BeginRecord(b, c);
    RectPart(b, 0, 0x00FFFFFF);
    b.Open().Ints({1, 0, 1});
    return b.Close().Close().bytes;
}

QStringList texts(const CTreeWindow* window, int parent)
{
    QStringList out;
    for (int child : window->children(parent))
        out << window->itemText(child);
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
    // The texts of an item's children; -1: of the top level.
    QStringList texts(int parent) const { return ::texts(tree.TreeWindow(), parent); }
    int child(int parent, int index) const { return tree.TreeWindow()->children(parent).value(index, -1); }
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
    EXPECT_EQ(f.texts(-1), (QStringList{"Fruits", "Loose"})); // an unknown parent: top level
    const int fruits = f.child(-1, 0);
    EXPECT_EQ(f.texts(fruits), (QStringList{"Apple", "Last"})); // the last item needs no final line feed
    EXPECT_TRUE(f.tree.TreeWindow()->isExpanded(fruits));

    f.tree.SelectString("B");
    EXPECT_EQ(f.tree.GetValue(), "B");
    EXPECT_TRUE(f.view.sent.isEmpty()); // the host's selection is not reported

    f.tree.SetText("\xFF" "E\nA\nPear\nF\n", 0); // added; the remainder with one line feed is ignored
    EXPECT_EQ(f.texts(fruits), (QStringList{"Apple", "Last", "Pear"}));
    f.tree.AddItem(0, "G\nC\nChild\nextra\n");
    EXPECT_EQ(f.texts(f.child(-1, 1)), QStringList{"Child"});
    f.tree.AddItem(0, "H\nC");
    EXPECT_EQ(f.tree.itemKeys.size(), 6u);

    f.tree.DeleteItem(0, "A");
    EXPECT_EQ(f.texts(-1), QStringList{"Loose"});
    EXPECT_EQ(f.tree.itemKeys.size(), 2u); // the descendants' records went too
    EXPECT_EQ(f.tree.FindItemByKey("B"), -1);

    f.tree.SetText("X\n\nOnly\n", 0); // rebuilt from scratch
    EXPECT_EQ(f.texts(-1), QStringList{"Only"});
    EXPECT_EQ(f.tree.itemKeys.size(), 1u);
}

TEST(TreeControl, SameKeysAndUnknownKeys)
{
    TreeFixture f;
    f.tree.SetText("K\n\nfirst\nK\n\nsecond\n", 0);
    f.tree.SelectString("K");
    EXPECT_EQ(f.tree.TreeWindow()->itemText(f.tree.TreeWindow()->currentItem()), "first");
    f.tree.DeleteItem(0, "K");
    EXPECT_EQ(f.texts(-1), QStringList{"second"});
    EXPECT_EQ(f.tree.itemKeys.size(), 1u);
    f.tree.hostSelection = 0;
    f.tree.SelectString("nothing");
    EXPECT_EQ(f.tree.GetHostSelection(), 1); // stays set: nothing changed
}

TEST(TreeControl, UserSelectionIsReportedByKey)
{
    TreeFixture f;
    f.view.widget.show();
    f.tree.SetText("k1\n\nOne\nk2\n\nTwo\n", 0);
    CTreeWindow* w = f.tree.TreeWindow();
    QTest::mouseClick(w, Qt::LeftButton, {}, w->itemRect(f.child(-1, 1)).center());
    EXPECT_EQ(f.view.sent, QByteArrayList{"0006000003k2\r"});
    f.tree.SelectString("k1");
    EXPECT_EQ(f.view.sent.size(), 1);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->itemRect(f.child(-1, 1)).center());
    EXPECT_EQ(f.view.sent.last(), "0006000003k2\r");
}

TEST(TreeWindow, ExpandCollapseAndTheCurrentItem)
{
    QWidget top;
    top.resize(300, 300);
    CTreeWindow tree(&top);
    tree.setGeometry(0, 0, 250, 250);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    const int fruits = tree.addItem(-1, QStringLiteral("Fruits"));
    const int apple = tree.addItem(fruits, QStringLiteral("Apple"));
    const int pear = tree.addItem(fruits, QStringLiteral("Pear"));
    const int loose = tree.addItem(-1, QStringLiteral("Loose"));
    EXPECT_TRUE(tree.itemRect(apple).isEmpty()); // collapsed: not shown
    QSignalSpy current(&tree, &CTreeWindow::currentItemChanged);

    // A click on the branch indicator opens the item without making it current.
    const QRect row = tree.itemRect(fruits);
    QTest::mouseClick(&tree, Qt::LeftButton, {}, QPoint(row.left() + 3, row.center().y()));
    EXPECT_TRUE(tree.isExpanded(fruits));
    EXPECT_EQ(current.count(), 0);
    ASSERT_FALSE(tree.itemRect(pear).isEmpty());
    EXPECT_GT(tree.itemRect(pear).top(), tree.itemRect(apple).top());
    EXPECT_LT(tree.itemRect(loose).top() - tree.itemRect(pear).top(), 2 * tree.itemRect(apple).height() + 2);
    // Painted: the open item's branch indicator in front of it, the children's
    // texts indented further than their parent's.
    const QImage shot = tree.grab().toImage();
    const QRgb base = tree.palette().color(QPalette::Base).rgb();
    const auto firstInk = [&](const QRect& r) {
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                if ((shot.pixel(x, y) & 0xFFFFFF) != (base & 0xFFFFFF))
                    return x;
        return -1;
    };
    const int indicator = firstInk(row);
    ASSERT_GE(indicator, 0);
    EXPECT_LT(indicator, row.left() + 20);
    // The text, dark, begins right of the lines that join the items.
    const auto firstText = [&](const QRect& r) {
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                if (qGray(shot.pixel(x, y)) < 80)
                    return x;
        return -1;
    };
    EXPECT_GT(firstText(tree.itemRect(apple)), firstText(tree.itemRect(loose)) + 5);
    // The child hangs on a line from its parent.
    const QRgb line = tree.palette().color(QPalette::Dark).rgb();
    const QRect child = tree.itemRect(apple);
    int linePixels = 0;
    for (int x = child.left(); x < firstText(child); ++x)
        linePixels += shot.pixel(x, child.center().y()) == line;
    EXPECT_GT(linePixels, 2);

    // Keys: Down through the shown items, Left to the parent and shut, Right open and in.
    QTest::mouseClick(&tree, Qt::LeftButton, {}, tree.itemRect(apple).center());
    EXPECT_EQ(tree.currentItem(), apple);
    const struct
    {
        Qt::Key key;
        int item;
        bool open;
    } steps[] = {
        {Qt::Key_Down, pear, true}, {Qt::Key_Left, fruits, true}, {Qt::Key_Left, fruits, false},
        {Qt::Key_Down, loose, false}, {Qt::Key_Up, fruits, false}, {Qt::Key_Right, fruits, true},
        {Qt::Key_Right, apple, true},
    };
    for (const auto& s : steps) {
        QTest::keyClick(&tree, s.key);
        EXPECT_EQ(tree.currentItem(), s.item) << s.key;
        EXPECT_EQ(tree.isExpanded(fruits), s.open) << s.key;
    }
    EXPECT_EQ(current.last().at(0).toInt(), apple);

    // The current item's removal passes it on: next sibling, previous, parent.
    tree.removeItem(apple);
    EXPECT_EQ(tree.currentItem(), pear);
    EXPECT_EQ(tree.children(fruits), QList<int>{pear});
    tree.removeItem(pear);
    EXPECT_EQ(tree.currentItem(), fruits);
    tree.removeItem(fruits);
    EXPECT_EQ(tree.currentItem(), loose);
    EXPECT_EQ(tree.itemText(fruits), "");
    tree.setCurrentItem(fruits); // gone: nothing
    EXPECT_EQ(tree.currentItem(), loose);

    // A current item in a shut branch opens it.
    const int deep = tree.addItem(tree.addItem(loose, QStringLiteral("Inner")), QStringLiteral("Deep"));
    tree.setCurrentItem(deep);
    EXPECT_TRUE(tree.isExpanded(loose));
    EXPECT_FALSE(tree.itemRect(deep).isEmpty());
    tree.clear();
    EXPECT_EQ(tree.currentItem(), -1);
    EXPECT_EQ(current.last().at(0).toInt(), -1);
}
