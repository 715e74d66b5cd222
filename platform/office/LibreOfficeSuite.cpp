/*
 * Starts the office suite as a child process and sends it requests, each through a short-lived
 * python process. start() picks a pipe name, launches the suite with it and sends "ping" to learn
 * that it answers; request() needs a running suite and passes its verb on the same way.
 * RunBridge() is the one path for all verbs, and the reply comes back through a single file in
 * m_folder, so one request must end before the next begins.
 */
#include "LibreOfficeSuite.h"

#include <SystemSettings.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrl>

#include <unistd.h>

Q_LOGGING_CATEGORY(lcOffice, "brindlepax.office")

namespace {

// The suite's first start makes its profile, which takes a while.
constexpr int StartTimeoutMs = 90000;
constexpr int RequestTimeoutMs = 60000;
constexpr int QuitTimeoutMs = 15000;

// A program with a slash is taken as a path, any other is searched on PATH; empty when that gives
// no executable file.
QString Executable(const QString& program)
{
    if (program.contains(QLatin1Char('/')))
        return QFileInfo(program).isExecutable() ? program : QString();
    return QStandardPaths::findExecutable(program);
}

// The python that has the UNO module: the system's own first (a python of
// the user's on PATH usually lacks it).
QString UnoPython()
{
    const QString system = QStringLiteral("/usr/bin/python3");
    return QFileInfo(system).isExecutable() ? system : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

QString BridgeScript()
{
    const QString installed = QCoreApplication::applicationDirPath()
        + QStringLiteral("/../share/brindlepax/office/officebridge.py");
    if (QFileInfo::exists(installed))
        return QFileInfo(installed).canonicalFilePath();
    const QString built = QStringLiteral(BP_OFFICE_BRIDGE_BUILD);
    return QFileInfo::exists(built) ? built : QString();
}

// Where the suite makes the socket of a UNO pipe.
QString PipePath(const QString& pipe)
{
    return QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(::getuid()).arg(pipe);
}

// Only "1" counts as true, with surrounding spaces ignored: "true" or "yes" turn a setting off.
bool Setting(const QByteArray& key, bool defaultValue)
{
    return SystemSettings::value(key, defaultValue ? "1" : "0").trimmed() == "1";
}

} // namespace

LibreOfficeSuite::Options LibreOfficeSuite::Options::fromSettings()
{
    Options options;
    options.program = QString::fromLocal8Bit(SystemSettings::value("OfficeProgram", options.program.toLocal8Bit()));
    options.profileFolder = QString::fromLocal8Bit(SystemSettings::value("OfficeProfile", {}));
    const bool display = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    options.headless = Setting("OfficeHeadless", !display);
    return options;
}

bool LibreOfficeSuite::hasModule(const Options& options, const QString& module)
{
    const QString program = Executable(options.program);
    if (program.isEmpty())
        return false;
    // The canonical path follows links such as one in /usr/bin: for a program at
    // /opt/suite/program/soffice and module "writer" the file looked for is
    // /opt/suite/share/registry/writer.xcd.
    const QDir programFolder = QFileInfo(QFileInfo(program).canonicalFilePath()).dir();
    return QFileInfo::exists(programFolder.filePath(QStringLiteral("../share/registry/%1.xcd").arg(module)));
}

LibreOfficeSuite::LibreOfficeSuite(const Options& options)
    : m_options(options)
{
}

LibreOfficeSuite::~LibreOfficeSuite()
{
    if (m_options.headless)
        Stop();
    // A suite that ended without its clean-up (a crash) leaves its pipe behind.
    if (!pipeName().isEmpty() && !m_runner.isRunning(m_pid) && !running())
        QFile::remove(PipePath(pipeName()));
}

bool LibreOfficeSuite::installed() const
{
    return !Executable(m_options.program).isEmpty() && !UnoPython().isEmpty() && !BridgeScript().isEmpty();
}

bool LibreOfficeSuite::running() const
{
    if (pipeName().isEmpty())
        return false;
    if (m_runner.isRunning(m_pid))
        return true;
    // A suite that was running already took our pipe over from the one we
    // started, which then ended.
    QLocalSocket probe;
    // A socket file can outlast its suite, so only an accepted connection counts.
    probe.connectToServer(PipePath(pipeName()));
    return probe.waitForConnected(500);
}

bool LibreOfficeSuite::start()
{
    if (running())
        return true;
    if (!installed())
        return false;
    // Made before m_pipe is set: running() needs a pipe name, so request() never reaches
    // RunBridge() without a folder.
    if (!m_folder)
        m_folder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("brindlepax-office-XXXXXX")));
    if (!m_folder->isValid())
        return false;
    // A new name for each start keeps a leftover socket of an earlier one from being mistaken for
    // this suite. The random part is padded to 16 hex digits: 255 gives 00000000000000ff.
    m_pipe = QStringLiteral("brindlepax-office-%1-%2")
                 .arg(QCoreApplication::applicationPid())
                 .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    QStringList argv{Executable(m_options.program),
                     QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(m_pipe),
                     QStringLiteral("--norestore"), QStringLiteral("--nologo"), QStringLiteral("--nodefault")};
    if (m_options.headless)
        argv << QStringLiteral("--headless") << QStringLiteral("--invisible");
    if (!m_options.profileFolder.isEmpty())
        argv << QStringLiteral("-env:UserInstallation=")
                    + QUrl::fromLocalFile(QDir(m_options.profileFolder).absolutePath()).toString();
    const ProcessRunner::StartResult started = m_runner.start(argv);
    if (!started.started()) {
        qCWarning(lcOffice) << "could not start" << argv.first() << ":" << started.errorText;
        // Cleared so that running() does not probe a pipe that no suite was started for.
        m_pipe.clear();
        return false;
    }
    m_pid = started.pid;
    // A started process need not accept requests yet: start() succeeds only once the ping is
    // answered, within 90 seconds.
    const Reply ready = RunBridge("ping", {}, StartTimeoutMs);
    if (!ready.ok) {
        qCWarning(lcOffice) << "the office suite did not come up:" << ready.text;
        Stop();
        return false;
    }
    return true;
}

