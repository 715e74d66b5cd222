/*
 * Checks the pieces that cut host commands out of pending input. Parse looks at the start of the
 * input and reports a step, and Take then removes that step from the buffer. The other tests cover
 * reading numbers and paths from arguments, and the guard that limits the size and age of a block
 * still waiting for its end.
 */
#include "HostCommandFakes.h"

#include <CommandBlock.h>
#include <HostArguments.h>
#include <OpenBlockGuard.h>

#include <gtest/gtest.h>

namespace {

struct ParseCase
{
    const char* name;
    QByteArray pending;
    CommandBlock::Step::Kind kind;
    unsigned char code;
    QByteArray argument;
    QByteArray pendingAfterTake;
};

TEST(CommandBlockTest, ParsesAndTakesEachStepOfTheGrammar)
{
    using K = CommandBlock::Step;
    // A command is the lead 0xEB, a code, the argument and the same code again. Take leaves the
    // lead in place, so that the next command of the block can be parsed: EB 93 93 E5 E5 EB
    // becomes EB E5 E5 EB. A second lead in place of a code ends the block and is removed with it.
    // Literals are split after a hex escape because a following A or B would be read as part of
    // it.
    const ParseCase cases[] = {
        {"lead alone", B("\xEB"), K::Incomplete, 0, {}, B("\xEB")},
        {"code without argument yet", B("\xEB\x93"), K::Incomplete, 0, {}, B("\xEB\x93")},
        {"block end", B("\xEB\xEB"), K::BlockEnd, 0xEB, {}, {}},
        {"block end keeps what follows", B("\xEB\xEB" "AB"), K::BlockEnd, 0xEB, {}, B("AB")},
        {"empty argument", B("\xEB\x93\x93\xE5\xE5\xEB"), K::Command, 0x93, {}, B("\xEB\xE5\xE5\xEB")},
        {"argument with NUL and other codes", B("\xEB\xB4" "a\0\xEB" "b" "\xB4\xEB"), K::Command,
         0xB4, B("a\0\xEB" "b"), B("\xEB\xEB")},
        {"partial argument waits", B("\xEB\xB4" "HKEY_LOC"), K::Incomplete, 0, {}, B("\xEB\xB4" "HKEY_LOC")},
        {"code below 0x90 parses too", B("\xEB\x41" "abc" "\x41\xEB"), K::Command, 0x41, B("abc"), B("\xEB\xEB")},
        {"closing code is the first occurrence", B("\xEB\xAD" "x\xAD" "y\xAD"), K::Command, 0xAD, B("x"),
         B("\xEB" "y\xAD")},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandBlock::Step step = CommandBlock::Parse(c.pending);
        EXPECT_EQ(step.kind, c.kind);
        if (c.kind != K::Incomplete)
            EXPECT_EQ(step.code, c.code);
        EXPECT_EQ(step.argument, c.argument);
        QByteArray pending = c.pending;
        // For an incomplete step Take must leave the buffer untouched, so that later bytes can
        // finish the command.
        CommandBlock::Take(pending, step);
        EXPECT_EQ(pending, c.pendingAfterTake);
    }
}

TEST(HostArgumentsTest, NumbersReadLikeTheHostWritesThem)
{
    // Leading blanks are skipped and reading stops at the first character that is not a digit. A
    // blank after the sign gives 0, and values beyond int stop at its limits.
    const std::pair<QByteArray, int> cases[] = {
        {"12", 12},        {"  42x", 42},     {"-7", -7},     {"+5", 5},       {"", 0},
        {"abc", 0},        {"007", 7},        {" - 3", 0},    {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(HostArguments::Number(text), value) << text.constData();
}

TEST(HostArgumentsTest, HostPathsUseSlashes)
{
    EXPECT_EQ(HostArguments::LocalPath("C:\\Apps\\Client"), QStringLiteral("C:/Apps/Client"));
    EXPECT_EQ(HostArguments::LocalPath("data/x.txt"), QStringLiteral("data/x.txt"));
}

TEST(OpenBlockGuardTest, DropsOnSizeAtOnceAndOnTimeAfterTheWatchStarted)
{
    // The limits are 100 bytes and 1000 ms. Size is checked even before a watch runs, so 101 is
    // dropped at once. The watch starts at 5000, has 1 ms left at 5999 and expires at 6000. After
    // Reset the check at 9000 starts afresh instead of counting 4000 ms.
    OpenBlockGuard guard({100, 1000});
    EXPECT_EQ(guard.Check(101, 0), OpenBlockGuard::DropTooLong);
    EXPECT_EQ(guard.Check(10, 5000), OpenBlockGuard::Wait); // starts the watch
    EXPECT_EQ(guard.Check(20, 5999), OpenBlockGuard::Wait);
    EXPECT_EQ(guard.RemainingMs(5999), 1);
    EXPECT_EQ(guard.Check(20, 6000), OpenBlockGuard::DropTimedOut);
    guard.Reset();
    EXPECT_EQ(guard.Check(20, 9000), OpenBlockGuard::Wait); // a new command, a new watch
}

} // namespace
