#include "MessageBox.h"

#include <QList>
#include <gtest/gtest.h>

TEST(MessageBox, ResponderSeesCaptionAndAnswers)
{
    QList<MessageBox::Request> seen;
    MessageBox::setTitle("halvanex");
    MessageBox::setResponder([&](const MessageBox::Request& r) {
        seen.append(r);
        return int(MessageBox::IdNo);
    });
    EXPECT_EQ(MessageBox::show("Really?", MessageBox::YesNo, MessageBox::Question), MessageBox::IdNo);
    MessageBox::showCaptioned("TORV Notification", "Done");
    MessageBox::setResponder(nullptr);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[1].caption, "TORV Notification");
    EXPECT_EQ(MessageBox::title(), "halvanex");
    EXPECT_EQ(seen[0].caption, "halvanex");
    EXPECT_EQ(seen[0].text, "Really?");
    EXPECT_EQ(seen[0].buttons, MessageBox::YesNo);
}

TEST(MessageBox, OffscreenWithoutResponderTakesFirstButton)
{
    MessageBox::setResponder(nullptr);
    EXPECT_EQ(MessageBox::show("Retry?", MessageBox::RetryCancel), MessageBox::IdRetry);
    EXPECT_EQ(MessageBox::show("Go on?", MessageBox::YesNoCancel), MessageBox::IdYes);
}