OfficeSuite::Reply LibreOfficeSuite::request(const QByteArray& verb, const QStringList& arguments)
{
    if (!running())
        return {false, "the office suite is not running"};
    return RunBridge(verb, arguments, RequestTimeoutMs);
}

OfficeSuite::Reply LibreOfficeSuite::RunBridge(const QByteArray& verb, const QStringList& arguments, int timeoutMs)
{
    const QString result = m_folder->filePath(QStringLiteral("answer"));
    // An answer left by the previous request would otherwise be read as this one's if the bridge
    // ended without writing.
    QFile::remove(result);
    const QStringList argv = QStringList{UnoPython(), BridgeScript(), pipeName(), result,
                                         m_options.headless ? QStringLiteral("hidden") : QStringLiteral("shown"),
                                         QString::fromLatin1(verb)}
        + arguments;
    const ProcessRunner::StartResult started = m_runner.start(argv);
    if (!started.started())
        return {false, "the office bridge could not start: " + started.errorText.toLocal8Bit()};
    if (!m_runner.waitForFinished(started.pid, timeoutMs)) {
        m_runner.terminate(started.pid);
        return {false, "the office suite did not answer " + verb};
    }
    QFile answer(result);
    if (!answer.open(QIODevice::ReadOnly))
        return {false, "the office bridge gave no answer to " + verb};
    const QByteArray status = answer.readLine();
    // The first line is the status and the rest the text: "ok", a newline and "Sheet1" give a
    // successful reply with the text "Sheet1"; any other first line means failure.
    const Reply reply{status == "ok\n", answer.readAll()};
    if (!reply.ok)
        qCInfo(lcOffice) << verb << arguments << "failed:" << reply.text;
    return reply;
}

// Asks the suite to quit, then terminates it if it has not ended in time; each of the three waits
// lasts at most 15 seconds. It acts only on the process started here: a suite that took the pipe
// over is left running.
void LibreOfficeSuite::Stop()
{
    if (!m_runner.isRunning(m_pid))
        return;
    RunBridge("quit", {}, QuitTimeoutMs);
    if (!m_runner.waitForFinished(m_pid, QuitTimeoutMs)) {
        m_runner.terminate(m_pid);
        m_runner.waitForFinished(m_pid, QuitTimeoutMs);
    }
}
