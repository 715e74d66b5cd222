#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs inside a QApplication (offscreen unless told
// otherwise), so widgets, timers and event loops are available to any test.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
