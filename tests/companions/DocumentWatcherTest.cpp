// The OPENFILE watch against a scripted desktop: how long it waits for the
// program's first window, which window is taken, how long it waits for a
// window that is still loading the document, and when it minimises.
#include "ScriptedWindowList.h"

#include "CompanionsTestSupport.h"

#include <DocumentWatcher.h>

#include <gtest/gtest.h>

namespace {

using Window = WindowList::Window;
using Frames = QList<QList<Window>>;

// A window whose title alone marks it as a reader, without the document's name.
const Window kReader{7, "Acrobat Reader"};

Frames Repeat(const QList<Window>& windows, int count)
{
    return Frames(count, windows);
}

// before lists the windows that were open ahead of the program's start, and frames is what the
// desktop shows, one entry for each wait. minimisedAt pairs a window with the index of the frame
// in which it was minimised.
struct WatchCase
{
    const char* name;
    QList<WindowList::WindowId> before;
    Frames frames;
    bool minimised;
    QList<ScriptedWindowList::Minimized> minimisedAt;
    int pauses;
};

class DocumentWatcherTest : public ::testing::TestWithParam<WatchCase>
{
};

TEST_P(DocumentWatcherTest, WatchesTheDocumentWindow)
{
    ScriptedWindowList desktop(GetParam().frames);
    int pauses = 0;
    // Stands in for the one-second sleep: each wait shows the next frame, so pauses is the number
    // of seconds the watch would have taken.
    DocumentWatcher watcher(desktop, "Chart 12.PDF", GetParam().before, [&](int msecs) {
        EXPECT_EQ(msecs, 1000);
        ++pauses;
        desktop.Advance();
    });
    EXPECT_EQ(watcher.Watch(), GetParam().minimised);
    EXPECT_EQ(desktop.minimized, GetParam().minimisedAt);
    EXPECT_EQ(pauses, GetParam().pauses);
}

// In AWindowMappedLateIsWaitedFor, frames 0 to 2 lack the window, 3 and 4 show the name and 5
// drops it: five pauses, minimised at 5. The limits differ: 30 waits while no new window appears,
// 15 once one is there without the name. Those cases repeat their frame 20 times, more than the 15
// waits use up. A reader is waited for even when it was open before, as window 7 is. If the reader
// closes, the watch gives up at once, and a window that has gone is never minimised.
INSTANTIATE_TEST_SUITE_P(
    Desktops, DocumentWatcherTest,
    ::testing::Values(
        WatchCase{"MinimisedOnceTheTitleDropsTheName", {1},
                  Frames{{{1, "Mail"}, {2, "chart 12.pdf - Viewer"}},
                         {{1, "Mail"}, {2, "chart 12.pdf - Viewer"}},
                         {{1, "Mail"}, {2, "Viewer"}}},
                  true, {{2, 2}}, 2},
        WatchCase{"TheFirstMatchingWindowIsTaken", {},
                  Frames{{{3, "CHART 12.PDF (page 1)"}, {4, "chart 12.pdf - second"}},
                         {{3, "Viewer"}, {4, "chart 12.pdf - second"}}},
                  true, {{3, 1}}, 1},
        WatchCase{"AWindowMappedLateIsWaitedFor", {1},
                  Repeat({{1, "Mail"}}, 3)
                      + Frames{{{1, "Mail"}, {2, "chart 12.pdf - Viewer"}},
                               {{1, "Mail"}, {2, "chart 12.pdf - Viewer"}},
                               {{1, "Mail"}, {2, "Viewer"}}},
                  true, {{2, 5}}, 5},
        WatchCase{"NoNewWindowIsWaitedForThirtySeconds", {1}, Frames{{{1, "Mail"}}}, false, {}, 30},
        WatchCase{"TheProgramsWindowLoadingTheDocumentIsWaitedFor", {1},
                  Frames{{{1, "Mail"}},
                         {{1, "Mail"}, {5, "Viewer"}},
                         {{1, "Mail"}, {5, "Viewer"}},
                         {{1, "Mail"}, {5, "chart 12.pdf - Viewer"}},
                         {{1, "Mail"}, {5, "Viewer"}}},
                  true, {{5, 4}}, 4},
        WatchCase{"AProgramWindowThatNeverShowsTheDocumentIsLeftAfterFifteenWaits", {1},
                  Repeat({{1, "Mail"}, {5, "Viewer"}}, 20), false, {}, 15},
        WatchCase{"AReaderStillLoadingIsWaitedFor", {7},
                  Repeat({kReader}, 3) + Frames{{kReader, {9, "Acrobat Reader - [Chart 12.pdf]"}}, {kReader, {9, "Acrobat Reader"}}},
                  true, {{9, 4}}, 4},
        WatchCase{"AReaderThatNeverShowsTheDocumentIsLeftAfterFifteenWaits", {}, Repeat({kReader}, 20), false, {}, 15},
        WatchCase{"AReaderThatCloses", {}, Frames{{kReader}, {kReader}, {{1, "Mail"}}}, false, {}, 2},
        WatchCase{"AWindowClosedMeanwhileIsNotMinimised", {},
                  Frames{{{2, "chart 12.pdf - Viewer"}}, {{1, "Mail"}}}, false, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
