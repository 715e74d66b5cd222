// Links in a rich edit field with link detection: a click opens a web or
// mail link with the desktop; other links are refused.
#include "FakeProgramOnPath.h"
#include "MapFakes.h"

#include <LinkClicks.h>
#include <LvEditCtrl.h>
#include <MessageBox.h>
#include <ShellOpen.h>

#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

TEST(LinkClicks, LinkAtFindsTheLinkThatCoversThePosition)
{
    // The web link covers positions 4 to 33, so the space at 34 already finds nothing, and 38 is
    // the first letter of the mail link.
    const QString text = QStringLiteral("see http://ward.example/chart?id=7 or mailto:desk@ward.example now");
    const struct
    {
        int position;
        const char* link;
    } cases[] = {
        {0, ""},
        {4, "http://ward.example/chart?id=7"},
        {20, "http://ward.example/chart?id=7"},
        {34, ""},
        {38, "mailto:desk@ward.example"},
        {int(text.size()) - 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinkAt(text, c.position), QString::fromLatin1(c.link)) << c.position;
    // Finding a link and opening it are separate steps: a file link is found here, and the click
    // is what refuses it.
    EXPECT_EQ(LinkAt(QStringLiteral("file:///etc/passwd"), 3), QStringLiteral("file:///etc/passwd"));
    // A word with a colon is no link when a space follows the colon.
    EXPECT_EQ(LinkAt(QStringLiteral("Note: no link here"), 2), QString());
}

class RichFieldLinks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.widget.resize(500, 200);
        // Answers a message box with OK at once, so that no test waits for a user. The responder
        // is not tied to the fixture, so TearDown has to take it away again.
        MessageBox::setResponder([](const MessageBox::Request&) { return int(MessageBox::IdOk); });
        field.ID = 40;
        field.rect = {10, 10, 480, 60};
        field.accessLevel = 2;
        field.richedit = 1;
        field.detectURL = 1;
        field.view = &view;
    }
    void TearDown() override { MessageBox::setResponder(nullptr); }

    // Clicks the field's text at that character.
    void ClickAt(int position)
    {
        // Asking the cursor for the character's rectangle makes the click follow the font and the
        // layout. That rectangle is in viewport coordinates, so the viewport gets the click, two
        // pixels to the right to land inside the character.
        QTextEdit& edit = *field.RichEdit();
        QTextCursor cursor(edit.document());
        cursor.setPosition(position);
        const QRect at = edit.cursorRect(cursor);
        QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, at.center() + QPoint(2, 0));
    }

    // Members are destroyed in reverse order, so the field goes before the view it points to, and
    // the opener goes last.
    FakeProgramOnPath opener;
    FakeMapView view;
    CLvEditCtrl field;
};

TEST_F(RichFieldLinks, ClickOpensWebAndMailLinksOnly)
{
    field.CreateWindowOnce(&view, 1);
    view.widget.show();
    ASSERT_NE(field.RichEdit(), nullptr);
    const QString text =
        QStringLiteral("file:///etc/passwd ftp://files.example/x https://ward.example/ mailto:desk@ward.example");
    field.RichEdit()->setPlainText(text);
    // The file and ftp links are clicked first. An opening caused by them would therefore have
    // been started before the two that are awaited below.
    ClickAt(3);
    ClickAt(int(text.indexOf(u"ftp")) + 3);
    ClickAt(int(text.indexOf(u"https")) + 3);
    ClickAt(int(text.indexOf(u"mailto")) + 3);
    // Opening runs on its own, so both expected links are awaited before the count is taken. A
    // count of 2 then leaves no room for the refused links.
    ASSERT_TRUE(opener.waitFor("mailto:desk@ward.example"));
    ASSERT_TRUE(opener.waitFor("https://ward.example/"));
    EXPECT_EQ(opener.arguments().size(), 2);
}

TEST_F(RichFieldLinks, FieldWithoutLinkDetectionOpensNothing)
{
    // Cleared before CreateWindowOnce, so that the edit is made without link detection.
    field.detectURL = 0;
    field.CreateWindowOnce(&view, 1);
    view.widget.show();
    field.RichEdit()->setPlainText(QStringLiteral("https://ward.example/"));
    ClickAt(3);
    // A link opened afterwards shows that the opener ran by then.
    ASSERT_TRUE(OpenWebLink("https://after.example/"));
    ASSERT_TRUE(opener.waitFor("https://after.example/"));
    EXPECT_EQ(opener.arguments(), QByteArrayList{"https://after.example/"});
}

} // namespace
