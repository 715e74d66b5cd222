/*
 * Sends and receives length-prefixed messages. Both directions loop until the full byte count has
 * moved, because one send or recv call may handle only part of it. After a failure part way
 * through, the stream no longer stands at a message boundary.
 */
#include "MessageSocket.h"

#include <QtEndian>

#include <cerrno>
#include <sys/socket.h>

namespace {

// No message of ours comes near this; a larger length is a broken peer.
constexpr quint32 kLongestMessage = 1u << 30;

bool sendAll(int socket, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t sent = ::send(socket, data, size_t(size), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        size -= sent;
    }
    return true;
}

bool receiveAll(int socket, char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t got = ::recv(socket, data, size_t(size), 0);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means that the peer closed the connection, so a message cut short fails.
        if (got <= 0)
            return false;
        data += got;
        size -= got;
    }
    return true;
}

} // namespace

bool MessageSocket::send(int socket, const QByteArray& message)
{
    char length[4];
    // A 258-byte message is preceded by the bytes 00 00 01 02.
    qToBigEndian(quint32(message.size()), length);
    return sendAll(socket, length, sizeof length) && sendAll(socket, message.constData(), message.size());
}

std::optional<QByteArray> MessageSocket::receive(int socket)
{
    char length[4];
    if (!receiveAll(socket, length, sizeof length))
        return std::nullopt;
    const quint32 size = qFromBigEndian<quint32>(length);
    // Checked before the allocation below, which takes its size from the peer.
    if (size > kLongestMessage)
        return std::nullopt;
    QByteArray message(qsizetype(size), Qt::Uninitialized);
    // A length of 0 gives an empty message, not nullopt.
    if (!receiveAll(socket, message.data(), message.size()))
        return std::nullopt;
    return message;
}
