#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs inside a QApplication (offscreen under ctest), so
// widgets, timers and event loops are available to any test.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
