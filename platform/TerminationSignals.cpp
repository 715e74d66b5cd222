#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The handler only writes to this pipe; the event loop reads it.
int wakePipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
}

} // namespace

bool TerminationSignals::QuitApplicationOnTermination()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || wakePipe[0] >= 0 || ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    auto* notifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, app);
    // The request may come while start-up or a dialog runs an event loop of
    // its own: every loop that runs from then on ends, the main one too.
    auto* quitting = new QTimer(app);
    quitting->setInterval(50);
    QObject::connect(quitting, &QTimer::timeout, app, &QCoreApplication::quit);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [quitting] {
        char bytes[16];
        while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
        }
        QCoreApplication::quit();
        quitting->start();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool ok = true;
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        ok = ::sigaction(sig, &action, nullptr) == 0 && ok;
    return ok;
}
