#include <Folders.h>
#include <IniFile.h>
#include <Registry.h>

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test program runs inside a QApplication (offscreen unless told
// otherwise), so widgets, timers and event loops are available to any test.
// The profile, the user's registry and the system configuration folder are
// private to the run, never the machine's.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Shared memory blocks of this test program are its own (its child
    // processes inherit the scope and share them).
    if (qEnvironmentVariableIsEmpty("BRINDLEPAX_SHARED_SCOPE"))
        qputenv("BRINDLEPAX_SHARED_SCOPE", "test" + QByteArray::number(QCoreApplication::applicationPid()));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QTemporaryDir settings;
    IniFile::setProfile(settings.filePath(QStringLiteral("halvane.ini")));
    Registry::setUserFile(settings.filePath(QStringLiteral("registry.ini")));
    Folders::setSystemConfig(settings.filePath(QStringLiteral("etc")));
    return RUN_ALL_TESTS();
}
