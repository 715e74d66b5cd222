#pragma once

#include <QByteArray>
#include <QMap>

// The line protocol of the biometric validation server: one request per
// connection, "<COMMAND=MATCH1|EMPNO=...|FIRSTNAME=...|...|>", answered by
// one short text ("99,..." for a fingerprint that matched) before the
// server closes the connection.
struct BioRequest
{
    QByteArray command;
    QMap<QByteArray, QByteArray> fields;

    // nullopt-like: an empty command for text that is no request.
    static BioRequest Parse(const QByteArray& text);
    // True once the request's closing '>' has arrived.
    static bool IsComplete(const QByteArray& text) { return text.contains('>'); }
};

// How a fingerprint check ended.
enum class VerifyResult { Match, NoMatch, NoDevice, Failed };

// The answer for a result: "99,MATCH", "0,NOMATCH", "1,NODEVICE" or
// "2,ERROR detail"; requests other than MATCH1 get "9,UNKNOWN COMMAND".
QByteArray BioReply(VerifyResult result, const QByteArray& detail = {});
QByteArray UnknownCommandReply();
