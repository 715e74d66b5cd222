#pragma once

#include <QByteArray>
#include <cstdint>

// What a transport tells its owner. The numbers are fixed: every transport and
// every callback uses them.
enum TransportEvent : unsigned {
    TransportReceived = 0,   // data: a QByteArray* holding exactly the received bytes
    TransportClosed = 1,     // data: the WinSock code of a failed connect, else null
    TransportWritable = 2,   // the transport may send
    TransportListening = 3,  // a listening socket is ready (again)
    TransportAccepted = 4,   // a listening socket accepted a peer
    TransportPeerClosed = 5, // the accepted peer closed its side (3 follows)
};

// Runs on the UI thread; may call back into the transport (send, hold, close).
using TransportCallbackFn = void (*)(unsigned event, void* data, void* user);

inline void* TransportErrorData(int code)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(code));
}

inline int TransportErrorCode(void* data)
{
    return int(reinterpret_cast<intptr_t>(data));
}

inline const QByteArray& TransportBytes(void* data)
{
    return *static_cast<const QByteArray*>(data);
}
