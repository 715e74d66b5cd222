#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A real OpenSSH server on 127.0.0.2 and a free port, with its own host key
// and configuration in a temporary folder, allowing forwarding and SFTP.
// clientDir() is a client's key folder: a key pair the server accepts for
// the current user and a known-hosts file that holds the server's key.
class SshServer
{
public:
    SshServer();
    ~SshServer();

    // Empty when the server runs, else why not.
    QString error() const { return m_error; }
    quint16 port() const { return m_port; }
    QString clientDir() const;
    QString userName() const;
    // The known-hosts line for this server with another key (a changed host key).
    QByteArray foreignKnownHostsLine() const;
    QByteArray knownHostsLine() const { return m_knownHosts; }
    // The environment for a helper program: private settings, this client folder.
    QProcessEnvironment helperEnvironment(const QString& sshDir) const;
    QString folder() const { return m_dir.path(); }

private:
    bool keygen(const QString& file);
    bool start();

    QTemporaryDir m_dir;
    QProcess m_sshd;
    quint16 m_port = 0;
    QByteArray m_knownHosts;
    QString m_error;
};

// A login account with a password, made for the test and removed after it;
// only where the tests run as root.
class TestAccount
{
public:
    TestAccount();
    ~TestAccount();
    bool made() const { return m_made; }
    QByteArray name() const { return m_name; }
    QByteArray password() const { return "Ward-7 test pass"; }

private:
    QByteArray m_name;
    bool m_made = false;
};
