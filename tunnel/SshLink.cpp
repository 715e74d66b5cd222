/*
 * Builds an authenticated libssh session in a fixed order: options, connection, host key, login.
 * Each step runs only if the one before it succeeded, and a failure leaves its kind and text for
 * the caller. The object owns the session and frees it on destruction, so users of session() must
 * be gone by then.
 */
#include "SshLink.h"

#include "SystemSettings.h"

#include <libssh/libssh.h>

SshLink::SshLink() : m_session(ssh_new()) {}

SshLink::~SshLink()
{
    if (m_session) {
        if (ssh_is_connected(m_session))
            ssh_disconnect(m_session);
        ssh_free(m_session);
    }
}

bool SshLink::fail(Failure failure, const QString& why)
{
    m_failure = failure;
    m_error = why;
    return false;
}

bool SshLink::open(const QByteArray& host, quint16 port, const QByteArray& user,
                   const QByteArray& password)
{
    if (!m_session)
        return fail(Failure::Connect, QStringLiteral("out of memory"));
    // libssh reads this option through a pointer to unsigned int, so the quint16 is widened first.
    const unsigned int portNumber = port;
    ssh_options_set(m_session, SSH_OPTIONS_HOST, host.constData());
    ssh_options_set(m_session, SSH_OPTIONS_PORT, &portNumber);
    ssh_options_set(m_session, SSH_OPTIONS_USER, user.constData());
    const QByteArray sshDir = SystemSettings::value("SshDirectory", QByteArray());
    // With no folder set, libssh keeps its own defaults. Otherwise both options are set, so keys
    // and known hosts come from the same place.
    if (!sshDir.isEmpty()) {
        ssh_options_set(m_session, SSH_OPTIONS_SSH_DIR, sshDir.constData());
        ssh_options_set(m_session, SSH_OPTIONS_KNOWNHOSTS, (sshDir + "/known_hosts").constData());
    }
    // Read nothing from the system-wide client configuration: the site's
    // settings above are the whole configuration.
    const int no = 0;
    ssh_options_set(m_session, SSH_OPTIONS_PROCESS_CONFIG, &no);
    // Read by libssh through a pointer to long, so the type matters here as well.
    const long timeoutSeconds = 20;
    ssh_options_set(m_session, SSH_OPTIONS_TIMEOUT, &timeoutSeconds);

    if (ssh_connect(m_session) != SSH_OK)
        return fail(Failure::Connect, QStringLiteral("Failed to connect to %1: %2")
                                          .arg(QString::fromUtf8(host),
                                               QString::fromUtf8(ssh_get_error(m_session))));
    // The order protects the password: authenticate does not run unless the host key was accepted.
    return verifyHostKey(host) && authenticate(password);
}

bool SshLink::verifyHostKey(const QByteArray& host)
{
    const QString name = QString::fromUtf8(host);
    switch (ssh_session_is_known_server(m_session)) {
    case SSH_KNOWN_HOSTS_OK:
        return true;
    // A different key, or one of another type than recorded, is refused even when AcceptNewHostKey
    // is 1; that setting covers only the next two cases.
    case SSH_KNOWN_HOSTS_CHANGED:
    case SSH_KNOWN_HOSTS_OTHER:
        return fail(Failure::HostKey,
                    QStringLiteral("The host key of %1 has changed; the connection is refused. "
                                   "Ask your administrator to check the host and update the "
                                   "known hosts file.")
                        .arg(name));
    // Either the known hosts file does not exist or it has no entry for this host.
    case SSH_KNOWN_HOSTS_NOT_FOUND:
    case SSH_KNOWN_HOSTS_UNKNOWN:
        if (SystemSettings::value("AcceptNewHostKey", "0") == "1") {
            // A key that cannot be recorded is refused, since the next connection would again find
            // the host unknown.
            if (ssh_session_update_known_hosts(m_session) != SSH_OK)
                return fail(Failure::HostKey,
                            QStringLiteral("The host key of %1 could not be recorded: %2")
                                .arg(name, QString::fromUtf8(ssh_get_error(m_session))));
            return true;
        }
        return fail(Failure::HostKey,
                    QStringLiteral("The host key of %1 is not known; the connection is refused. "
                                   "Add it to the known hosts file first.")
                        .arg(name));
    case SSH_KNOWN_HOSTS_ERROR:
        break;
    }
    return fail(Failure::HostKey, QStringLiteral("The host key of %1 could not be checked: %2")
                                      .arg(name, QString::fromUtf8(ssh_get_error(m_session))));
}

bool SshLink::authenticate(const QByteArray& password)
{
    // This request comes first because the server's answer to it fills the list that
    // ssh_userauth_list returns. A server that asks for no proof accepts the user right here.
    int rc = ssh_userauth_none(m_session, nullptr);
    if (rc == SSH_AUTH_SUCCESS)
        return true;
    // As the ssh client does: the user's keys first, then the password.
    const int methods = ssh_userauth_list(m_session, nullptr);
    if (methods & SSH_AUTH_METHOD_PUBLICKEY)
        rc = ssh_userauth_publickey_auto(m_session, nullptr, nullptr);
    // If keys were not offered, rc still holds the refusal of the first request, so the password
    // is tried. An empty password is not sent.
    if (rc != SSH_AUTH_SUCCESS && !password.isEmpty() && (methods & SSH_AUTH_METHOD_PASSWORD))
        rc = ssh_userauth_password(m_session, nullptr, password.constData());
    if (rc == SSH_AUTH_SUCCESS)
        return true;
    return fail(Failure::Authentication, QStringLiteral("Unable to authenticate"));
}
