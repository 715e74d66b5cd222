// halvanex with the real map server and a demo host that names the user's
// security groups before it shows the clinical menu map: each group sees
// the objects its rights give it.
#include "HalvanexMapFixture.h"

#include <LvObject.h>

namespace {

// Nurses use "Ward list" (42) and see the paper rectangle (1), doctors use
// "Sign off" (44); both see the rest of the map read only. A button without
// rights stays visible, disabled.
const QByteArray kSecurityFile = "1Clinical menu \n1\n0\n2NURSE\nDOCTR\n1ADMIN\n"
                                 "3\n1Paper \n1NURSE\n0\n42Ward list \n1NURSE\n0\n"
                                 "44Sign off \n1DOCTR\n0\n";

QByteArray Script(const QByteArray& groups)
{
    return "send \"\\xdd\\e*\"\n"
           "send \"\\xeb\\xa6" + groups + "\\xa6\\xeb\"\n"
           "send \"\\xeb\\xdcclinical/menu\\xdc\\xeb\"\n"
           "expect \"\\rclinical/menu\\r\"\n"
           "pause 600000\n";
}

class HalvanexMapSecurity : public HalvanexMap
{
protected:
    void SeedMore() override { mapserver.Seed(QStringLiteral("security/clinical/menu"), kSecurityFile); }
    void Start(const QByteArray& groups) { StartScript(Script(groups)); }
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
        EXPECT_EQ(app->GetMapSecurityTarget(), 0);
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
    EXPECT_EQ(app->GetMapSecurityTarget(), 1);
    CLvEditView* map = views.GetMapView();
    CLvEditDoc& doc = *views.GetMapDoc();
    map->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(map->window()));
    const QString title = map->window()->windowTitle();
    QTest::keyClick(map->canvas(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(map->IsSecuritySetupMode());
    EXPECT_TRUE(app->IsSettingSecurity());
    EXPECT_EQ(map->window()->windowTitle(), title + QStringLiteral(" ***SETTING SECURITY***"));
    // Entering read the server's file and showed every object.
    EXPECT_EQ(doc.GetSecurityRecords().at(0).GetEnabled(), 1);
    EXPECT_TRUE(doc.FindObject(1)->IsVisible());

    QTest::keyClick(map->canvas(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(map->IsSecuritySetupMode());
    EXPECT_FALSE(app->IsSettingSecurity());
    EXPECT_EQ(map->window()->windowTitle(), title);
    EXPECT_FALSE(doc.FindObject(1)->IsVisible());
    // Leaving uploaded the file and removed the local copy.
    EXPECT_FALSE(QFile::exists(startIn.filePath(QStringLiteral("cache/.security/clinical/menu"))));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}
