#include "ShellOpen.h"

#include "ProcessRunner.h"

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

} // namespace

bool OpenWebLink(const QByteArray& address)
{
    const QByteArray link = AcceptedWebLink(address);
    if (link.isEmpty()) {
        qCWarning(lcShellOpen) << "link refused (only http, https and mailto links open):" << address;
        return false;
    }
    ProcessRunner runner;
    const ProcessRunner::StartResult started =
        runner.start({QStringLiteral("xdg-open"), QString::fromLatin1(link)});
    if (!started.started())
        qCWarning(lcShellOpen) << "xdg-open not started for" << link << started.errorText;
    return started.started();
}
