/*
 * Works directly on descriptors through system calls. PeerAddress leaves the descriptor open for
 * its caller, while Refuse ends its life, so the caller must not use or close it afterwards.
 */
#include "AcceptedSockets.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

QHostAddress AcceptedSockets::PeerAddress(qintptr descriptor)
{
    // sockaddr_storage has room for an IPv4 or an IPv6 address, whichever family the connection
    // uses.
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(int(descriptor), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {};
    return QHostAddress(reinterpret_cast<const sockaddr*>(&address));
}

// MSG_DONTWAIT keeps a full send buffer from blocking the caller, and MSG_NOSIGNAL keeps a peer
// that has gone from raising SIGPIPE. The result is dropped because the connection ends either
// way.
void AcceptedSockets::Refuse(qintptr descriptor, const QByteArray& reply)
{
    (void)::send(int(descriptor), reply.constData(), size_t(reply.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
    ::close(int(descriptor));
}

void AcceptedSockets::RaiseDescriptorLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        // A process may raise its soft limit up to the hard one without privileges: 1024 under a
        // hard limit of 4096 becomes 4096.
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}
