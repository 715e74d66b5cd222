/*
 * Starts local programs and counts each run in m_running until programFinished reports it. The
 * starting functions raise the count and hand the result to Track, which decides when Report
 * lowers it again: at the process's end for a waited run, otherwise from the event loop soon after
 * the start. The window functions act on the program that started last.
 */
#include "LocalProgramRunner.h"

#include "ProcessRunner.h"
#include "ProgramWindows.h"

#include <QProcess>

LocalProgramRunner::LocalProgramRunner(QObject* parent)
    : QObject(parent), m_runner(new ProcessRunner(this))
{
    connect(m_runner, &ProcessRunner::finished, this,
            [this](qint64 pid, int exitCode, bool) { OnProcessEnded(pid, exitCode); });
}

LocalProgramRunner::~LocalProgramRunner() = default;

QStringList LocalProgramRunner::SplitCommandLine(const QByteArray& commandLine)
{
    return QProcess::splitCommand(QString::fromLocal8Bit(commandLine));
}

void LocalProgramRunner::RunLocalProgram(const QByteArray& commandLine, bool hidden, bool wait)
{
    ++m_running;
    const QByteArray line = commandLine.left(MaxCommandLine);
    ProcessRunner::StartResult started;
    const QByteArray sourceDir = qgetenv("BXSRCDIR").left(MaxCommandLine);
    if (!sourceDir.isEmpty()) {
        // With BXSRCDIR set to /opt/x, "run a" is tried first as "/opt/x/run a"; the line itself
        // is tried only if that does not start.
        const QStringList argv = SplitCommandLine((sourceDir + '/' + line).left(MaxCommandLine + 1));
        started = m_runner->start(argv);
    }
    if (!started.started())
        started = m_runner->start(SplitCommandLine(line));
    Track(started, hidden, wait);
}

void LocalProgramRunner::RunProgram(const QStringList& argv, bool hidden, bool wait)
{
    ++m_running;
    Track(m_runner->start(argv), hidden, wait);
}

void LocalProgramRunner::RunShellCommand(const QByteArray& command, bool hidden, bool wait)
{
    ++m_running;
    Track(m_runner->startShellCommand(QString::fromLocal8Bit(command)), hidden, wait);
}

void LocalProgramRunner::Track(const ProcessRunner::StartResult& started, bool hidden, bool wait)
{
    if (!started.started()) {
        // Queued, so that even a failed start is reported after the caller has returned, here with
        // exit code 1.
        QMetaObject::invokeMethod(this, [this] { Report(false, 1); }, Qt::QueuedConnection);
        return;
    }
    m_lastPid = started.pid;
    m_lastVisible = !hidden;
    if (wait)
        m_waited.append(started.pid);
    else
        QMetaObject::invokeMethod(this, [this] { Report(true, 0); }, Qt::QueuedConnection);
}

void LocalProgramRunner::OnProcessEnded(qint64 pid, int exitCode)
{
    // Only a waited run is still in the list; the others were reported at their start, and a
    // second report would lower the count twice.
    if (m_waited.removeOne(pid))
        Report(true, unsigned(exitCode));
}

void LocalProgramRunner::Report(bool started, unsigned exitCode)
{
    // Lowered before the signal, so that a slot reading the count no longer finds this run in it.
    --m_running;
    m_lastSucceeded = started;
    m_lastExitCode = exitCode;
    emit programFinished(started, exitCode);
}

quint32 LocalProgramRunner::FindProgramWindow() const
{
    if (m_running <= 0 || !m_lastVisible || !m_runner->isRunning(m_lastPid))
        return 0;
    return theProgramWindows().FindTopLevelWindow(m_lastPid);
}

void LocalProgramRunner::OnBringProgramToFront()
{
    if (const quint32 window = FindProgramWindow())
        theProgramWindows().BringToFront(window);
}

void LocalProgramRunner::CloseProgramWindow()
{
    if (const quint32 window = FindProgramWindow())
        theProgramWindows().Close(window);
}
