/*
 * Builds the fixed-column text of a session lock and delivers it over a short blocking TCP
 * connection, whose result says whether the bytes went out.
 */
#include "SessionLockRecord.h"

#include <QTcpSocket>
#include <QtDebug>

namespace {

QByteArray LeftJustified(const QByteArray& text, int width)
{
    return text.leftJustified(width, ' ', false);
}

} // namespace

QByteArray SessionLockRecord::Format() const
{
    QByteArray login = loginName;
    // Line breaks separate the parts of the record, so a login name must not bring its own.
    login.replace('\r', QByteArray()).replace('\n', QByteArray());
    const qsizetype dash = employeeNumber.indexOf('-');
    // Only the part after the first dash counts: "12-34567" gives "34567" and the flag N, while
    // "12-345678" has six digits and gives Y.
    const QByteArray number = dash < 0 ? employeeNumber : employeeNumber.mid(dash + 1);
    return (lockLogPath.isEmpty() ? QByteArray(DefaultLogPath) : lockLogPath) + '\n' + LeftJustified(login, 15)
           + "tty" + LeftJustified(terminalNumber, 7) + "           " + (number.size() > 5 ? "Y" : "N")
           + LeftJustified(number, 6)
           + "Brindlepax    Session Timeout Session Lock             NY              X\n";
}

bool SendSessionLockRecord(const QByteArray& record, const QByteArray& host, int port, int timeoutMs)
{
    QTcpSocket socket;
    socket.connectToHost(QString::fromLatin1(host), quint16(port));
    bool sent = socket.waitForConnected(timeoutMs);
    if (sent) {
        socket.write(record);
        // The wait also returns false when nothing is left to write, so an empty buffer counts as
        // sent.
        sent = socket.waitForBytesWritten(timeoutMs) || socket.bytesToWrite() == 0;
    }
    if (!sent)
        qWarning().noquote() << "session lock record not delivered to" << host << "port" << port << ":"
                             << socket.errorString();
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return sent;
}
