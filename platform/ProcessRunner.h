#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <spawn.h>

// Starts local programs and reports their end on the thread that owns the
// runner (the UI thread). Programs start from an argument vector without a
// shell; startShellCommand is the one way to run "/bin/sh -c". Every child
// started here is waited for by a worker of its own, so none is left as a
// zombie, whether or not anybody asked for its end.
class ProcessRunner : public QObject
{
    Q_OBJECT

public:
    struct StartResult
    {
        qint64 pid = 0;      // 0 when the program could not be started
        int error = 0;       // errno of the failed start
        QString errorText;   // e.g. "No such file or directory"
        bool started() const { return pid > 0; }
    };

    explicit ProcessRunner(QObject* parent = nullptr);
    ~ProcessRunner() override;

    // argv[0] is looked up on PATH when it holds no '/'. The child gets the
    // runner's environment and current folder.
    StartResult start(const QStringList& argv);
    // The same, with input as the program's whole standard input (for
    // secrets that must not show on its command line).
    StartResult start(const QStringList& argv, const QByteArray& input);
    // The same, with one end of a connected stream socket as the program's
    // file descriptor 3; *channel is set to the other end, which the caller
    // closes (-1 when the program could not be started).
    StartResult startConnected(const QStringList& argv, int* channel);
    // The command given to "/bin/sh -c"; only for commands that are shell
    // commands by design.
    StartResult startShellCommand(const QString& command);

    // Blocks until the program ends or the time (ms, -1 forever) is over.
    // True when it ended; its end is still reported by finished().
    bool waitForFinished(qint64 pid, int msecs = -1);
    bool isRunning(qint64 pid) const;
    // Asks the program to end (SIGTERM). False when it is not one of ours.
    bool terminate(qint64 pid);
    int runningCount() const;

signals:
    // exitCode: the program's exit status; a program ended by a signal gives
    // 128 + the signal number with crashed set.
    void finished(qint64 pid, int exitCode, bool crashed);

private:
    struct Shared;
    StartResult spawn(const QStringList& argv, const posix_spawn_file_actions_t* actions);
    void reportEnd(qint64 pid, int exitCode, bool crashed);

    std::shared_ptr<Shared> m_shared;
};
