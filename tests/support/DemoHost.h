#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The demo host program on 127.0.0.2 and a free port, with a script.
class DemoHost
{
public:
    explicit DemoHost(const QByteArray& script, const QStringList& options = {});
    ~DemoHost();

    bool started() const { return m_port > 0; }
    int port() const { return m_port; }
    // Everything the client sent so far.
    QByteArray recorded() const;
    // Waits for the program to end; its exit code, or -1 when it did not.
    int finish(int timeoutMs = 15000);
    QByteArray errors() { return m_process.readAllStandardError(); }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

// A loopback port that nothing listens on: connects to it are refused.
int RefusingPort();
