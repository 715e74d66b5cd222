/*
 * Runs a scripted server as a child process and keeps it alive as long as the object. The
 * constructor blocks until the child prints its port, so port() is ready at once; requests() later
 * reads what the child recorded.
 */
#pragma once

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// The scripted biometric server (tools/demohost/biometric.py) on 127.0.0.1
// and a free port; runAs: an account to run it as (setpriv), or empty.
class BiometricService
{
public:
    explicit BiometricService(const QStringList& replies, const QStringList& more = {}, const QString& runAs = {})
    {
        QStringList arguments{QStringLiteral(BP_TEST_DATA "/../../tools/demohost/biometric.py")};
        // With runAs no record file is passed, so requests() stays empty.
        if (runAs.isEmpty())
            arguments << QStringLiteral("--record") << m_dir.filePath(QStringLiteral("requests"));
        // Joined with = so that an empty reply still makes one argument.
        for (const QString& reply : replies)
            arguments << QStringLiteral("--reply=") + reply;
        arguments += more;
        if (runAs.isEmpty()) {
            m_process.start(QStringLiteral("python3"), arguments);
        } else {
            m_process.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=") + runAs,
                                                                   QStringLiteral("--regid=nogroup"),
                                                                   QStringLiteral("--clear-groups"),
                                                                   QStringLiteral("/usr/bin/python3")}
                                                           + arguments);
        }
        (void)QTest::qWaitFor([&] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; },
                              10000);
        // A child that ended or stayed silent for ten seconds leaves an empty line, which converts
        // to 0; a caller tests for port() > 0 and can read errors() for the reason.
        m_port = m_process.readLine().trimmed().toInt();
    }
    ~BiometricService()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    int port() const { return m_port; }
    QByteArray requests() const
    {
        QFile file(m_dir.filePath(QStringLiteral("requests")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray errors() { return m_process.readAllStandardError(); }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};
