/*
 * Tests the list of recently shown maps: the bytes of one entry, and how the list is trimmed to
 * its depth with the newest first.
 */
#include "MapHistory.h"

#include <gtest/gtest.h>

namespace {

TEST(MapHistory, EntryHoldsTheFlagTheNameAndBothChecksums)
{
    struct Case
    {
        const char* name;
        QByteArray displayed;
        QByteArray onSite;
        bool flag;
        QByteArray entry;
    };
    // The explicit length keeps the zero bytes: 1 flag, 5 name, 1 zero, 5 checksum, 1 zero and 5
    // checksum make 18. The literal is split after "\0" because the digits that follow would
    // otherwise join the octal escape.
    const Case cases[] = {
        {"both checksums", "123 4", "567 8", true, QByteArray("\1ADMIT\0" "123 4\0" "567 8", 18)},
        {"one checksum only", "123 4", {}, false, QByteArray("\0ADMIT", 6)},
        {"none", {}, {}, false, QByteArray("\0ADMIT", 6)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapHistory::Entry("ADMIT", c.displayed, c.onSite, c.flag), c.entry) << c.name;
}

TEST(MapHistory, NewestFirstTrimmedToTheDepth)
{
    MapHistory history;
    EXPECT_TRUE(history.Add("A").isEmpty()); // depth 0 keeps nothing
    EXPECT_TRUE(history.entries().isEmpty());
    history.SetDepth(2);
    for (const char* name : {"A", "B", "C"})
        history.Add(name);
    EXPECT_EQ(history.entries(), QByteArrayList({QByteArray("\0C", 2), QByteArray("\0B", 2)}));
    history.SetDepth(1);
    EXPECT_EQ(history.entries(), QByteArrayList({QByteArray("\0C", 2)}));
    // An empty name is not recorded, so the one entry stays.
    history.Add({});
    EXPECT_EQ(history.entries().size(), 1);
    history.SetDepth(-1);
    EXPECT_TRUE(history.entries().isEmpty());
}

} // namespace
