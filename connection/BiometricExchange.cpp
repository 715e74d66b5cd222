#include "BiometricExchange.h"

#include "LoopbackPeerOwner.h"

#include <MessageBox.h>

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <QtDebug>

namespace {

void WaitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Connects without stopping the event loop; true when connected.
bool ConnectLoopback(QTcpSocket& socket, int port)
{
    QEventLoop loop;
    QObject::connect(&socket, &QTcpSocket::connected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    if (socket.state() != QAbstractSocket::ConnectedState && socket.state() != QAbstractSocket::UnconnectedState)
        loop.exec();
    return socket.state() == QAbstractSocket::ConnectedState;
}

bool TrustedServer(const QTcpSocket& socket, int port)
{
    const std::optional<uint> owner = LoopbackPeerOwner(quint16(port), socket.localPort());
    if (owner && IsTrustedLocalOwner(*owner))
        return true;
    if (owner)
        qWarning("biometric server on port %d is run by user id %u, not by this user or root: refused", port,
                 *owner);
    else
        qWarning("biometric server on port %d: its owner is not listed in the socket table: refused", port);
    return false;
}

// Everything the server sends until it closes, at most limit bytes.
QByteArray ReceiveUpTo(QTcpSocket& socket, int limit)
{
    QByteArray received;
    QEventLoop loop;
    auto take = [&] {
        received += socket.read(limit - received.size());
        if (received.size() >= limit || socket.state() != QAbstractSocket::ConnectedState)
            loop.quit();
    };
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, take);
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    take();
    if (received.size() < limit && socket.state() == QAbstractSocket::ConnectedState)
        loop.exec();
    if (received.size() < limit)
        received += socket.read(limit - received.size());
    return received;
}

} // namespace

BiometricExchange::BiometricExchange(int port, StartProgram startProgram, int retryDelayMs)
    : m_port(port), m_startProgram(std::move(startProgram)), m_retryDelayMs(retryDelayMs)
{
}

BiometricExchange::Outcome BiometricExchange::Run(const QByteArray& request)
{
    QTcpSocket socket;
    bool connected = ConnectLoopback(socket, m_port) && TrustedServer(socket, m_port);
    for (int attempt = 0; !connected && attempt < Retries; ++attempt) {
        socket.abort();
        if (attempt == 0 && m_startProgram && m_startProgram() == Start::Failed) {
            MessageBox::show(QString::fromLatin1(StartFailedText), MessageBox::Ok, MessageBox::Error);
            return {Result::NoStart, {}};
        }
        WaitMs(m_retryDelayMs);
        connected = ConnectLoopback(socket, m_port) && TrustedServer(socket, m_port);
    }
    if (!connected)
        return {Result::NoConnect, {}};
    socket.write(request);
    const QByteArray reply = ReceiveUpTo(socket, MaxReply);
    socket.abort();
    return reply.isEmpty() ? Outcome{Result::NoData, {}} : Outcome{Result::Reply, reply};
}

QByteArray BiometricExchange::MatchRequest(const QByteArray& employeeNumber, const QByteArray& firstName,
                                           const QByteArray& lastName, const QByteArray& requiredScore)
{
    return "<COMMAND=MATCH1|FILENAME=" + employeeNumber + "|EMPNO=" + employeeNumber + "|FIRSTNAME=" + firstName
           + "|LASTNAME=" + lastName + "|REQSCORE=" + requiredScore
           + "|TIMEOUT=99999|INDEXTIME=0|MIDDLETIME=0|PHOTOTIME=0|>";
}

int BiometricExchange::MatchResult(const Outcome& outcome)
{
    switch (outcome.result) {
    case Result::NoStart: return 1;
    case Result::NoConnect: return 2;
    case Result::NoData: return 3;
    case Result::Reply: return outcome.reply.startsWith("99,") ? 0 : 4;
    }
    return 4;
}

QByteArray BiometricExchange::HostReply(const Outcome& outcome)
{
    const QByteArray lead = "\rbiometricsrule\r";
    switch (outcome.result) {
    case Result::NoStart: return lead + "NOSTART,\r";
    case Result::NoConnect: return lead + "NOCONNECT,\r";
    case Result::NoData: return lead + "NODATA,\r";
    case Result::Reply: return lead + outcome.reply + '\r';
    }
    return lead;
}
