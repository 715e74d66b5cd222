#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// A web server of the test's own (Python's http.server) on 127.0.0.2 and a
// free port that the server picks itself, serving the pages the test writes
// into its folder. Stopped when the object goes. Check running().
class LocalWebServer
{
public:
    LocalWebServer()
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty() || !m_dir.isValid())
            return;
        static const char* const kServer =
            "import functools, http.server, sys\n"
            "handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])\n"
            "server = http.server.ThreadingHTTPServer(('127.0.0.2', 0), handler)\n"
            "print(server.server_address[1], flush=True)\n"
            "server.serve_forever()\n";
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start(python, {QStringLiteral("-c"), QString::fromLatin1(kServer), m_dir.path()});
        if (!m_server.waitForStarted(10000))
            return;
        while (!m_server.canReadLine() && m_server.waitForReadyRead(10000)) {
        }
        m_port = m_server.readLine().trimmed().toInt();
    }
    ~LocalWebServer()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }
    LocalWebServer(const LocalWebServer&) = delete;
    LocalWebServer& operator=(const LocalWebServer&) = delete;

    bool running() const { return m_port > 0 && m_server.state() == QProcess::Running; }
    int port() const { return m_port; }
    // "http://127.0.0.2:port"
    QUrl origin() const { return QUrl(QStringLiteral("http://127.0.0.2:%1").arg(m_port)); }
    QUrl url(const QString& name) const { return QUrl(origin().toString() + '/' + name); }

    // Writes a page (or any file) that the server then serves under that name.
    void addPage(const QString& name, const QByteArray& content) const
    {
        QFile file(QDir(m_dir.path()).filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    int m_port = 0;
};
