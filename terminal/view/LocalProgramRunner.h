#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include "ProcessRunner.h"

// The programs the host makes the client run. Each run is reported once by
// programFinished, on the UI thread and never before RunLocalProgram has
// returned: a waited run when its program ends, any other run at once
// (started TRUE with exit code 0, or FALSE with exit code 1 when the
// program could not be started).
class LocalProgramRunner : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxCommandLine = 260;

    explicit LocalProgramRunner(QObject* parent = nullptr);
    ~LocalProgramRunner() override;

    // The command line in the host's form: a program and its arguments,
    // blanks between, double quotes around arguments with blanks; longer
    // than 260 characters it is cut. With the environment variable
    // "BXSRCDIR" set, the program is first sought in that folder.
    void RunLocalProgram(const QByteArray& commandLine, bool hidden, bool wait);
    // A program from its argument vector, as it stands.
    void RunProgram(const QStringList& argv, bool hidden, bool wait);
    // A command that is a shell command by design, given to "/bin/sh -c".
    void RunShellCommand(const QByteArray& command, bool hidden, bool wait);

    int GetRunningProgramCount() const { return m_running; }
    bool lastRunSucceeded() const { return m_lastSucceeded; }
    unsigned lastExitCode() const { return m_lastExitCode; }

    // The window of the last started program while a run is not yet
    // reported; 0 when it shows none (a hidden run, or a program without a
    // window). While there is one, the user's input is kept from the
    // terminal and the window is brought to the front instead.
    quint32 FindProgramWindow() const;
    bool HasProgramWindow() const { return FindProgramWindow() != 0; }
    qint64 lastProgramPid() const { return m_lastPid; }
    // Input arrived while the program's window shows.
    void OnBringProgramToFront();
    // Asks the program's window to close (the session was reset).
    void CloseProgramWindow();

    // The argument vector of a command line (exposed for tests).
    static QStringList SplitCommandLine(const QByteArray& commandLine);

signals:
    void programFinished(bool started, unsigned exitCode);

private:
    void Report(bool started, unsigned exitCode);
    void Track(const ProcessRunner::StartResult& started, bool hidden, bool wait);
    void OnProcessEnded(qint64 pid, int exitCode);

    ProcessRunner* m_runner;
    int m_running = 0;
    bool m_lastSucceeded = false;
    unsigned m_lastExitCode = 0;
    qint64 m_lastPid = 0;
    bool m_lastVisible = false;
    QList<qint64> m_waited;
};
