#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;

// The status pipe between the client and its helper programs: a local socket
// "brindlepax<pid>" in the user's runtime folder, that only the current user
// can reach; a helper talks only to a socket the user owns. A message is a
// text of at most MaxMessage bytes; on the socket each one ends with a NUL
// byte, so a reader sees the same messages the writer sent.
namespace NamedPipe {

constexpr int MaxMessage = 2048;

// The socket's path; empty when the user has no private runtime folder.
QString name(qint64 pid);
// True for a socket (not a link) that the current user owns.
bool isOwnSocket(const QString& path);

// Splits the messages out of received bytes; what follows the last NUL stays
// in pending for the next call. A message longer than MaxMessage is cut there.
QByteArrayList takeMessages(QByteArray& pending);

// The bytes that carry one message.
QByteArray frame(const QByteArray& message);

} // namespace NamedPipe

// The client's end: serves the pipe of one process id and reports every
// message of every connected helper.
class NamedPipeServer : public QObject
{
    Q_OBJECT

public:
    explicit NamedPipeServer(QObject* parent = nullptr);
    ~NamedPipeServer() override;

    // False, with errorText set, when the pipe cannot be created.
    bool listen(qint64 pid);
    void close();
    QString errorText() const { return m_error; }
    bool isListening() const;

    // Helpers connected now.
    int clientCount() const { return m_clients; }

signals:
    void messageReceived(const QByteArray& message);
    // A helper closed its end (after its last message).
    void clientDisconnected();

private:
    void acceptClients();

    std::unique_ptr<QLocalServer> m_server;
    QString m_error;
    int m_clients = 0;
};

// A helper program's end: connects to the client's pipe and sends messages.
class NamedPipeClient
{
public:
    NamedPipeClient();
    ~NamedPipeClient();

    bool connectTo(qint64 pid, int timeoutMs = 5000);
    // Blocks until the message is written; false when the pipe is gone.
    bool send(const QByteArray& message);
    bool isConnected() const;

private:
    std::unique_ptr<QLocalSocket> m_socket;
};
