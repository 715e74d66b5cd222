/*
 * Starts the configured local server program, for station function 5 with an extra argument and,
 * if a folder is missing, after a run of this client's own executable.
 */
#include "LocalHelperServer.h"

#include "AppLog.h"

#include <MessageBox.h>
#include <ProcessRunner.h>
#include <SystemSettings.h>

#include <QCoreApplication>
#include <QDir>

bool LocalHelperServer::Start(int stationFunction, int startCount)
{
    QStringList argv{QString::fromLocal8Bit(SystemSettings::value("LocalServerProgram", "ambrolet"))};
    if (stationFunction == 5) {
        if (!QDir::current().exists(QStringLiteral("acu"))) {
            MessageBox::show(QStringLiteral("..\\acu directory does not exist.  Update will start"));
            const ProcessRunner::StartResult update =
                m_runner.start({QCoreApplication::applicationFilePath(), QStringLiteral("-tc")});
            // The wait keeps the server from being started alongside the update run. An update
            // that cannot start is logged, and the server is started all the same.
            if (update.started())
                m_runner.waitForFinished(update.pid);
            else
                qCWarning(lcApp) << "could not start the update run:" << update.errorText;
        }
        argv.append(QStringLiteral("-t"));
    }
    const ProcessRunner::StartResult started = m_runner.start(argv);
    if (!started.started())
        qCWarning(lcApp) << "could not start the local server" << argv.first() << ":" << started.errorText;
    // With function 5, a startCount of 0 gives false and 1 gives true; a failed start does not
    // change the result.
    return stationFunction == 5 && startCount > 0;
}
