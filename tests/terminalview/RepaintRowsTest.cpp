// A repaint that draws only the changed rows leaves the same picture as a
// repaint of everything.
#include "ViewFixture.h"

namespace {

// Fills rows 1 to 24 with five blocks of 15 letters, each led by an attribute code. Row 1 starts
// with attrs[1] and 'H', row 2 with attrs[2] and 'O', so neighbouring rows differ in both and a
// row painted at the wrong height shows up.
QByteArray BusyRows()
{
    QByteArray out;
    const char attrs[] = {'0', '4', '8', '<', 'p', 0x42, 0x45, '2'};
    for (int row = 1; row <= 24; ++row) {
        out += At(row, 0);
        for (int block = 0; block < 5; ++block) {
            out += Attr(attrs[(row + block) % 8]);
            for (int i = 0; i < 15; ++i)
                out += char('A' + (row * 7 + block * 3 + i) % 26);
        }
    }
    return out;
}

struct Change
{
    const char* name;
    QByteArray bytes;
};

class RepaintRows : public testing::TestWithParam<Change>
{
};

TEST_P(RepaintRows, MatchAFullRepaint)
{
    ViewFixture f;
    f.doc.hotSpots.Add(20, 6, 28, 8, -1, -1, "GO", {}, 1, {});
    f.Feed(BusyRows());
    f.Feed(GetParam().bytes);
    // Must be taken before the suspend and resume below, which would paint over any row the
    // partial repaint had left stale.
    const QImage changedRowsOnly = f.Shot();
    // Hiding and showing the screen again draws every cell afresh.
    f.view->painter().SetSignOffSuspended(true);
    f.view->painter().SetSignOffSuspended(false);
    const QImage full = f.Shot();
    ASSERT_EQ(changedRowsOnly.size(), full.size());
    EXPECT_TRUE(changedRowsOnly == full) << GetParam().name;
}

// The name becomes part of the test name, so it must be unique and hold no spaces. "\x1b" "E" is
// split because E would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Changes, RepaintRows,
    testing::Values(Change{"scrolledListing", At(24, 0) + "one\r\ntwo\r\nthree\r\n"},
                    Change{"insertedRow", At(5, 0) + "\x1b" "E"},
                    Change{"deletedRow", At(7, 0) + "\x1bR"},
                    Change{"attributeInsideABorderedArea", At(6, 22) + Attr('0') + "x"},
                    Change{"oneCharacter", At(12, 40) + "Q"},
                    Change{"clearedToTheEnd", At(15, 30) + "\x1bY"}),
    [](const testing::TestParamInfo<Change>& info) { return info.param.name; });

} // namespace
