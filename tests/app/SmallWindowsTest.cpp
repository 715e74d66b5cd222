/*
 * Checks three small windows through what a user would see. The about box and the ASCII table are
 * tested without a call to show(): their child widgets are found by object name and read or
 * clicked directly. The splash tests do show a parent window, because they check key delivery and
 * timing, and both set EnableSplash() first, since that switch is static and shared between them.
 */
#include "AboutDlg.h"
#include "AsciiDlg.h"
#include "SplashWnd.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

TEST(AboutBox, TheLoggingBoxSwitchesTheTrafficLogAndShowsItsState)
{
    QList<bool> switched;
    // The callback gets the state after the click, so starting from off yields true and starting
    // from on yields false.
    for (const bool logging : {false, true}) {
        CAboutDlg about(logging, [&](bool on) { switched.append(on); });
        auto* box = about.findChild<QCheckBox*>(QStringLiteral("1400"));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(), QStringLiteral("Enable Logging (Debugging)"));
        EXPECT_EQ(box->isChecked(), logging);
        box->click();
    }
    EXPECT_EQ(switched, (QList<bool>{true, false}));
    EXPECT_EQ(TrafficLogNotice(QStringLiteral("/home/ward"), 4711),
              QStringLiteral("Data will be logged in /home/ward/log/halvanex4711.log"));
    CAboutDlg about(false, {});
    const QString notices = about.findChild<QTextEdit*>(QStringLiteral("1390"))->toPlainText();
    EXPECT_TRUE(notices.contains(QStringLiteral("\n\n") + QString(94, '-') + QStringLiteral("\n\n")));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Brindlepax"));
}

TEST(AsciiTable, ShowsEveryCodeInItsRowAndColumn)
{
    const struct
    {
        int code;
        const char* text;
    } cases[] = {{0, "NUL"}, {7, "BEL"}, {0x1b, "ESC"}, {0x1f, "US"}, {0x41, "A"}, {0x7e, "~"}, {0x7f, "DEL"}};
    CAsciiDlg dialog;
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("table"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rowCount(), 8);
    EXPECT_EQ(table->columnCount(), 16);
    // The high four bits pick the row and the low four the column: 0x1b is 27, so row 1, column
    // 11, and 0x7f lands in the last cell, row 7, column 15.
    for (const auto& c : cases)
        EXPECT_EQ(table->item(c.code / 16, c.code % 16)->text(), QString::fromLatin1(c.text)) << c.code;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ASCII Table"));
}

TEST(Splash, AKeyPressClosesItAndIsNotDelivered)
{
    QLineEdit field;
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    CSplashWnd::EnableSplash(false);
    CSplashWnd::ShowSplash(&field);
    EXPECT_FALSE(CSplashWnd::IsShowing());

    CSplashWnd::EnableSplash(true);
    CSplashWnd::ShowSplash(&field);
    ASSERT_TRUE(CSplashWnd::IsShowing());
    // This key only takes the splash down, so the text stays empty; the next one, with no splash
    // left, arrives as usual.
    QTest::keyClick(&field, Qt::Key_X);
    EXPECT_FALSE(CSplashWnd::IsShowing());
    EXPECT_EQ(field.text(), QString());
    QTest::keyClick(&field, Qt::Key_Y);
    EXPECT_EQ(field.text(), QStringLiteral("y"));
}

TEST(Splash, GoesByItselfAfterItsTime)
{
    QWidget frame;
    frame.show();
    CSplashWnd::EnableSplash(true);
    CSplashWnd::ShowSplash(&frame);
    ASSERT_TRUE(CSplashWnd::IsShowing());
    EXPECT_TRUE(QTest::qWaitFor([] { return !CSplashWnd::IsShowing(); }, CSplashWnd::ShowMs + 2000));
}

} // namespace
