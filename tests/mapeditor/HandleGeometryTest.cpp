/*
 * Pins down where the drag handles of a rectangle lie, which of them exist, which one a point hits
 * and what each one drags. HandleSquares turns a stored rectangle into an array indexed by handle
 * number, and HitTestHandleSquares searches that array and returns a number or -1. RectHandleEdges
 * and RectHandleCursor translate the number into an edge mask and a cursor id. The numbering is
 * therefore the contract between these functions: corners 0 to 3, sides 4 to 7, body 8.
 */
#include <gtest/gtest.h>

#include "HandleGeometry.h"

namespace {

MapRect Square(int x, int y)
{
    return {x, y, x + 5, y + 5};
}

} // namespace

// Rectangle 100,100 - 200,150: W 100, H 50, d 52, e 27.
TEST(HandleGeometry, NumberingOfNormalAndInvertedRectangles)
{
    // The squares touch the rectangle from outside: 100 - 5 = 95 on the left, 200 on the right.
    // The middle ones start at 95 + 52 = 147 and 95 + 27 = 122.
    const MapRect tl = Square(95, 95), tr = Square(200, 95), br = Square(200, 150),
                  bl = Square(95, 150), top = Square(147, 95), right = Square(200, 122),
                  bottom = Square(147, 150), left = Square(95, 122);
    const MapRect body{100, 100, 200, 150};
    const struct
    {
        const char* name;
        MapRect stored;
        // A number belongs to the stored edge, not to the place on the screen: with left and right
        // swapped, handle 0 appears at the top right. The body is normalised in each case.
        std::array<MapRect, kHandleCount> squares;
    } cases[] = {
        {"normal", {100, 100, 200, 150}, {tl, tr, br, bl, top, right, bottom, left, body}},
        {"inverted x", {200, 100, 100, 150}, {tr, tl, bl, br, top, left, bottom, right, body}},
        {"inverted y", {100, 150, 200, 100}, {bl, br, tr, tl, bottom, right, top, left, body}},
        {"inverted both", {200, 150, 100, 100}, {br, bl, tl, tr, bottom, left, top, right, body}},
    };
    for (const auto& c : cases) {
        const auto squares = HandleSquares(c.stored, false, false);
        for (int i = 0; i < kHandleCount; ++i)
            EXPECT_EQ(squares[size_t(i)], c.squares[size_t(i)]) << c.name << " handle " << i;
    }
}

TEST(HandleGeometry, FixedSizesDropHandles)
{
    const struct
    {
        bool fixedWidth, fixedHeight;
        // A dropped handle keeps its index and gets an empty rectangle, so the other numbers don't
        // shift. A fixed width leaves only top, bottom and body; corners need both sizes free.
        std::array<bool, kHandleCount> shown;
    } cases[] = {
        {false, false, {true, true, true, true, true, true, true, true, true}},
        {true, false, {false, false, false, false, true, false, true, false, true}},
        {false, true, {false, false, false, false, false, true, false, true, true}},
        {true, true, {false, false, false, false, false, false, false, false, true}},
    };
    for (const auto& c : cases) {
        const auto squares = HandleSquares({10, 10, 60, 40}, c.fixedWidth, c.fixedHeight);
        for (int i = 0; i < kHandleCount; ++i)
            EXPECT_EQ(!squares[size_t(i)].IsEmpty(), c.shown[size_t(i)])
                << c.fixedWidth << c.fixedHeight << " handle " << i;
    }
}

TEST(HandleGeometry, HitTestPrefersHandlesAndFindsTheBodyInside)
{
    const auto squares = HandleSquares({100, 100, 200, 150}, false, false);
    const struct
    {
        // Right and bottom borders are exclusive: the right square covers x 200 to 204, so 205
        // misses, and 100,100 is already body.
        int x, y, handle;
    } cases[] = {
        {97, 97, 0},   {202, 97, 1}, {202, 152, 2}, {97, 152, 3}, {149, 97, 4},
        {202, 124, 5}, {149, 152, 6}, {97, 124, 7}, {100, 100, 8}, {199, 149, 8},
        {150, 125, 8}, {94, 94, -1}, {205, 125, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitTestHandleSquares(squares, c.x, c.y), c.handle) << c.x << "," << c.y;
}

TEST(HandleGeometry, EdgesAndCursorsOfEachHandle)
{
    const struct
    {
        // Opposite handles share a cursor. Numbers outside 0 to 8 give 0 for both, so the -1 of a
        // missed hit test can be passed straight on.
        int handle, edges, cursor;
    } cases[] = {
        {0, 9, 30983},  {1, 3, 30984}, {2, 6, 30983}, {3, 12, 30984}, {4, 1, 30985},
        {5, 2, 30986},  {6, 4, 30985}, {7, 8, 30986}, {8, 15, 30987}, {9, 0, 0},
        {-1, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RectHandleEdges(c.handle), c.edges) << c.handle;
        EXPECT_EQ(RectHandleCursor(c.handle), c.cursor) << c.handle;
    }
}
