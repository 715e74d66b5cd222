/*
 * Runs an X server as a child process for as long as the object lives. The constructor blocks
 * until the server has printed its display number, then turns that into a display name; if the
 * program is missing or prints nothing, the name stays empty and running() is false.
 */
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>

// An Xvfb server of the test's own on a display number that Xvfb picks
// itself (-displayfd), stopped when the object goes. Check running().
class PrivateXServer
{
public:
    explicit PrivateXServer(const QByteArray& screen = "1024x768x24")
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        // Descriptor 1 is the child's standard output, which is where QProcess picks up the
        // number.
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                              QString::fromLatin1(screen)});
        if (!m_server.waitForStarted(10000))
            return;
        // Waits for a whole line, since a number may arrive in parts; it gives up when ten seconds
        // bring no new output or the process ends.
        while (!m_server.canReadLine() && m_server.waitForReadyRead(10000)) {
        }
        const QByteArray number = m_server.readLine().trimmed();
        // A printed "99" becomes ":99", the form that DISPLAY takes.
        if (!number.isEmpty())
            m_display = ":" + number;
    }
    ~PrivateXServer()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        // Asking first gives the server a chance to remove its lock file and socket; kill follows
        // after five seconds.
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    bool running() const { return !m_display.isEmpty() && m_server.state() == QProcess::Running; }
    // ":N"
    const QByteArray& display() const { return m_display; }

private:
    QProcess m_server;
    QByteArray m_display;
};
