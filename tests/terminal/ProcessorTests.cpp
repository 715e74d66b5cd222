/*
 * Feeds host bytes through the document's processing loop and checks what reaches the screen, the
 * pending input and the log of the fakes. The cases cover command blocks passed to a handler,
 * calls that re-enter the loop or destroy the document, input held while the environment is
 * locked, and the watch that takes the map down on a failure message. Bytes that cannot be
 * processed yet stay queued in front of later ones, and a result of 1 from processing means that
 * it stopped early.
 */
#include "TerminalFakes.h"

#include <SmallHelpers.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A handler that runs a test's own code for the command block.
class ScriptedHandler : public HostCommandHandler
{
public:
    std::function<int(CHalvaneDoc&)> onCommand;
    int handleHostCommand(CHalvaneDoc& doc, unsigned char) override { return onCommand(doc); }
    void handleTakenCommand(CHalvaneDoc&, unsigned char, int) override {}
};

TEST(Processor, CommandsWithoutHandlerAreDroppedAndOutputGoesOn)
{
    CHalvaneDoc doc;
    // The literals are split because a hex escape swallows every hex digit after it, and A, B and
    // C are such digits.
    doc.ProcessHostData("\xeb" "A\xdc" "B\xd9" "C");
    EXPECT_EQ(RowText(doc.screen, 1), "ABC");
    EXPECT_TRUE(doc.pendingInput.isEmpty());
}

TEST(Processor, ANestedCallRunsOneMorePassOverTheAppendedBytes)
{
    FakeSession s;
    ScriptedHandler handler;
    handler.onCommand = [](CHalvaneDoc& doc) {
        // The handler takes its own command byte off the queue, which leaves "b"; the nested call
        // then makes it "bxy".
        doc.pendingInput.remove(0, 1);
        EXPECT_EQ(doc.ProcessHostData("xy"), 0);
        // The nested call only queues its bytes and leaves -1 here; the outer loop draws them in
        // its extra pass.
        EXPECT_EQ(doc.hostData.processNesting, -1);
        return 0;
    };
    s.doc.setHostCommandHandler(&handler);
    s.push("a\xeb" "b");
    EXPECT_EQ(RowText(s.doc.screen, 1), "abxy");
    EXPECT_EQ(s.doc.hostData.processNesting, 1);
}

TEST(Processor, ADocumentDestroyedByAHandlerIsNotTouchedAgain)
{
    auto* doc = new CHalvaneDoc;
    ScriptedHandler handler;
    handler.onCommand = [](CHalvaneDoc& d) {
        // After this the processing loop may only return the handler's 1 and must not read a
        // member.
        delete &d;
        return 1;
    };
    doc->setHostCommandHandler(&handler);
    EXPECT_EQ(doc->ProcessHostData("\xebmore"), 1);
}

TEST(Processor, RepaintCountIsTheDataLengthPlusBellsTabsShiftsAndTheNumberWithoutData)
{
    FakeSession s;
    QList<int> counts;
    QObject::connect(&s.doc.terminal(), &TerminalState::repaintRequested, [&](int n) { counts.append(n); });
    s.push("ab\x07\t\x0e\x0f");
    // Six bytes, plus one each for the bell, the tab and the two shifts.
    EXPECT_EQ(counts, QList<int>{6 + 4});
    counts.clear();
    s.doc.hostData.paused = 1;
    s.push("held");
    EXPECT_EQ(counts, QList<int>{4});
    counts.clear();
    s.doc.hostData.paused = 0;
    s.doc.ProcessHostData();
    EXPECT_EQ(counts, QList<int>{4});
}

TEST(Processor, RunsTheEditorOnTheFullPathOfItsFileOnce)
{
    FakeSession s;
    const QByteArray name = "chart.txt";
    s.doc.SetSessionParameter(3, &name);
    s.push("\xe0");
    EXPECT_EQ(s.log.take(), "program notepad.exe " + MakeCurrentDirPath("chart.txt"));
    // The first run used up parameter 3, so the second falls back to the default file name.
    s.push("\xe0");
    EXPECT_EQ(s.log.take(), "program notepad.exe " + MakeCurrentDirPath("acpfile.txt"));
}

TEST(Processor, HeldInputWaitsInFrontOfLaterData)
{
    FakeSession s;
    s.environment.locked = true;
    s.push("one");
    s.push("two");
    EXPECT_EQ(RowText(s.doc.screen, 1), "");
    s.environment.locked = false;
    s.push("three");
    EXPECT_EQ(RowText(s.doc.screen, 1), "onetwothree");
}

struct WatchCase
{
    const char* text;
    bool triggers;
};

class OutputWatch : public ::testing::TestWithParam<WatchCase>
{
};

TEST_P(OutputWatch, TakesTheMapDownOnceOnAFailureMessage)
{
    FakeSession s;
    QObject map;
    s.doc.SetMapDoc(&map);
    s.push(GetParam().text);
    // More text after the message shows that the map is taken down once, not again for later
    // output.
    s.push(" and more text");
    EXPECT_EQ(s.log.take(), GetParam().triggers ? "mapdown" : "");
}

// The phrase is matched byte for byte without word ends: "COBOL errors" triggers, two blanks do
// not.
INSTANTIATE_TEST_SUITE_P(
    Messages, OutputWatch,
    ::testing::Values(WatchCase{"COBOL error in PROG01", true}, WatchCase{"job killed by user", true},
                      WatchCase{"**ERROR** STATUS=39", true},
                      WatchCase{"PROGRAM STOPPED. ERROR STATUS=12", true},
                      WatchCase{"COBOL errors are rare", true}, WatchCase{"COBOL  error", false},
                      WatchCase{"all is well", false}));

TEST(OutputWatchState, WithoutMapNothingHappensAndNothingIsKept)
{
    FakeSession s;
    s.push("COBOL error");
    EXPECT_EQ(s.log.take(), "");
    EXPECT_TRUE(s.doc.outputWatch().recentOutput().isEmpty());
}

TEST(OutputWatchState, KeepsOnlyTheLongestWatchLength)
{
    FakeSession s;
    QObject map;
    s.doc.SetMapDoc(&map);
    s.push(QByteArray(100, 'x'));
    EXPECT_EQ(s.doc.outputWatch().recentOutput().size(), 30);
}

TEST(OutputWatchState, AClosedWindowStopsProcessing)
{
    FakeSession s;
    QObject map;
    s.doc.SetMapDoc(&map);
    s.environment.mapDownClosesWindow = true;
    EXPECT_EQ(s.doc.ProcessHostData("COBOL errorXYZ"), 1);
    // The final "r" completes the phrase and is consumed but not drawn; "XYZ" stays queued.
    EXPECT_EQ(RowText(s.doc.screen, 1), "COBOL erro");
    EXPECT_EQ(s.doc.pendingInput, "XYZ");
}

} // namespace
