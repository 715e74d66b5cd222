#include "CrashHandler.h"

#include "MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef BP_VERSION
#define BP_VERSION "0"
#endif

namespace {

// Everything the handler needs is prepared at installation, so that the
// handler itself only formats into fixed buffers and makes system calls.
char programName[256] = "Application";
char fileName[300];
char selfPath[1024];
char dumpPath[2048];
char message[2400];
// The user's private crash folder, opened at installation (-1: none).
int folderFd = -1;
char folderPath[1024];

const int fatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

void writeText(int fd, const char* text)
{
    size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t n = ::write(fd, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= size_t(n);
    }
}

// A new file of its own in the private folder: never an existing file, never
// through a link.
int openDump()
{
    std::snprintf(dumpPath, sizeof dumpPath, "%s/%s", folderPath, fileName);
    if (folderFd < 0) {
        errno = ENOENT;
        return -1;
    }
    return ::openat(folderFd, fileName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// The folder of the user's dumps, made owner-only; -1 when it is not a
// folder of this user's own.
int openPrivateFolder(const QString& path)
{
    QDir().mkpath(path);
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || info.st_uid != ::geteuid() || ::fchmod(fd, 0700) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

void writeReport(int fd, int sig, siginfo_t* info)
{
    char line[512];
    std::snprintf(line, sizeof line, "Program: %s %s\nSignal: %d (%s)\nAddress: %p\nProcess: %d\n\n",
                  programName, BP_VERSION, sig, strsignal(sig), info ? info->si_addr : nullptr,
                  int(::getpid()));
    writeText(fd, line);
    void* frames[128];
    int count = backtrace(frames, 128);
    writeText(fd, "Backtrace:\n");
    backtrace_symbols_fd(frames, count, fd);
}

void showNotice()
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return;
    pid_t child = ::fork();
    if (child == 0) {
        char flag[] = "--crash-notice";
        char* argv[] = {selfPath, flag, message, nullptr};
        ::execv(selfPath, argv);
        ::_exit(127);
    }
    if (child > 0) {
        int status;
        ::waitpid(child, &status, 0);
    }
}

void onFatalSignal(int sig, siginfo_t* info, void*)
{
    const int fd = openDump();
    if (fd < 0) {
        std::snprintf(message, sizeof message, "Failed to create dump file '%s' (error %d)",
                      dumpPath, errno);
    } else {
        writeReport(fd, sig, info);
        bool ok = ::fsync(fd) == 0 || errno == EINVAL;
        ::close(fd);
        std::snprintf(message, sizeof message,
                      ok ? "A fatal error has occured, Saved diagnostic file to '%s'"
                         : "Failed to save dump file to '%s' (error %d)",
                      dumpPath, errno);
    }
    writeText(STDERR_FILENO, programName);
    writeText(STDERR_FILENO, ": ");
    writeText(STDERR_FILENO, message);
    writeText(STDERR_FILENO, "\n");
    showNotice();

    // Die of the same signal, so the exit status tells what happened.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

} // namespace

void CrashHandler::install(const char* name)
{
    if (name && *name)
        std::snprintf(programName, sizeof programName, "%s", name);
    // A name nobody can guess ahead, so that nothing can wait for it.
    std::snprintf(fileName, sizeof fileName, "%s%s-%lld-%016llx.dmp", programName, BP_VERSION,
                  static_cast<long long>(::getpid()),
                  static_cast<unsigned long long>(QRandomGenerator::system()->generate64()));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                           QStringLiteral("/brindlepax/crashes");
    std::snprintf(folderPath, sizeof folderPath, "%s", QFile::encodeName(folder).constData());
    if (folderFd >= 0)
        ::close(folderFd);
    folderFd = openPrivateFolder(folder);
    ssize_t n = ::readlink("/proc/self/exe", selfPath, sizeof selfPath - 1);
    selfPath[n > 0 ? n : 0] = 0;

    // The first backtrace loads its unwinder; do it now rather than in the handler.
    void* frame[1];
    backtrace(frame, 1);

    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int sig : fatalSignals)
        ::sigaction(sig, &action, nullptr);
}

bool CrashHandler::runNoticeIfAsked(int argc, char** argv)
{
    if (argc != 3 || std::strcmp(argv[1], "--crash-notice") != 0)
        return false;
    int one = 1;
    char* self[] = {argv[0], nullptr};
    QApplication app(one, self);
    MessageBox::setTitle(QString::fromLocal8Bit(programName));
    MessageBox::show(QString::fromLocal8Bit(argv[2]), MessageBox::Ok, MessageBox::Error);
    return true;
}
