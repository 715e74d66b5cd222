#pragma once

#include <QByteArray>

// The greeting that opens an rlogin-style connection: empty client and server
// user names and the terminal type "wyse/9600" (13 bytes); to "localhost" and
// "127.0.0.1" the local server's 6-byte form.
QByteArray RloginGreeting(const QByteArray& host);

// Drops received bytes up to and including each of the first count NUL bytes:
// the server's acknowledgement and anything before it.
class NulSkipper
{
public:
    void arm(int count) { m_count = count; }
    bool active() const { return m_count > 0; }
    // What remains of data to deliver; empty while NULs are still awaited.
    QByteArray filter(QByteArray data);

private:
    int m_count = 0;
};
