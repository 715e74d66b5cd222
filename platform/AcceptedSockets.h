#pragma once

#include <QByteArray>
#include <QHostAddress>

// What a server does with a connection it has accepted before any socket
// object owns it.
namespace AcceptedSockets {

// The address of the connection's peer (null when it has none).
QHostAddress PeerAddress(qintptr descriptor);
// Sends the reply if the connection takes it at once, then closes it.
void Refuse(qintptr descriptor, const QByteArray& reply);
// Lets the process open as many descriptors as the system allows it.
void RaiseDescriptorLimit();

} // namespace AcceptedSockets
