// The demo session of scripts/run-demo: its menu keys 1 to 4 work in any
// order, 4 also straight from the first menu.
#include "HalvanexMapFixture.h"

#include <LvButton.h>
#include <ScreenText.h>

namespace {

// Keys go to the main window's view and results are read back as text from its document, so each
// test waits for an expected screen before it types the next key.
class HalvanexDemoMenu : public HalvanexMap
{
protected:
    bool ScreenShows(const char* text)
    {
        // qWaitFor keeps events running between checks, so host output can still arrive; after 15
        // seconds without the text the result is false.
        return QTest::qWaitFor([&] { return ScreenText(app->mainWindow()->document()).contains(text); }, 15000);
    }
    void Type(Qt::Key key) { QTest::keyClick(&app->mainWindow()->view(), key); }
};

TEST_F(HalvanexDemoMenu, TheMenuListsFourItemsAndTheKeysWorkInAnyOrder)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringLiteral("demo-menu.txt")));
    ASSERT_TRUE(ScreenShows("4. Clinical menu map"));
    // Neighbouring steps await different texts, and 3 comes again after 1 to show that a screen
    // can be revisited.
    const struct
    {
        Qt::Key key;
        const char* screen;
    } steps[] = {{Qt::Key_3, "LAB RESULTS"}, {Qt::Key_1, "PATIENT CENSUS"},
                 {Qt::Key_3, "LAB RESULTS"}, {Qt::Key_2, "MEDICATION ROUNDS"}};
    for (const auto& step : steps) {
        Type(step.key);
        ASSERT_TRUE(ScreenShows(step.screen)) << step.screen;
    }
}

TEST_F(HalvanexDemoMenu, FourShowsTheMapStraightFromTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringLiteral("demo-menu.txt")));
    ASSERT_TRUE(ScreenShows("Select: "));
    Type(Qt::Key_4);
    CTemporaryViews& views = app->mainWindow()->temporaryViews();
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() != nullptr; }, 20000));
    // The cast gives null both for a missing object 42 and for one of another type.
    auto* button = dynamic_cast<CLvButton*>(views.GetMapDoc()->FindObject(42));
    ASSERT_NE(button, nullptr);
    // The control may not exist or show yet, and the click needs both.
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->Control() && button->Control()->isVisible(); }, 5000));
    QTest::mouseClick(button->Control(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() == nullptr; }, 15000));
    EXPECT_TRUE(ScreenShows("End of the demo."));
}

} // namespace
