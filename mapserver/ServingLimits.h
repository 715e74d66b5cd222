#pragma once

#include <QHash>
#include <QHostAddress>
#include <QMutex>

// How much the map server gives one connection, so that no client can take
// its memory, its workers or its descriptors from the others.
struct ServingLimits
{
    // A connection's requests are not read while more reply bytes than this
    // wait to be sent to it.
    qint64 maxQueuedBytes = 4 * 1024 * 1024;
    // A connection that neither sends nor takes a byte for this long is closed.
    int idleSeconds = 300;
    // Connections from one address at once; further ones are refused.
    int perAddress = 128;
};

// The open connections of each peer address, shared by the accepting thread
// and the workers.
class AddressCount
{
public:
    explicit AddressCount(int limit) : m_limit(limit) {}
    // Counts one more connection from the address; false when it has the limit.
    bool TryAdd(const QHostAddress& address);
    void Remove(const QHostAddress& address);

private:
    QMutex m_mutex;
    QHash<QHostAddress, int> m_open;
    const int m_limit;
};
