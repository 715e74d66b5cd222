/*
 * Carries out one file copy over a secure shell link, from command line to exit code. Arguments
 * are parsed first, then the status pipe is opened, so that later failures can be reported through
 * it. Credentials are decoded before any connection is tried, and the copy runs on the session of
 * the opened link. Each failure sends one report and returns 1.
 */
#include "CopyProgram.h"

#include "HelperArguments.h"
#include "HelperCredentials.h"
#include "SecureFileCopy.h"
#include "SshLink.h"
#include "StatusReport.h"

int RunCopyProgram(const QStringList& args, QIODevice& standardInput)
{
    QString error;
    const auto arguments = HelperArguments::parse(args, &error);
    StatusReport report;
    if (arguments && !report.open(arguments->pipe))
        error = QStringLiteral("the status pipe of process %1 cannot be reached").arg(arguments->pipe);
    CopyEnd source, destination;
    // From here to the check below, an empty error means that all is well so far; each step runs
    // only while it is empty.
    if (arguments && error.isEmpty()) {
        if (arguments->positional.size() != 2) {
            error = QStringLiteral("a source and a destination expected");
        } else {
            source = CopyEnd::parse(arguments->positional[0]);
            destination = CopyEnd::parse(arguments->positional[1]);
            // Equal answers mean both ends are local or both remote; exactly one has to name a
            // host.
            if (source.remote() == destination.remote())
                error = QStringLiteral("one of source and destination must be HOST:PATH");
        }
    }
    if (!error.isEmpty()) {
        report.send("Disconnected: " + error.toUtf8());
        return 1;
    }
    const auto credentials = HelperCredentials::decode(arguments->login, arguments->password,
                                                       standardInput, &error);
    if (!credentials) {
        report.send("Disconnected: Unable to authenticate: " + error.toUtf8());
        return 1;
    }
    const QByteArray host = source.remote() ? source.host : destination.host;
    report.send("Connecting to " + host);
    SshLink link;
    if (!link.open(host, arguments->port, credentials->login, credentials->password)) {
        const QByteArray why = link.errorText().toUtf8();
        // The kind of failure decides the wording: a refused login starts with "Disconnected: ", a
        // connect failure sends the link's own text unchanged, and the rest name the host.
        switch (link.failure()) {
        case SshLink::Failure::Authentication:
            report.send("Disconnected: " + why);
            break;
        case SshLink::Failure::Connect:
            report.send(why);
            break;
        default:
            report.send("Failed to connect to " + host + ": " + why);
            break;
        }
        return 1;
    }
    SecureFileCopy copy(link.session());
    const auto progress = [&report](int percent) { report.send(QByteArray::number(percent)); };
    const bool done = source.remote()
                          ? copy.download(source.path, QString::fromUtf8(destination.path), progress)
                          : copy.upload(QString::fromUtf8(source.path), destination.path, progress);
    if (!done) {
        report.send("Disconnected: " + copy.errorText().toUtf8());
        return 1;
    }
    // Sent only after the download or upload has returned true, whatever percentage was reported
    // last.
    report.send("100");
    return 0;
}
