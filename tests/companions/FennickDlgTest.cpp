// fennick's progress dialog: what it shows while an update is installed.
#include "CompanionsTestSupport.h"

#include <FennickDlg.h>
#include <MessageBox.h>

#include <QAction>

#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

TEST(FennickDlg, ShowsTheFileBeingInstalledAndTheProgress)
{
    CFennickDlg dialog;
    dialog.Open();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), "Brindlepax");
    auto* file = dialog.findChild<QLabel*>("1000");
    auto* progress = dialog.findChild<QProgressBar*>("1001");
    ASSERT_NE(file, nullptr);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->value(), 0);
    dialog.ShowFile("lvedit", 66);
    EXPECT_EQ(file->text(), "lvedit");
    EXPECT_EQ(progress->value(), 66);
    dialog.Close();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(FennickDlg, ItsMenuOpensTheAboutBox)
{
    CFennickDlg dialog;
    MessageBox::Request shown{};
    MessageBox::setResponder([&](const MessageBox::Request& request) {
        shown = request;
        return int(MessageBox::IdOk);
    });
    ASSERT_EQ(dialog.actions().size(), 1);
    EXPECT_EQ(dialog.actions().first()->text(), "&About fennick...");
    dialog.actions().first()->trigger();
    MessageBox::setResponder({});
    EXPECT_EQ(shown.caption, "About fennick");
    EXPECT_EQ(shown.text, "fennick Version 1.0");
}
