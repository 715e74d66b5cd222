#pragma once

#include <QByteArray>
#include <optional>

// Whole messages over a connected stream socket between two programs of
// the suite: each message goes as its length (four bytes, most significant
// first) and then its bytes. The calls block until the message has gone or
// arrived, so they run off the UI thread or in a program without windows.
namespace MessageSocket {

// False when the peer has gone (no signal is raised).
bool send(int socket, const QByteArray& message);
// Nothing when the peer has gone or sent a length beyond any message.
std::optional<QByteArray> receive(int socket);

} // namespace MessageSocket
