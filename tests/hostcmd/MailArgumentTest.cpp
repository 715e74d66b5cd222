/*
 * Checks how a mail command's argument is cut into its seven fields and how a field is cut into a
 * list. Both run over tables whose case name is printed on a failure.
 */
#include <MailArgument.h>

#include <gtest/gtest.h>

namespace {

struct FieldsCase
{
    const char* name;
    QByteArray argument;
    QByteArrayList fields; // to, subject, cc, bcc, attachments, unused, text
};

// Puts the fields in the order of the table, so one comparison covers all seven.
QByteArrayList AsList(const MailArgument::Fields& f)
{
    return {f.to, f.subject, f.cc, f.bcc, f.attachments, f.unused, f.text};
}

TEST(MailArgument, SevenFieldsEachTakenOnlyWithItsTerminator)
{
    // 0xCA ends a field rather than separating two: "to@x" is taken, but "subj" with no 0xCA after
    // it stays empty.
    const FieldsCase cases[] = {
        {"all seven, text after the last ignored",
         QByteArray("to@x\xCAsubj\xCA" "c1,c2\xCA" "b1\xCA" "a.txt\xCA" "u\xCAtext\nmore\xCA" "tail"),
         {"to@x", "subj", "c1,c2", "b1", "a.txt", "u", "text\nmore"}},
        {"subject without its terminator is no subject", QByteArray("to@x\xCAsubj"),
         {"to@x", "", "", "", "", "", ""}},
        {"empty fields", QByteArray("\xCA\xCA\xCA\xCA\xCA\xCA\xCA"), {"", "", "", "", "", "", ""}},
        {"nothing", QByteArray(), {"", "", "", "", "", "", ""}},
    };
    for (const FieldsCase& c : cases)
        EXPECT_EQ(AsList(MailArgument::Parse(c.argument)), c.fields) << c.name;
}

struct SplitCase
{
    const char* name;
    QByteArray text;
    QByteArray prefix;
    QByteArrayList list;
};

// Unlike the fields above, a last piece needs no separator after it, so "a,b" gives both.
TEST(MailArgument, SplitToListDropsEmptyPiecesAndPrefixesTheOthers)
{
    const SplitCase cases[] = {
        {"two names and an empty piece between them", "a@x,,b@x", "", {"a@x", "b@x"}},
        {"last piece after the separator", "a,b", "", {"a", "b"}},
        {"trailing separator adds nothing", "a,", "", {"a"}},
        {"no separator", "a", "", {"a"}},
        {"empty text", "", "", {}},
        {"prefixed", "r1.txt,,r2.txt", "/ward/", {"/ward/r1.txt", "/ward/r2.txt"}},
        {"only separators, prefixed", ",,", "/ward/", {}},
    };
    for (const SplitCase& c : cases) {
        // The old entry must be gone afterwards, also when the text is empty.
        QByteArrayList list{"left over"};
        EXPECT_EQ(MailArgument::SplitToList(c.text, list, ',', c.prefix), c.list.size()) << c.name;
        EXPECT_EQ(list, c.list) << c.name;
    }
}

} // namespace
