#include "ShellOpen.h"

#include "ProcessRunner.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcShellOpen, "brindlepax.shellopen")

namespace {

// The link as handed to the handler; empty when it is refused.
QByteArray AcceptedWebLink(const QByteArray& address)
{
    const QUrl url(QString::fromLatin1(address.trimmed()), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    const bool web = (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
    const bool mail = scheme == u"mailto" && !url.path().isEmpty();
    if (!url.isValid() || !(web || mail))
        return {};
    return url.toEncoded();
}

// Starts the desktop's handler for the link; the pid, 0 when it is refused
// or not started.
qint64 StartWebLink(ProcessRunner& runner, const QByteArray& address)
{
    const QByteArray link = AcceptedWebLink(address);
    if (link.isEmpty()) {
        qCWarning(lcShellOpen) << "link refused (only http, https and mailto links open):" << address;
        return 0;
    }
    const ProcessRunner::StartResult started =
        runner.start({QStringLiteral("xdg-open"), QString::fromLatin1(link)});
    if (!started.started())
        qCWarning(lcShellOpen) << "xdg-open not started for" << link << started.errorText;
    return started.pid;
}

// How long the handler has to say whether it opened a link.
constexpr int kConfirmMs = 3000;

} // namespace

bool OpenWebLink(const QByteArray& address)
{
    ProcessRunner runner;
    return StartWebLink(runner, address) > 0;
}

bool OpenWebLinkAndConfirm(const QByteArray& address)
{
    ProcessRunner runner;
    const qint64 pid = StartWebLink(runner, address);
    if (pid <= 0)
        return false;
    int exitCode = 0;
    bool crashed = false;
    QObject::connect(&runner, &ProcessRunner::finished, [&](qint64 ended, int code, bool died) {
        if (ended == pid) {
            exitCode = code;
            crashed = died;
        }
    });
    if (!runner.waitForFinished(pid, kConfirmMs))
        return true;
    QCoreApplication::sendPostedEvents(&runner);
    if (exitCode != 0 || crashed) {
        qCWarning(lcShellOpen) << "xdg-open could not open" << address << "exit code" << exitCode;
        return false;
    }
    return true;
}
