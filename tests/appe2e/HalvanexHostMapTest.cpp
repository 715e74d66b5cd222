// halvanex against the demo host's host-session map scenario: no map
// server; the map and its image come through the session's file transfer,
// map command 134 loads the map, and the image the host names shows.
#include "FakeProgramOnPath.h"
#include "HalvanexFixture.h"

#include <FrameIds.h>
#include <LvButton.h>
#include <LvEditDoc.h>
#include <LvEditView.h>
#include <LvImage.h>
#include <LvText.h>
#include <MapArchive.h>
#include <MapHistoryDlg.h>
#include <MapReference.h>
#include <TemporaryViews.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTreeWidget>

namespace {

// The ward map: a delayed image (10), a text (5) and a button (12);
// designed for the resolution when one is given.
QByteArray WardMap(QSize design = {})
{
    CLvObList list;
    auto image = std::make_unique<CLvImage>();
    image->ID = 10;
    image->rect = {20, 20, 84, 84};
    image->imagename = "ward.png";
    image->delayload = 1;
    list.AddTail(std::move(image));
    auto text = std::make_unique<CLvText>();
    text->ID = 5;
    text->rect = {100, 20, 400, 50};
    text->text = "Ward 4B";
    text->hastext = 1;
    list.AddTail(std::move(text));
    auto button = std::make_unique<CLvButton>();
    button->ID = 12;
    button->rect = {100, 60, 260, 100};
    button->caption = "Done";
    list.AddTail(std::move(button));
    MapHeader header;
    header.mapRect = {0, 0, 640, 400};
    header.view.description = "Ward 4B";
    if (!design.isEmpty()) {
        header.view.designWidth = design.width();
        header.view.designHeight = design.height();
        header.mapFont.height = 10;
        header.mapFont.width = 4;
    }
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteMapArchive(out, list, header));
    return out.data();
}

QByteArray WardPicture()
{
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 30));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    picture.save(&out, "PNG");
    return out.data();
}

bool WriteFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The demo host runs in the start-in folder, which holds the files it
// transfers; the map cache is there too.
class HalvanexHostMap : public HalvanexSession
{
protected:
    void SetUp() override
    {
        HalvanexSession::SetUp();
        QDir::setCurrent(startIn.path());
        ASSERT_TRUE(WriteFile(startIn.filePath(QStringLiteral("host-map/ward.lvm")), WardMap()));
        ASSERT_TRUE(WriteFile(startIn.filePath(QStringLiteral("host-map/ward.png")), WardPicture()));
        StartInIni().writeString("Maps", "Cache Dir", startIn.filePath(QStringLiteral("cache")).toLocal8Bit());
        StartInIni().writeInt("Options Section", "Map History Depth", 5);
    }
    void TearDown() override
    {
        HalvanexSession::TearDown();
        QDir::setCurrent(folder);
    }
    const QString folder = QDir::currentPath();
};

TEST_F(HalvanexHostMap, MapAndImageComeThroughTheSessionAndShow)
{
    const QByteArray script =
        ReadFile(QStringLiteral(BP_TEST_DATA "/../../tools/demohost/scripts/host-map.txt"));
    ASSERT_FALSE(script.isEmpty());
    WriteProfile(true, false);
    host = std::make_unique<DemoHost>(script, DemoLogin());
    ASSERT_TRUE(host->started());
    ASSERT_TRUE(Start(*host));

    CTemporaryViews& views = app->mainWindow()->temporaryViews();
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapDoc() && views.GetMapDoc()->FindObject(12); }, 20000))
        << host->errors().constData();
    CLvEditDoc& doc = *views.GetMapDoc();
    EXPECT_TRUE(doc.IsHostTransfer());
    EXPECT_EQ(doc.GetPathName(), "ward/4b");
    auto* text = dynamic_cast<CLvText*>(doc.FindObject(5));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Ward 4B");
    auto* button = dynamic_cast<CLvButton*>(doc.FindObject(12));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->Control() && button->Control()->isVisible(); }, 5000));

    auto* image = dynamic_cast<CLvImage*>(doc.FindObject(10));
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !image->Picture().isNull(); }, 15000)) << host->errors().constData();
    EXPECT_EQ(image->Picture().pixelColor(10, 10), QColor(200, 30, 30));
    EXPECT_FALSE(doc.IsHostTransferPending());
    // Both items are in the cache, as a map server would have left them.
    EXPECT_TRUE(QFile::exists(startIn.filePath(QStringLiteral("cache/maps/ward/4b"))));
    EXPECT_TRUE(QFile::exists(startIn.filePath(QStringLiteral("cache/images/ward.png"))));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    // The map is in the history with the checksum of the file that came.
    QAction* historyItem = frame().FindCommand(FrameId::MapHistory);
    ASSERT_NE(historyItem, nullptr);
    historyItem->trigger();
    auto* list = frame().findChild<QTreeWidget*>(QLatin1String(CMapListDlg::kListName));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    QBuffer mapFile;
    mapFile.setData(WardMap());
    mapFile.open(QIODevice::ReadOnly);
    const QTreeWidgetItem* row = list->topLevelItem(0);
    EXPECT_EQ(row->text(0), QStringLiteral("ward/4b"));
    EXPECT_EQ(row->text(1), QString::fromLatin1(ComputeChecksum(mapFile)));
    EXPECT_EQ(row->text(2), QStringLiteral("Not provided"));
    historyItem->trigger();
    EXPECT_EQ(frame().findChildren<CMapListDlg*>().size(), 1);
    list->window()->close();

    QTest::mouseClick(button->Control(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() == nullptr; }, 15000));
    EXPECT_TRUE(WaitForScreen("Back from the host map.")) << Screen().constData();
    const QByteArray sent = host->recorded();
    const qsizetype done = sent.indexOf("done\n");
    ASSERT_GE(done, 0);
    EXPECT_GE(sent.indexOf("done\n", done + 1), 0);
}

