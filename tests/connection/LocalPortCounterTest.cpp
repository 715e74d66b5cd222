/*
 * Draws 424 numbers in a row from one LocalPortCounter, two more than a first pass holds, to check
 * the order, the gaps and the wrap.
 */
#include "LocalPortCounter.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(LocalPortCounterTest, RunsFrom601To1024SkippingTwoPortsThenWraps)
{
    LocalPortCounter counter;
    std::vector<int> ports;
    for (int i = 0; i < 424; ++i)
        ports.push_back(counter.next());
    EXPECT_EQ(ports[0], 601);
    EXPECT_EQ(ports[21], 622);
    EXPECT_EQ(ports[22], 624);
    EXPECT_EQ(ports[61], 663);
    EXPECT_EQ(ports[62], 665);
    // 601..1024 without 623 and 664: the 422nd attempt is 1024.
    EXPECT_EQ(ports[421], 1024);
    // The wrap goes to 600, one below the first number handed out.
    EXPECT_EQ(ports[422], 600);
    EXPECT_EQ(ports[423], 601);
    EXPECT_EQ(std::count(ports.begin(), ports.end(), 623), 0);
    EXPECT_EQ(std::count(ports.begin(), ports.end(), 664), 0);
}

} // namespace
