#pragma once

#include <QAbstractSocket>
#include <QByteArray>

// The WinSock codes the transports act on.
enum WinSockCode {
    WsaAccessDenied = 10013,
    WsaAddressInUse = 10048,
    WsaConnectionReset = 10054,
    WsaNotConnected = 10057,
    WsaConnectionRefused = 10061,
};

// The fixed text of a WinSock code; "Not a WinSock error" outside the table.
QByteArray WinSockErrorText(int code);

// "WinSock error %d: " with the code's text and a line break, then the
// context as long as the whole stays below 1000 characters.
QByteArray WinSockErrorMessage(int code, const QByteArray& context);

// The WinSock code of a Qt socket error; the error text tells apart the
// causes that Qt reports as one network error. -1 (not a WinSock error) for
// errors outside WinSock's set, so that a result is never 0 (success).
int WinSockCodeOf(QAbstractSocket::SocketError error, const QString& errorString);
