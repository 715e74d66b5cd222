#pragma once

#include <QString>
#include <optional>

// Who owns the server end of a TCP connection over 127.0.0.1: the user id
// that the kernel's socket tables (/proc/net/tcp and tcp6, the "uid"
// column) give the socket whose local port is serverPort and whose peer is
// our clientPort. nullopt when no such socket is listed.
std::optional<uint> LoopbackPeerOwner(quint16 serverPort, quint16 clientPort,
                                      const QString& procNet = QStringLiteral("/proc/net"));

// A local server may be trusted when root or this process's user runs it.
bool IsTrustedLocalOwner(uint owner);
