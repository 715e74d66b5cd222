#pragma once

#include <QByteArray>
#include <QString>

struct ssh_session_struct;
using ssh_session = ssh_session_struct*;

// One logged-in secure shell connection. The server's key must be in the
// user's known-hosts file; a server never seen before is accepted (and
// recorded) only when the site setting "AcceptNewHostKey" is 1. The folder
// of the user's keys and known hosts is the site setting "SshDirectory"
// (default: ~/.ssh).
class SshLink
{
public:
    enum class Failure { None, Connect, HostKey, Authentication };

    SshLink();
    ~SshLink();
    SshLink(const SshLink&) = delete;
    SshLink& operator=(const SshLink&) = delete;

    // The user's keys first, then the password when one is given.
    bool open(const QByteArray& host, quint16 port, const QByteArray& user,
              const QByteArray& password);

    Failure failure() const { return m_failure; }
    // Why open failed, for the user.
    QString errorText() const { return m_error; }
    ssh_session session() const { return m_session; }

private:
    bool fail(Failure failure, const QString& why);
    bool verifyHostKey(const QByteArray& host);
    bool authenticate(const QByteArray& password);

    ssh_session m_session = nullptr;
    Failure m_failure = Failure::None;
    QString m_error;
};
