// halvanex with the real map server and a demo host that names the user's
// security groups before it shows the clinical menu map: each group sees
// the objects its rights give it.
#include "HalvanexMapFixture.h"

#include <LvObject.h>
#include <MapInfoDlg.h>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

// Nurses use "Ward list" (42) and see the paper rectangle (1), doctors use
// "Sign off" (44); both see the rest of the map read only. A button without
// rights stays visible, disabled.
const QByteArray kSecurityFile = "1Clinical menu \n1\n0\n2NURSE\nDOCTR\n1ADMIN\n"
                                 "3\n1Paper \n1NURSE\n0\n42Ward list \n1NURSE\n0\n"
                                 "44Sign off \n1DOCTR\n0\n";

// before: host commands sent ahead of the groups.
QByteArray Script(const QByteArray& groups, const QByteArray& before = {})
{
    return "send \"\\xdd\\e*" + before + "\"\n"
           "send \"\\xeb\\xa6" + groups + "\\xa6\\xeb\"\n"
           "send \"\\xeb\\xdcclinical/menu\\xdc\\xeb\"\n"
           "expect \"\\rclinical/menu\\r\"\n"
           "pause 600000\n";
}

class HalvanexMapSecurity : public HalvanexMap
{
protected:
    void SeedMore() override { mapserver.Seed(QStringLiteral("security/clinical/menu"), kSecurityFile); }
    void Start(const QByteArray& groups, const QByteArray& before = {}) { StartScript(Script(groups, before)); }
};

// "usable", "read only" or "hidden", from the button's window.
QByteArray Shown(CLvEditDoc& doc, int id)
{
    auto* button = dynamic_cast<CLvButton*>(doc.FindObject(id));
    if (!button || !button->Control())
        return "no button";
    if (!button->Control()->isVisible())
        return "hidden";
    return button->Control()->isEnabled() ? "usable" : "read only";
}


// The texts of the information dialog that Ctrl with the right button on
// the widget at the point opens: caption, map name, map description, object
// ID, object description. The dialog is closed again.
QStringList InfoShownFor(QWidget* widget, const QPoint& at)
{
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<CMapObjInfo*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown << dialog->windowTitle();
        for (int id : {CMapObjInfo::IDC_MAPNAME, CMapObjInfo::IDC_MAPDESCRIPTION, CMapObjInfo::IDC_OBJECTID,
                       CMapObjInfo::IDC_OBJECTDESCRIPTION})
            shown << dialog->findChild<QLabel*>(QString::number(id))->text();
        dialog->accept();
    });
    QTest::mouseClick(widget, Qt::RightButton, Qt::ControlModifier, at);
    return shown;
}

} // namespace

