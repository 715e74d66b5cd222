/*
 * Checks both directions of the biometric text exchange: a bracketed request of NAME=VALUE pairs
 * closed by bars is parsed into a command and a map of fields, and a verification result is turned
 * into a short reply. Parsing reports failure through an empty command, so a caller has to test
 * that before it uses the fields.
 */
#include "BioRequest.h"

#include <gtest/gtest.h>

namespace {

TEST(BioRequest, MatchRequestFields)
{
    const BioRequest r = BioRequest::Parse("<COMMAND=MATCH1|FILENAME=1234|EMPNO=1234|FIRSTNAME=Ann|LASTNAME=Lee|"
                                           "REQSCORE=250|TIMEOUT=99999|INDEXTIME=0|MIDDLETIME=0|PHOTOTIME=0|>");
    EXPECT_EQ(r.command, "MATCH1");
    EXPECT_EQ(r.fields.value("EMPNO"), "1234");
    EXPECT_EQ(r.fields.value("LASTNAME"), "Lee");
    EXPECT_EQ(r.fields.value("REQSCORE"), "250");
    // Ten pairs are sent; COMMAND goes to its own member and nine stay in the map.
    EXPECT_EQ(r.fields.size(), 9);
}

TEST(BioRequest, TextThatIsNoRequest)
{
    // In turn: nothing at all, no brackets, no end, no opening bracket.
    for (const QByteArray& text : {QByteArray(""), QByteArray("MATCH1"), QByteArray("<COMMAND=MATCH1"),
                                  QByteArray("COMMAND=MATCH1|>")})
        EXPECT_TRUE(BioRequest::Parse(text).command.isEmpty()) << text.constData();
    EXPECT_FALSE(BioRequest::IsComplete("<COMMAND=MATCH1|EMPNO=1"));
    EXPECT_TRUE(BioRequest::IsComplete("<COMMAND=MATCH1|>"));
}

TEST(BioRequest, Replies)
{
    // The client believes a match only from a reply that begins "99,".
    EXPECT_TRUE(BioReply(VerifyResult::Match).startsWith("99,"));
    for (VerifyResult other : {VerifyResult::NoMatch, VerifyResult::NoDevice, VerifyResult::Failed})
        EXPECT_FALSE(BioReply(other, "x").startsWith("99,"));
    // Replies stay within the client's 260 bytes.
    EXPECT_LE(BioReply(VerifyResult::Failed, QByteArray(1000, 'e')).size(), 260);
    EXPECT_EQ(UnknownCommandReply(), "9,UNKNOWN COMMAND");
}

} // namespace
