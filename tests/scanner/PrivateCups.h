/*
 * Gives a test a print server that shares no queue, spool or log with the system's own. The
 * constructor lays out a temporary folder, writes three configuration files that point into it,
 * starts cupsd and waits for its socket to appear. It reports no error when a step fails, so a
 * test has to ask running() before it sends clients to socketPath(). The destructor stops the
 * daemon before the folder is removed.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

// A CUPS daemon of the test's own, in a temporary folder, listening on a
// local socket, with one queue whose device is /dev/null: a raw queue, or
// the printer that a PPD file describes. Clients reach it through
// CUPS_SERVER=socketPath().
class PrivateCups
{
public:
    explicit PrivateCups(const QString& printer, const QString& ppd = QString())
    {
        const QString root = m_dir.path();
        // The copy takes the queue's name, since cupsd looks for ppd/<queue>.ppd under its
        // ServerRoot. If it fails the daemon is never started, and running() stays false.
        if (!ppd.isEmpty() && (!QDir(root).mkpath(QStringLiteral("ppd"))
                               || !QFile::copy(ppd, root + QStringLiteral("/ppd/") + printer + QStringLiteral(".ppd"))))
            return;
        for (const char* sub : {"spool", "cache", "state", "tmp", "log"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        write("cupsd.conf", "Listen " + socketPath().toUtf8()
                                + "\nLogLevel warn\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
        write("cups-files.conf", "ServerRoot " + root.toUtf8() + "\nRequestRoot " + root.toUtf8()
                                     + "/spool\nCacheDir " + root.toUtf8() + "/cache\nStateDir " + root.toUtf8()
                                     + "/state\nTempDir " + root.toUtf8() + "/tmp\nErrorLog " + root.toUtf8()
                                     + "/log/error_log\nAccessLog " + root.toUtf8()
                                     + "/log/access_log\nPageLog " + root.toUtf8()
                                     + "/log/page_log\nFileDevice Yes\n");
        write("printers.conf", "<Printer " + printer.toUtf8()
                                   + ">\nDeviceURI file:///dev/null\nState Idle\nAccepting Yes\n</Printer>\n");
        // Looks in the two sbin folders by name, because they are often not in an ordinary user's
        // PATH. Without cupsd the object stays idle.
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"),
                                                             {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (cupsd.isEmpty())
            return;
        // The -f keeps cupsd in the foreground. If it went to the background, the process that
        // QProcess knows would end, and neither state() nor terminate() would reach the daemon.
        m_daemon.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                               QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")});
        m_daemon.waitForStarted(5000);
        // Polls for the socket up to 100 times 50 ms, so about five seconds, and gives up at once
        // when the daemon exits.
        for (int i = 0; i < 100 && m_daemon.state() == QProcess::Running && !QFileInfo::exists(socketPath()); ++i)
            QThread::msleep(50);
    }
    ~PrivateCups()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }

    QString socketPath() const { return m_dir.filePath(QStringLiteral("cups.sock")); }
    bool running() const { return m_daemon.state() == QProcess::Running && QFileInfo::exists(socketPath()); }

private:
    void write(const char* name, const QByteArray& text)
    {
        QFile file(m_dir.filePath(QString::fromLatin1(name)));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }

    // The folder is declared before the daemon and so is destroyed after it: the process object is
    // gone before its files are deleted.
    QTemporaryDir m_dir;
    QProcess m_daemon;
};
