#include <Folders.h>
#include <IniFile.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// What the program and the programs it started made in its scope and left:
// shared memory objects and instance sockets of processes a test ended.
void RemoveScope(const QString& scope)
{
    const QString shared = QStringLiteral("/dev/shm");
    for (const QString& name : QDir(shared).entryList(QDir::Files | QDir::System))
        if (name.contains('.' + scope + '.'))
            QFile::remove(shared + '/' + name);
    const QDir temp = QDir::temp();
    for (const QString& name : temp.entryList({QStringLiteral("brindlepax-*-%1-instance-*").arg(scope)}, QDir::System))
        QFile::remove(temp.filePath(name));
}

} // namespace

// Every test program runs inside a QApplication (offscreen unless told
// otherwise), so widgets, timers and event loops are available to any test.
// The profile, the user's registry and the system configuration folder are
// private to the run, never the machine's.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Chromium (the web panes' engine) refuses to run as root inside its
    // own sandbox.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    // Shared memory blocks of this test program are its own (its child
    // processes inherit the scope and share them).
    const bool ownScope = qEnvironmentVariableIsEmpty("BRINDLEPAX_SHARED_SCOPE");
    if (ownScope)
        qputenv("BRINDLEPAX_SHARED_SCOPE", "test" + QByteArray::number(QCoreApplication::applicationPid()));
    // The runtime folder of the run is its own too, so that nothing is left
    // in the machine's temporary folder.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QTemporaryDir settings;
    IniFile::setProfile(settings.filePath(QStringLiteral("halvane.ini")));
    qputenv("BRINDLEPAX_REGISTRY", QFile::encodeName(settings.filePath(QStringLiteral("registry.ini"))));
    Folders::setSystemConfig(settings.filePath(QStringLiteral("etc")));
    const int result = RUN_ALL_TESTS();
    if (ownScope)
        RemoveScope(qEnvironmentVariable("BRINDLEPAX_SHARED_SCOPE"));
    return result;
}
