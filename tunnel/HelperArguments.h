#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The command line of the tunnel and copy programs:
//   -2 | -1              protocol switch (accepted, no effect)
//   -l2 VALUE, -pw2 VALUE  login name and password, DES-encrypted and Base64
//                        encoded; "-" reads the value from standard input
//                        (one line each, login first)
//   -pipe PID            the client process whose status pipe gets the reports
//   -P PORT              the host's secure shell port (default 22)
//   -N                   no remote command (tunnel only)
//   -L LPORT:HOST:PORT   forward local port LPORT to HOST:PORT seen from the server
//   -batch               never ask anything (always so)
//   then the positional arguments: the host (tunnel), or source and
//   destination (copy), a remote one written HOST:PATH.
struct HelperArguments
{
    struct Forward
    {
        quint16 localPort = 0;
        QByteArray host;
        quint16 port = 0;
    };

    QByteArray login;    // as given: encoded, or "-"
    QByteArray password; // as given: encoded, or "-"
    qint64 pipe = 0;     // 0: no status pipe
    quint16 port = 22;
    std::optional<Forward> forward;
    QStringList positional;

    // Empty on success, else the reason.
    static std::optional<HelperArguments> parse(const QStringList& args, QString* error);
};

// A copy end: remote when the text is HOST:PATH with no '/' in HOST.
struct CopyEnd
{
    QByteArray host; // empty for a local file
    QByteArray path;
    bool remote() const { return !host.isEmpty(); }

    static CopyEnd parse(const QString& text);
};
