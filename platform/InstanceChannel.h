#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <cstdint>

class QLocalServer;
class QLocalSocket;

// The way running instances of the programs reach each other: each instance
// listens on a local socket named for the user and its own 32-bit id (never
// 0), which it publishes where the others find it. A message is a code and a
// block of bytes; send() returns once the receiver has handled it.
class InstanceChannel : public QObject
{
    Q_OBJECT

public:
    explicit InstanceChannel(QObject* parent = nullptr);
    ~InstanceChannel() override;

    // Starts listening under a fresh id; false when the socket cannot be made.
    bool listen();
    std::uint32_t id() const { return m_id; }

    // Sends to the instance with the given id and waits (up to timeoutMs) for
    // it to handle the message; false when it is not reachable. Messages sent
    // to this instance meanwhile are handled while it waits, so two instances
    // sending to each other do not wait for each other.
    bool send(std::uint32_t target, int code, const QByteArray& data, int timeoutMs = 2000);

    // An instance with this id is listening.
    static bool isAlive(std::uint32_t id);

signals:
    void received(std::uint32_t sender, int code, const QByteArray& data);

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);
    void serveIncoming();

    QLocalServer* m_server = nullptr;
    QHash<QLocalSocket*, QByteArray> m_pending;
    std::uint32_t m_id = 0;
};
