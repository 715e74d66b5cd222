#include <RefusedPrivateByte.h>

#include <gtest/gtest.h>

namespace {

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
        {"other lead", QByteArray("\xFD" "A"), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RefusedPrivateByte::Extent(c.pending), c.extent) << c.name;
}

} // namespace
