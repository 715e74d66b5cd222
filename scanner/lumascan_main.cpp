// The scan worker: hosts the SANE backends in a process of their own, so
// that a backend's threads, crashes and locks never reach the program that
// scans (lumagrab, the map editor). It serves the requests that arrive on
// its file descriptor 3 until that channel closes.
#include <MessageSocket.h>

#include "SaneSession.h"
#include "ScanWorkerProtocol.h"

namespace {

constexpr int kChannel = 3;

using ScanWorkerProtocol::Request;
using ScanWorkerProtocol::Sent;
using ScanWorkerProtocol::compose;

// Sends the page and waits for the answer whether to go on; a closed
// channel ends the scan.
bool offerPage(const QImage& page)
{
    if (!MessageSocket::send(kChannel, compose([&](QDataStream& out) {
            out << quint8(Sent::Page);
            writeScannedPage(out, page);
        })))
        return false;
    const std::optional<QByteArray> answer = MessageSocket::receive(kChannel);
    if (!answer)
        return false;
    ScanWorkerProtocol::Fields fields(*answer);
    quint8 kind = 0;
    bool goOn = false;
    fields.in >> kind >> goOn;
    return fields.ok() && kind == quint8(Request::GoOn) && goOn;
}

// Answers one request; false when the channel has closed.
bool serve(SaneSession& session, const QByteArray& request)
{
    ScanWorkerProtocol::Fields fields(request);
    quint8 kind = 0;
    fields.in >> kind;
    switch (Request(kind)) {
    case Request::List: {
        const SourceList list = session.sources();
        return MessageSocket::send(kChannel, compose([&](QDataStream& out) { out << qint32(list.result) << list.names; }));
    }
    case Request::Open: {
        ScannerProperties properties;
        fields.in >> properties;
        const bool opened = fields.ok() && session.open(properties);
        return MessageSocket::send(kChannel, compose([&](QDataStream& out) { out << opened; }));
    }
    case Request::Acquire: {
        const Scanner::AcquireResult result = session.acquire(offerPage);
        return MessageSocket::send(kChannel,
                                   compose([&](QDataStream& out) { out << quint8(Sent::End) << qint32(result); }));
    }
    case Request::Close:
        session.close();
        return MessageSocket::send(kChannel, compose([](QDataStream& out) { out << true; }));
    case Request::GoOn:
        break;
    }
    // not a request of ours: the reply says nothing was done
    return MessageSocket::send(kChannel, QByteArray());
}

} // namespace

int main()
{
    SaneSession session;
    while (const std::optional<QByteArray> request = MessageSocket::receive(kChannel)) {
        if (!serve(session, *request))
            break;
    }
    return 0;
}
