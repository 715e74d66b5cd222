#include "ProcessRunner.h"

#include <QMetaObject>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <map>
#include <mutex>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

// State shared between the runner and its waiter threads, which may outlive
// the runner.
struct ProcessRunner::Shared
{
    std::mutex mutex;
    std::condition_variable ended;
    ProcessRunner* owner = nullptr; // null once the runner is gone
    std::map<qint64, bool> running; // pid -> still running
};

ProcessRunner::ProcessRunner(QObject* parent)
    : QObject(parent), m_shared(std::make_shared<Shared>())
{
    m_shared->owner = this;
}

ProcessRunner::~ProcessRunner()
{
    // Waiters keep reaping; they only stop reporting.
    std::lock_guard lock(m_shared->mutex);
    m_shared->owner = nullptr;
}

ProcessRunner::StartResult ProcessRunner::start(const QStringList& argv)
{
    return spawn(argv, nullptr);
}

ProcessRunner::StartResult ProcessRunner::start(const QStringList& argv, const QByteArray& input)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        StartResult result;
        result.error = errno;
        result.errorText = QString::fromLocal8Bit(std::strerror(errno));
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    const StartResult result = spawn(argv, &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    // A writer thread, so that input larger than the pipe never blocks the caller.
    std::thread([fd = fds[1], input] {
        // A reader that is gone gives EPIPE here instead of ending the program.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        qsizetype done = 0;
        while (done < input.size()) {
            const ssize_t n = ::write(fd, input.constData() + done, size_t(input.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += n;
        }
        ::close(fd);
    }).detach();
    return result;
}

ProcessRunner::StartResult ProcessRunner::startConnected(const QStringList& argv, int* channel)
{
    *channel = -1;
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        StartResult result;
        result.error = errno;
        result.errorText = QString::fromLocal8Bit(std::strerror(errno));
        return result;
    }
    if (fds[1] == 3) {
        // dup2 onto itself would leave it closed on exec
        const int moved = fcntl(fds[1], F_DUPFD_CLOEXEC, 4);
        ::close(fds[1]);
        fds[1] = moved;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // (the copy that dup2 makes stays open across exec)
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    const StartResult result = spawn(argv, &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (result.started())
        *channel = fds[0];
    else
        ::close(fds[0]);
    return result;
}

ProcessRunner::StartResult ProcessRunner::spawn(const QStringList& argv,
                                                const posix_spawn_file_actions_t* actions)
{
    StartResult result;
    if (argv.isEmpty() || argv.first().isEmpty()) {
        result.error = ENOENT;
        result.errorText = QString::fromLocal8Bit(std::strerror(ENOENT));
        return result;
    }
    std::vector<QByteArray> storage;
    storage.reserve(argv.size());
    for (const QString& a : argv)
        storage.push_back(a.toLocal8Bit());
    std::vector<char*> args;
    for (QByteArray& a : storage)
        args.push_back(a.data());
    args.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The child starts with default signal handling and an empty mask.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        result.error = rc;
        result.errorText = QString::fromLocal8Bit(std::strerror(rc));
        return result;
    }
    result.pid = pid;
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->running[pid] = true;
    }
    std::thread([shared = m_shared, pid] {
        // Wait without reaping first, then reap under the lock, so that
        // terminate() never signals a pid that was given to another process.
        siginfo_t info{};
        while (waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
        }
        std::lock_guard lock(shared->mutex);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        const bool crashed = WIFSIGNALED(status);
        const int exitCode = crashed ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
        shared->running.erase(pid);
        shared->ended.notify_all();
        if (ProcessRunner* owner = shared->owner) {
            // Posted under the lock: the runner cannot be deleted meanwhile,
            // and deleting it later drops the posted call.
            QMetaObject::invokeMethod(
                owner, [owner, pid, exitCode, crashed] { owner->reportEnd(pid, exitCode, crashed); },
                Qt::QueuedConnection);
        }
    }).detach();
    return result;
}

ProcessRunner::StartResult ProcessRunner::startShellCommand(const QString& command)
{
    return start({QStringLiteral("/bin/sh"), QStringLiteral("-c"), command});
}

bool ProcessRunner::waitForFinished(qint64 pid, int msecs)
{
    std::unique_lock lock(m_shared->mutex);
    const auto gone = [&] { return m_shared->running.count(pid) == 0; };
    if (msecs < 0) {
        m_shared->ended.wait(lock, gone);
        return true;
    }
    return m_shared->ended.wait_for(lock, std::chrono::milliseconds(msecs), gone);
}

bool ProcessRunner::isRunning(qint64 pid) const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->running.count(pid) != 0;
}

bool ProcessRunner::terminate(qint64 pid)
{
    std::lock_guard lock(m_shared->mutex);
    // Only while the waiter has not reaped it, so the pid is still ours.
    if (m_shared->running.count(pid) == 0)
        return false;
    return ::kill(pid_t(pid), SIGTERM) == 0;
}

int ProcessRunner::runningCount() const
{
    std::lock_guard lock(m_shared->mutex);
    return int(m_shared->running.size());
}

void ProcessRunner::reportEnd(qint64 pid, int exitCode, bool crashed)
{
    emit finished(pid, exitCode, crashed);
}