// A second pending open in the shown map view: the view is laid out afresh,
// so the new map keeps its objects and reports "done" once more.
TEST_F(HalvanexHostMap, ASecondMapInTheShownViewKeepsItsObjects)
{
    const QByteArray script =
        ReadFile(QStringLiteral(BP_TEST_DATA "/../../tools/demohost/scripts/host-map-reopen.txt"));
    ASSERT_FALSE(script.isEmpty());
    WriteProfile(true, false);
    host = std::make_unique<DemoHost>(script, DemoLogin());
    ASSERT_TRUE(host->started());
    ASSERT_TRUE(Start(*host));

    CTemporaryViews& views = app->mainWindow()->temporaryViews();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->recorded().count("done\n") >= 3; }, 20000))
        << host->errors().constData();
    ASSERT_NE(views.GetMapDoc(), nullptr);
    CLvEditDoc& doc = *views.GetMapDoc();
    EXPECT_FALSE(doc.IsHostTransferPending());
    for (int id : {5, 10, 12})
        EXPECT_NE(doc.FindObject(id), nullptr) << id;
    auto* button = dynamic_cast<CLvButton*>(doc.FindObject(12));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->Control() && button->Control()->isVisible(); }, 5000));

    QTest::mouseClick(button->Control(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() == nullptr; }, 15000));
    EXPECT_TRUE(WaitForScreen("Back from the host map.")) << Screen().constData();
}

// Map codes 124, 133 and 149 have the main frame open the screen's help
// page, the physicians' web and the dashboard the host named.
TEST_F(HalvanexHostMap, MapCodesOpenTheScreensWebTargets)
{
    FakeProgramOnPath opener;
    const QByteArray script =
        ReadFile(QStringLiteral(BP_TEST_DATA "/../../tools/demohost/scripts/host-frame-links.txt"));
    ASSERT_FALSE(script.isEmpty());
    WriteProfile(true, false);
    StartInIni().writeInt("Options Section", "PhyWeb", 1);
    host = std::make_unique<DemoHost>(script, DemoLogin());
    ASSERT_TRUE(host->started());
    ASSERT_TRUE(Start(*host));

    for (const QByteArray link :
         {"http://help.example/ward.html", "https://phyweb.example/ward", "https://dash.example/ward"})
        EXPECT_TRUE(opener.waitFor(link, 20000)) << link.constData() << ": " << host->errors().constData();
    EXPECT_EQ(opener.arguments().size(), 3);
}

// A map designed for half the resolution set for maps is shown with its
// font scaled to that resolution.
TEST_F(HalvanexHostMap, MapFontIsScaledToTheResolutionSetForMaps)
{
    ASSERT_TRUE(WriteFile(startIn.filePath(QStringLiteral("host-map/ward.lvm")), WardMap(QSize(320, 200))));
    const QByteArray script =
        ReadFile(QStringLiteral(BP_TEST_DATA "/../../tools/demohost/scripts/host-map-reopen.txt"));
    ASSERT_FALSE(script.isEmpty());
    WriteProfile(true, false);
    StartInIni().writeString("Options Section", "Scale New Maps Resolution", "640x400");
    host = std::make_unique<DemoHost>(script, DemoLogin());
    ASSERT_TRUE(host->started());
    ASSERT_TRUE(Start(*host));

    CTemporaryViews& views = app->mainWindow()->temporaryViews();
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapDoc() && views.GetMapDoc()->FindObject(12); }, 20000))
        << host->errors().constData();
    EXPECT_EQ(views.GetMapDoc()->GetHeader().mapFont.height, 20);
    EXPECT_EQ(views.GetMapDoc()->GetHeader().mapFont.width, 8);
}

} // namespace
