/*
 * Starts the replacement process first and only then takes down this client's tunnels and window.
 * If the start fails it returns early, and this client goes on as before. Both tunnels and primary
 * may be null.
 */
#include "ClientRestart.h"

#include "AppLog.h"
#include "MainFrame.h"
#include "SessionWindow.h"

#include <ProcessRunner.h>
#include <SecureTunnelService.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

void RestartClient(const QStringList& arguments, SecureTunnelService* tunnels, CSessionWindow* primary)
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString launcher = QDir(folder).filePath(QStringLiteral("fennick"));
    // The launcher is started without the arguments; they go only to the client program itself.
    const QStringList argv = QFileInfo(launcher).isExecutable()
        ? QStringList{launcher}
        : QStringList{QCoreApplication::applicationFilePath()} + arguments;
    ProcessRunner runner;
    const ProcessRunner::StartResult started = runner.start(argv);
    if (!started.started()) {
        qCWarning(lcApp) << "could not restart" << argv.first() << started.errorText;
        return;
    }
    if (tunnels)
        tunnels->KillOrphanTunnelHelpers();
    if (primary && primary->document().hostPort > 2999 && tunnels)
        tunnels->KillTunnelHelper(primary->document().hostPort);
    // The queued call closes the frame once control is back in the event loop, not inside this
    // function.
    if (primary)
        QMetaObject::invokeMethod(&primary->frame(), &QWidget::close, Qt::QueuedConnection);
}
