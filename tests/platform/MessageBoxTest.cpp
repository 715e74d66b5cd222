/*
 * Checks message boxes without a person at the screen: once with a responder that records each
 * request and answers it, and once with none, where the answer depends on the buttons alone.
 */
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
    // This caption applies to one box only, and the common title is unchanged afterwards.
    MessageBox::showCaptioned("TORV Notification", "Done");
    // The responder refers to the local list, so it must be removed before the test ends.
    MessageBox::setResponder(nullptr);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[1].caption, "TORV Notification");
    EXPECT_EQ(MessageBox::title(), "halvanex");
    EXPECT_EQ(seen[0].caption, "halvanex");
    EXPECT_EQ(seen[0].text, "Really?");
    EXPECT_EQ(seen[0].buttons, MessageBox::YesNo);
}

// Nobody can answer: a retry loop must end and nothing irreversible is agreed to.
TEST(MessageBox, OffscreenWithoutResponderTakesTheAnswerThatAsksNothingMore)
{
    MessageBox::setResponder(nullptr);
    // Cancel is chosen where it exists. YesNo has no Cancel and gives No, and AbortRetryIgnore
    // gives Abort, because Retry could repeat forever.
    const struct
    {
        MessageBox::Buttons buttons;
        int answer;
    } cases[] = {
        {MessageBox::Ok, MessageBox::IdOk},
        {MessageBox::OkCancel, MessageBox::IdCancel},
        {MessageBox::YesNo, MessageBox::IdNo},
        {MessageBox::YesNoCancel, MessageBox::IdCancel},
        {MessageBox::RetryCancel, MessageBox::IdCancel},
        {MessageBox::AbortRetryIgnore, MessageBox::IdAbort},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageBox::show("Go on?", c.buttons), c.answer) << c.buttons;
}
