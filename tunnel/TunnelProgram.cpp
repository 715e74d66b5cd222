/*
 * Runs the tunnel from arguments to event loop: parse, open the report, decode credentials, log
 * in, listen, then serve until the session closes. Each failing step sends one FAILED message and
 * returns 1 before the loop starts.
 */
#include "TunnelProgram.h"

#include "HelperArguments.h"
#include "HelperCredentials.h"
#include "PortForwarder.h"
#include "SshLink.h"
#include "StatusReport.h"

#include <QCoreApplication>

int RunTunnelProgram(const QStringList& args, QIODevice& standardInput)
{
    QString error;
    const auto arguments = HelperArguments::parse(args, &error);
    StatusReport report;
    // When parsing fails the pipe is unknown, so that report goes to standard error only.
    if (arguments && !report.open(arguments->pipe))
        error = QStringLiteral("the status pipe of process %1 cannot be reached").arg(arguments->pipe);
    if (arguments && error.isEmpty()) {
        if (!arguments->forward)
            error = QStringLiteral("no forwarding (-L) given");
        else if (arguments->positional.size() != 1)
            error = QStringLiteral("one host name expected");
    }
    // Everything below dereferences arguments, so parse has to fill error whenever it returns
    // nothing.
    if (!error.isEmpty()) {
        report.send("FAILED: " + error.toUtf8());
        return 1;
    }
    const auto credentials = HelperCredentials::decode(arguments->login, arguments->password,
                                                       standardInput, &error);
    if (!credentials) {
        report.send("FAILED: " + error.toUtf8());
        return 1;
    }
    const QByteArray host = arguments->positional.first().toUtf8();
    SshLink link;
    if (!link.open(host, arguments->port, credentials->login, credentials->password)) {
        report.send("FAILED: " + link.errorText().toUtf8());
        return 1;
    }
    // Declared after link and so destroyed before it; the forwarder frees its channels while the
    // session still exists.
    PortForwarder forwarder(link.session(), arguments->forward->host, arguments->forward->port);
    if (!forwarder.listen(arguments->forward->localPort)) {
        report.send("FAILED: " + forwarder.errorText().toUtf8());
        return 1;
    }
    QObject::connect(&forwarder, &PortForwarder::sessionClosed, qApp, [] { qApp->exit(0); });
    // The port is already bound, so a client may connect on reading this; the system queues it
    // until exec runs.
    report.send(QStringLiteral("SUCCESS: port %1 leads to %2:%3 through %4")
                    .arg(forwarder.localPort())
                    .arg(QString::fromUtf8(arguments->forward->host))
                    .arg(arguments->forward->port)
                    .arg(QString::fromUtf8(host))
                    .toUtf8());
    return QCoreApplication::exec();
}
