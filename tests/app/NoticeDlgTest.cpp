/*
 * Tests a notice that offers to go back to the window the user was in before it appeared. The
 * fixture replaces the foreground window service with a scripted one: the test sets the active
 * window, opens a notice and accepts it, then looks at which windows were brought to the front.
 * The check box state is kept in the INI file. When returning works, the notice stays open until
 * it loses activation; in the other cases it ends at once.
 */
#include "NoticeDlg.h"

#include <IniFile.h>

#include <QCheckBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The window in front as the test sets it; bringing one to the front is noted.
struct ScriptedForeground : ForegroundWindows
{
    // Registers itself for the notices created later, and the destructor takes the registration
    // back so that no pointer to a destroyed object remains.
    ScriptedForeground() { setForegroundWindows(this); }
    ~ScriptedForeground() override { setForegroundWindows(nullptr); }
    Window Active() const override { return active; }
    bool BringToFront(quint32 window) override
    {
        broughtToFront.append(window);
        return bringSucceeds;
    }
    Window active;
    bool bringSucceeds = true;
    QList<quint32> broughtToFront;
};

class NoticeDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ini = std::make_unique<IniFile>(dir.filePath(QStringLiteral("halvane.ini")));
        main.show();
    }
    QCheckBox* ReturnCheck(CNoticeDlg& notice)
    {
        return notice.findChild<QCheckBox*>(QString::number(CNoticeDlg::IdReturn));
    }

    QTemporaryDir dir;
    std::unique_ptr<IniFile> ini;
    QWidget main;
    // Declared last and therefore destroyed first, which ends the registration while the main
    // window still exists.
    ScriptedForeground foreground;
};

TEST_F(NoticeDlgTest, ReturnTextNamesTheWindowInFront)
{
    struct Case
    {
        ForegroundWindows::Window window;
        const char* text;
    };
    for (const Case& c : {Case{{7, QStringLiteral("Lab results - Editor"), false}, "Return to Lab results - Editor"},
                          Case{{7, {}, false}, "Return to (untitled)"},
                          Case{{1, QStringLiteral("Desktop"), true}, "Return to desktop"}})
        EXPECT_EQ(CNoticeDlg::ReturnText(c.window), QString::fromLatin1(c.text));
}

TEST_F(NoticeDlgTest, NoticeOverTheClientItselfShowsNoCheckBox)
{
    // Zero stands for no window in front and the second id for the client's own main window; in
    // neither case is there another program to return to.
    for (quint32 id : {quint32(0), quint32(main.winId())}) {
        foreground.active = {id, QStringLiteral("halvanex"), false};
        CNoticeDlg notice("You have mail", *ini, &main);
        notice.show();
        EXPECT_FALSE(ReturnCheck(notice)->isVisible()) << id;
        EXPECT_EQ(notice.findChild<QLabel*>(QString::number(CNoticeDlg::IdText))->text(), QStringLiteral("You have mail"));
        notice.accept();
        EXPECT_EQ(notice.result(), QDialog::Accepted);
        EXPECT_TRUE(foreground.broughtToFront.isEmpty());
    }
}

TEST_F(NoticeDlgTest, OkReturnsToTheOtherProgramAndEndsWhenTheNoticeLosesActivation)
{
    // An id and title that do not belong to the main window make the notice treat it as another
    // program.
    foreground.active = {4242, QStringLiteral("Spreadsheet"), false};
    CNoticeDlg notice("MAIL", *ini, &main);
    notice.show();
    ASSERT_TRUE(ReturnCheck(notice)->isVisible());
    EXPECT_EQ(ReturnCheck(notice)->text(), QStringLiteral("Return to Spreadsheet"));
    EXPECT_TRUE(ReturnCheck(notice)->isChecked());
    // The notice has to be active first, because its end depends on losing that state.
    notice.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&notice));
    notice.accept();
    notice.accept(); // a second OK while returning changes nothing
    // One entry in the list although OK came twice: the second call neither asks for the window
    // again nor closes the notice.
    EXPECT_EQ(foreground.broughtToFront, QList<quint32>({4242}));
    EXPECT_TRUE(notice.isVisible());
    // The scripted service moves no real window, so activating the main window takes the
    // activation away from the notice.
    main.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notice.isVisible(); }, 3000));
    EXPECT_EQ(notice.result(), QDialog::Accepted);
}

TEST_F(NoticeDlgTest, ClearingTheCheckBoxIsKeptAndStaysInTheClient)
{
    foreground.active = {4242, QStringLiteral("Spreadsheet"), false};
    {
        CNoticeDlg notice("MAIL", *ini, &main);
        ReturnCheck(notice)->setChecked(false);
        notice.accept();
        EXPECT_FALSE(notice.isVisible());
    }
    EXPECT_TRUE(foreground.broughtToFront.isEmpty());
    EXPECT_EQ(ini->readInt("Options Section", "ReturnAfterNotice", 1), 0);
    // A new notice reads the stored 0 from the same INI file and starts with the box cleared.
    CNoticeDlg next("MAIL", *ini, &main);
    EXPECT_FALSE(ReturnCheck(next)->isChecked());
}

TEST_F(NoticeDlgTest, FailedReturnEndsTheNoticeAtOnce)
{
    foreground.active = {4242, QStringLiteral("Spreadsheet"), false};
    // The window cannot be brought forward, so the notice would wait for a loss of activation that
    // may never come; it has to close inside accept.
    foreground.bringSucceeds = false;
    CNoticeDlg notice("MAIL", *ini, &main);
    notice.show();
    notice.accept();
    EXPECT_FALSE(notice.isVisible());
    EXPECT_EQ(notice.result(), QDialog::Accepted);
}

} // namespace
