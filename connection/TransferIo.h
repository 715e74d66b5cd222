#pragma once

#include <QByteArray>

// What the transfer engine asks of the session, the side channel and the
// window around it. CRxFileDlg is the real one.
class TransferIo
{
public:
    virtual ~TransferIo() = default;

    // Bytes for the host on the session (always sent, never captured). The
    // session keeps what the connection cannot take yet: the result is the
    // count it took, 0 when there is no connection.
    virtual int sendToHost(const QByteArray& bytes) = 0;
    // True while the session holds bytes the connection has not taken yet;
    // streaming then waits for the connection's next report that it may send.
    virtual bool hostOutputWaiting() const = 0;
    // The session runs through the secure tunnel: no side channel.
    virtual bool sessionTunnelled() const = 0;
    // The address is the session's own host.
    virtual bool isSessionHost(const QByteArray& address) const = 0;

    // Starts connecting the side channel; false when that cannot begin.
    virtual bool openSideChannel(const QByteArray& address, int port) = 0;
    // Bytes for the side channel: the count taken, 0 when it takes none now
    // (the next writable report follows), -1 on an error.
    virtual int writeSideChannel(const QByteArray& bytes) = 0;

    virtual void showProgress(int percent) = 0;
    virtual void showWarning(const QByteArray& text) = 0;
    // The transfer is over: complete, or failed (reason: a message for the
    // user, or empty when the user or the host ended it).
    virtual void transferEnded(bool complete, const QByteArray& reason) = 0;
};