TEST_F(HalvanexMapSecurity, EachGroupSeesTheButtonsOfItsRights)
{
    struct Case
    {
        QByteArray groups;
        QByteArray wardList, signOff;
        bool paper;
    };
    const Case cases[] = {
        {"NURSE ", "usable", "read only", true},
        {"DOCTR ", "read only", "usable", false},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Start(c.groups));
        CTemporaryViews& views = app->mainWindow()->temporaryViews();
        ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() != nullptr; }, 20000)) << c.groups.constData();
        CLvEditDoc& doc = *views.GetMapDoc();
        EXPECT_TRUE(doc.IsSecurityActive()) << c.groups.constData();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(doc, 42) == c.wardList && Shown(doc, 44) == c.signOff; },
                                    5000))
            << c.groups.constData() << ": " << Shown(doc, 42).constData() << ", " << Shown(doc, 44).constData();
        EXPECT_EQ(doc.FindObject(1)->IsVisible() != 0, c.paper) << c.groups.constData();
        EXPECT_EQ(app->mapSecurity().GetMapSecurityTarget(), 0);
        app.reset();
        host.reset();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(HalvanexMapSecurity, AdministratorSetsSecurityWithCtrlShiftR)
{
    ASSERT_NO_FATAL_FAILURE(Start("ADMIN "));
    CSessionWindow& window = *app->mainWindow();
    CTemporaryViews& views = window.temporaryViews();
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() != nullptr; }, 20000));
    EXPECT_EQ(app->mapSecurity().GetMapSecurityTarget(), 1);
    CLvEditView* map = views.GetMapView();
    CLvEditDoc& doc = *views.GetMapDoc();
    map->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(map->window()));
    const QString title = map->window()->windowTitle();
    QTest::keyClick(map->canvas(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(map->security().IsSecuritySetupMode());
    EXPECT_TRUE(app->mapSecurity().IsSettingSecurity());
    EXPECT_EQ(map->window()->windowTitle(), title + QStringLiteral(" ***SETTING SECURITY***"));
    // Entering read the server's file and showed every object.
    EXPECT_EQ(doc.GetSecurityRecords().at(0).GetEnabled(), 1);
    EXPECT_TRUE(doc.FindObject(1)->IsVisible());

    QTest::keyClick(map->canvas(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(map->security().IsSecuritySetupMode());
    EXPECT_FALSE(app->mapSecurity().IsSettingSecurity());
    EXPECT_EQ(map->window()->windowTitle(), title);
    EXPECT_FALSE(doc.FindObject(1)->IsVisible());
    // Leaving uploaded the file and removed the local copy.
    EXPECT_FALSE(QFile::exists(startIn.filePath(QStringLiteral("cache/.security/clinical/menu"))));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// Once the map's security answer arrives, the Edit menu offers "Set Map
// Security", which enters and leaves set-up mode as Ctrl+Shift+R does.
TEST_F(HalvanexMapSecurity, TheEditMenuOffersSetMapSecurity)
{
    ASSERT_NO_FATAL_FAILURE(Start("ADMIN "));
    CSessionWindow& window = *app->mainWindow();
    CTemporaryViews& views = window.temporaryViews();
    QMenu* edit = window.frame().menuBar()->actions().at(1)->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() != nullptr; }, 20000));
    QAction* item = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            item = edit->actions().isEmpty() ? nullptr : edit->actions().last();
            return item && item->text() == QStringLiteral("Set Map Secu&rity\tCtrl-Shift-R");
        },
        5000));
    EXPECT_TRUE(edit->actions().at(edit->actions().size() - 2)->isSeparator());
    CLvEditView* map = views.GetMapView();
    item->trigger();
    EXPECT_TRUE(map->security().IsSecuritySetupMode());
    EXPECT_TRUE(app->mapSecurity().IsSettingSecurity());
    item->trigger();
    EXPECT_FALSE(map->security().IsSecuritySetupMode());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(HalvanexMapSecurity, CtrlRightClickShowsTheSecurityInformation)
{
    ASSERT_NO_FATAL_FAILURE(Start("ADMIN "));
    CTemporaryViews& views = app->mainWindow()->temporaryViews();
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() != nullptr; }, 20000));
    CLvEditView* map = views.GetMapView();
    CLvEditDoc& doc = *views.GetMapDoc();
    map->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(map->window()));
    // A round of set-up mode reads the map's security file.
    QTest::keyClick(map->canvas(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(map->canvas(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_FALSE(map->security().IsSecuritySetupMode());
    auto* wardList = dynamic_cast<CLvButton*>(doc.FindObject(42));
    ASSERT_TRUE(wardList && wardList->Control());

    EXPECT_EQ(InfoShownFor(wardList->Control(), QPoint(3, 3)),
              QStringList({"Object Information", "clinical/menu", "Clinical menu", "42", "Ward list"}));
    const QRect mapArea = doc.GetHeader().mapRect.ToQRect().normalized();
    QPoint empty(mapArea.right() - 2, mapArea.bottom() - 2);
    ASSERT_EQ(map->ObjectFromPoint(empty.x(), empty.y(), 0), nullptr);
    const QStringList mapInfo = InfoShownFor(map->canvas(), empty);
    ASSERT_EQ(mapInfo.size(), 5);
    EXPECT_EQ(mapInfo.mid(0, 2), QStringList({"Map Information", "clinical/menu"}));
    EXPECT_TRUE(mapInfo[3].isEmpty() && mapInfo[4].isEmpty());
    // A plain right click is no information request.
    bool dialogShown = false;
    QTimer::singleShot(0, [&dialogShown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogShown = true;
            modal->close();
        }
    });
    QTest::mouseClick(wardList->Control(), Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialogShown);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// The host's 0xA8 lets a user whose groups give no set-security right set
// security all the same; without it Ctrl+Shift+R does nothing.
TEST_F(HalvanexMapSecurity, HostAllowsSettingSecurityWithoutTheRight)
{
    for (const bool allowed : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(Start("NURSE ", allowed ? "\\xeb\\xa81\\xa8\\xeb" : ""));
        CTemporaryViews& views = app->mainWindow()->temporaryViews();
        ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() != nullptr; }, 20000));
        CLvEditView* map = views.GetMapView();
        ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapDoc()->IsSecurityActive(); }, 5000));
        EXPECT_EQ(views.GetMapDoc()->GetSecurityPermission(), 0);
        map->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(map->window()));
        QTest::keyClick(map->canvas(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(map->security().IsSecuritySetupMode(), allowed);
        EXPECT_EQ(app->mapSecurity().IsSettingSecurity(), allowed);
        app.reset();
        host.reset();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}
