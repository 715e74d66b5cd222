#include "HostCommandFakes.h"

#include <RefusedPrivateByte.h>

#include <gtest/gtest.h>

namespace {

// The text of the top region row from column 0.
QByteArray TopRow(const CHalvaneDoc& doc, int length)
{
    QByteArray text;
    for (int col = 0; col < length; ++col)
        text += char(doc.screen.charAt(col, doc.screen.regionTopRow));
    return text;
}

struct Case
{
    const char* name;
    QByteArray pending;
    qsizetype extent;
};

TEST(RefusedPrivateByte, TakesTheWholeCommandOrWaitsForIt)
{
    constexpr qsizetype Wait = RefusedPrivateByte::Wait;
    const Case cases[] = {
        {"Access code", QByteArray("\xE1\x01" "A"), 2},
        {"Excel alone waits", QByteArray("\xE2"), Wait},
        {"lab lead alone waits", QByteArray("\xDB"), Wait},
        {"lab probe with its name", QByteArray("\xDB\xE6*.none\xE6" "A"), 9},
        {"lab probe without its end waits", QByteArray("\xDB\xE6*.no"), Wait},
        {"lab settings", QByteArray("\xED\xF2" "096N18\xF2"), 9},
        {"lab data", QByteArray("\xEF\xEF" "ABC\xEF"), 6},
        {"lab command", QByteArray("\xF0\xF4" "dir\xF4"), 6},
        {"lab concatenation", QByteArray("\xF1\xF8" "*.lab\xF8"), 8},
        {"lab close", QByteArray("\xF0\xF0" "A"), 2},
        {"lab ACK request", QByteArray("\xF2\xFA"), 2},
        {"lab unknown sub-command", QByteArray("\xDB\xEC" "A"), 1},
        {"stored screen", QByteArray("\xFA" "SCREENS 5\xFA" "A"), 11},
        {"stored screen without its end waits", QByteArray("\xFA" "SCREENS 5"), Wait},
        {"other lead", QByteArray("\xFD" "A"), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RefusedPrivateByte::Extent(c.pending), c.extent) << c.name;
}

// A command that arrives a byte at a time waits for the rest, never showing
// a byte meanwhile, and is then taken whole: the text behind it shows from
// the first column.
TEST(RefusedPrivateByte, CommandsSplitAcrossReadsShowNothing)
{
    TemporarySettings settings;
    const QByteArray commands[] = {
        QByteArray("\xDE" "x"),                       // Word with its view code
        QByteArray("\xF5" "9"),                       // underline colour with its digit
        QByteArray("\xEE" "OFF\xEE"),                 // background picture
        QByteArray("\xE1\x01"),                       // Access import
        QByteArray("\xE2\x02"),                       // Excel keys
        QByteArray("\xDB\xE6*.none\xE6"),             // lab probe
        QByteArray("\xED\xF2" "096N18\xF2"),          // lab port settings
        QByteArray("\xFA" "SCREENS 5\xFA"),           // stored screen
        QByteArray("\xEB\x41" "abc\x41\xEB"),         // block with a code of no meaning
        QByteArray("\xEB\xCB" "a@b\xCAsubject\xCA\xCA\xCA\xCA\xCA" "text\xCA\xCB\xEB"), // mail
    };
    for (const QByteArray& command : commands) {
        SCOPED_TRACE(command.toHex().constData());
        HostCommandSession session;
        for (const char byte : command) {
            session.feed(QByteArray(1, byte));
            ASSERT_EQ(TopRow(session.doc, 4), "    ");
        }
        EXPECT_TRUE(session.doc.pendingInput.isEmpty()) << session.doc.pendingInput.toHex().constData();
        session.feed("Z");
        EXPECT_EQ(TopRow(session.doc, 4), "Z   ");
    }
}

// A handler of a lead byte that needs more bytes than have arrived leaves
// them: it is called again with the lead byte in front when the rest comes,
// and nothing shows meanwhile.
TEST(RefusedPrivateByte, HandlerWaitsForItsBytes)
{
    class TwoByteHandler : public HostCommandHandler
    {
    public:
        int handleHostCommand(CHalvaneDoc& doc, unsigned char) override
        {
            seen.append(doc.pendingInput);
            if (doc.pendingInput.size() >= 2)
                doc.pendingInput.remove(0, 2);
            return Continue;
        }
        void handleTakenCommand(CHalvaneDoc&, unsigned char, int) override {}
        QByteArrayList seen;
    };
    TemporarySettings settings;
    HostCommandSession session;
    TwoByteHandler handler;
    session.dispatcher.setPrivateByteHandler(0xE2, &handler);
    session.feed(QByteArray("\xE2"));
    EXPECT_EQ(TopRow(session.doc, 2), "  ");
    session.feed(QByteArray("\x01" "Z"));
    EXPECT_EQ(handler.seen, (QByteArrayList{QByteArray("\xE2"), QByteArray("\xE2\x01" "Z")}));
    EXPECT_EQ(TopRow(session.doc, 2), "Z ");
    session.dispatcher.setPrivateByteHandler(0xE2, nullptr);
}

} // namespace
