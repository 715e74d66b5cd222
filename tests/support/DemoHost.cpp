/*
 * Runs the demo host script as a child process and exchanges files with it in a temporary
 * directory: the script goes in, the port number and the recorded bytes come out. The constructor
 * returns once the port is known or the start has failed, so started() has to be checked before a
 * client connects.
 */
#include "DemoHost.h"

#include <QFile>
#include <QTcpServer>
#include <QTest>

namespace {
const QString DemoHostProgram = QStringLiteral(BP_TEST_DATA "/../../tools/demohost/demohost.py");
}

DemoHost::DemoHost(const QByteArray& script, const QStringList& options)
{
    QFile scriptFile(m_dir.filePath(QStringLiteral("script.txt")));
    if (!scriptFile.open(QIODevice::WriteOnly))
        return;
    scriptFile.write(script);
    scriptFile.close();
    const QString portFile = m_dir.filePath(QStringLiteral("port"));
    // Port 0 lets the system pick a free one, which the program reports through the port file. The
    // caller's options come last.
    QStringList arguments{DemoHostProgram,
                          QStringLiteral("--address"), QStringLiteral("127.0.0.2"),
                          QStringLiteral("--port"), QStringLiteral("0"),
                          QStringLiteral("--port-file"), portFile,
                          QStringLiteral("--record"), m_dir.filePath(QStringLiteral("record.bin")),
                          QStringLiteral("--script"), scriptFile.fileName()};
    arguments += options;
    m_process.start(QStringLiteral("python3"), arguments);
    (void)QTest::qWaitFor([&] { return QFile::exists(portFile) || m_process.state() == QProcess::NotRunning; },
                    10000);
    QFile port(portFile);
    // A missing or unreadable number leaves the port at 0, which started() reports as failure.
    if (port.open(QIODevice::ReadOnly))
        m_port = port.readAll().trimmed().toInt();
}

DemoHost::~DemoHost()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QByteArray DemoHost::recorded() const
{
    QFile file(m_dir.filePath(QStringLiteral("record.bin")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int DemoHost::finish(int timeoutMs)
{
    // Waiting this way keeps the event loop running, so a client in the same process can finish
    // its side.
    if (!QTest::qWaitFor([&] { return m_process.state() == QProcess::NotRunning; }, timeoutMs))
        return -1;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

int RefusingPort()
{
    // The system assigns a free port, and the listener closes when the function returns; 0 means
    // none could be had.
    QTcpServer server;
    if (!server.listen(QHostAddress(QStringLiteral("127.0.0.2")), 0))
        return 0;
    return server.serverPort();
}
