/*
 * Brings up a private sshd for tests and, where they run as root, a login account with a password.
 * The SshServer constructor makes the key pairs, authorizes the client's key and then calls
 * start() until an attempt succeeds. start() picks a port, writes the configuration, launches sshd
 * as a child and reads its log until it reports that it is listening; then it writes the client's
 * known-hosts file. The keys have to exist before start(), because the configuration names the
 * host key and the known-hosts line is built from it.
 */
#include "SshServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QThread>
#include <pwd.h>
#include <unistd.h>

namespace {

const char sshd[] = "/usr/sbin/sshd";

// Succeeds when the program starts, ends by itself within 30 seconds and returns exit code 0. The
// write channel is closed after the input so that a program reading to the end of its standard
// input, as chpasswd does, can finish.
bool run(const QString& program, const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted())
        return false;
    p.write(input);
    p.closeWriteChannel();
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Listening on port 0 makes the system choose a port. The probe closes on return, so the port is
// free but not reserved: another process may take it before sshd binds it, which is one reason
// start() is tried more than once.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress(QStringLiteral("127.0.0.2")), 0);
    return probe.serverPort();
}

// Drops the trailing comment of a public key: "ssh-ed25519 KEY user@host" gives "ssh-ed25519 KEY",
// the part a known-hosts line needs after the host. Empty when the file cannot be read or has
// fewer than two fields.
QByteArray publicKey(const QString& file)
{
    QFile f(file + QStringLiteral(".pub"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> fields = f.readAll().trimmed().split(' ');
    return fields.size() >= 2 ? fields[0] + ' ' + fields[1] : QByteArray();
}

} // namespace

SshServer::SshServer()
{
    if (!QFile::exists(QString::fromLatin1(sshd))) {
        m_error = QStringLiteral("%1 is not installed").arg(QString::fromLatin1(sshd));
        return;
    }
    // ssh-keygen does not create folders, so this one has to be there before the client's key is
    // written into it.
    QDir(m_dir.path()).mkpath(QStringLiteral("client"));
    if (!keygen(m_dir.filePath(QStringLiteral("host_key")))
        || !keygen(m_dir.filePath(QStringLiteral("other_host_key")))
        || !keygen(m_dir.filePath(QStringLiteral("client/id_ed25519")))) {
        m_error = QStringLiteral("ssh-keygen failed");
        return;
    }
    QFile::copy(m_dir.filePath(QStringLiteral("client/id_ed25519.pub")),
                m_dir.filePath(QStringLiteral("authorized_keys")));
    // An sshd started by root needs its privilege separation folder, on some systems /run/sshd,
    // which may be absent where no ssh service has run.
    if (geteuid() == 0)
        QDir().mkpath(QStringLiteral("/run/sshd"));
    // Each attempt chooses a new port and rewrites the configuration; the loop ends at the first
    // success or after five attempts.
    for (int attempt = 0; attempt < 5 && !start(); ++attempt) {
    }
}

SshServer::~SshServer()
{
    if (m_sshd.state() != QProcess::NotRunning) {
        m_sshd.terminate();
        if (!m_sshd.waitForFinished(5000))
            m_sshd.kill();
        m_sshd.waitForFinished(5000);
    }
}

// ssh-keygen writes the private key to file and the public one beside it with .pub added, the name
// that publicKey() opens.
bool SshServer::keygen(const QString& file)
{
    return run(QStringLiteral("ssh-keygen"),
               {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                QStringLiteral("-N"), QString(), QStringLiteral("-f"), file});
}

bool SshServer::start()
{
    m_port = freePort();
    const QString config = m_dir.filePath(QStringLiteral("sshd_config"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray dir = QFile::encodeName(m_dir.path());
    // StrictModes is off so that the owner and mode of the temporary folders cannot make sshd
    // refuse authorized_keys. Root login is on because the current user, whose name userName()
    // gives, may be root.
    f.write("Port " + QByteArray::number(m_port) + "\n"
            "ListenAddress 127.0.0.2\n"
            "HostKey " + dir + "/host_key\n"
            "PidFile " + dir + "/sshd.pid\n"
            "AuthorizedKeysFile " + dir + "/authorized_keys\n"
            "StrictModes no\n"
            "UsePAM no\n"
            "PermitRootLogin yes\n"
            "PasswordAuthentication yes\n"
            "KbdInteractiveAuthentication no\n"
            "PubkeyAuthentication yes\n"
            "AllowTcpForwarding yes\n"
            "Subsystem sftp internal-sftp\n"
            "LogLevel VERBOSE\n");
    // Closing flushes the text to disk before sshd reads it.
    f.close();
    m_sshd.setProcessChannelMode(QProcess::SeparateChannels);
    // With -D sshd stays in the foreground, so m_sshd is the server itself and can be stopped
    // through it; -e sends the log to standard error, where the loop below looks for it.
    m_sshd.start(QString::fromLatin1(sshd), {QStringLiteral("-D"), QStringLiteral("-e"),
                                             QStringLiteral("-f"), config});
    if (!m_sshd.waitForStarted()) {
        m_error = QStringLiteral("sshd did not start");
        return false;
    }
    QByteArray log;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000 && m_sshd.state() == QProcess::Running) {
        m_sshd.waitForReadyRead(100);
        // Collected rather than checked piece by piece, since the message may be split between two
        // reads; it also supplies the error text on failure.
        log += m_sshd.readAllStandardError();
        if (log.contains("Server listening on")) {
            m_knownHosts = "[127.0.0.2]:" + QByteArray::number(m_port) + ' '
                           + publicKey(m_dir.filePath(QStringLiteral("host_key")));
            QFile known(m_dir.filePath(QStringLiteral("client/known_hosts")));
            if (!known.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return false;
            known.write(m_knownHosts + '\n');
            // An earlier attempt may have left its message here.
            m_error.clear();
            return true;
        }
    }
    m_error = QStringLiteral("sshd did not come up: ") + QString::fromLocal8Bit(log);
    // QProcess cannot be started again while it is running, so the child has to be gone before the
    // next attempt.
    m_sshd.kill();
    m_sshd.waitForFinished();
    return false;
}

QString SshServer::clientDir() const
{
    return m_dir.filePath(QStringLiteral("client"));
}

QString SshServer::userName() const
{
    const passwd* pw = getpwuid(geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

// Same address and port as knownHostsLine(), but with a key the configuration never names, so a
// client given this line sees a mismatch.
QByteArray SshServer::foreignKnownHostsLine() const
{
    return "[127.0.0.2]:" + QByteArray::number(m_port) + ' '
           + publicKey(m_dir.filePath(QStringLiteral("other_host_key")));
}

QProcessEnvironment SshServer::helperEnvironment(const QString& sshDir) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRINDLEPAX_CONFIG_DIR"), m_dir.filePath(QStringLiteral("etc")));
    env.insert(QStringLiteral("BRINDLEPAX_SSHDIRECTORY"), sshDir);
    // Without the agent's socket a helper cannot offer keys from the agent of whoever runs the
    // tests.
    env.remove(QStringLiteral("SSH_AUTH_SOCK"));
    return env;
}

// The process id in the name keeps test programs that run at the same time apart. Without root
// nothing is created, m_made stays false and the destructor leaves the system alone.
TestAccount::TestAccount() : m_name("bptest" + QByteArray::number(getpid()))
{
    if (geteuid() != 0)
        return;
    m_made = run(QStringLiteral("useradd"), {QStringLiteral("-M"), QStringLiteral("-s"),
                                             QStringLiteral("/bin/sh"), QString::fromLatin1(m_name)})
             && run(QStringLiteral("chpasswd"), {}, m_name + ':' + password() + '\n');
}

TestAccount::~TestAccount()
{
    if (m_made)
        run(QStringLiteral("userdel"), {QString::fromLatin1(m_name)});
}
