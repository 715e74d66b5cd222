/*
 * Splits the text of one fingerprint request into a command and named fields, and words the short
 * replies. Keys are upper-cased and values kept as sent, so fields must be looked up by upper-case
 * names.
 */
#include "BioRequest.h"

#include <QByteArrayList>

BioRequest BioRequest::Parse(const QByteArray& text)
{
    BioRequest request;
    const QByteArray trimmed = text.trimmed();
    if (!trimmed.startsWith('<') || !trimmed.endsWith('>'))
        return request;
    for (const QByteArray& part : trimmed.mid(1, trimmed.size() - 2).split('|')) {
        const qsizetype equals = part.indexOf('=');
        // Skips pieces without a key or '=', such as the empty one after the last '|' in
        // "<COMMAND=MATCH1|EMPNO=7|>".
        if (equals <= 0)
            continue;
        const QByteArray key = part.left(equals).toUpper();
        if (key == "COMMAND")
            request.command = part.mid(equals + 1);
        else
            request.fields.insert(key, part.mid(equals + 1));
    }
    return request;
}

QByteArray BioReply(VerifyResult result, const QByteArray& detail)
{
    switch (result) {
    case VerifyResult::Match: return "99,MATCH";
    case VerifyResult::NoMatch: return "0,NOMATCH";
    case VerifyResult::NoDevice: return "1,NODEVICE";
    case VerifyResult::Failed: break;
    }
    return "2,ERROR " + detail.left(240);
}

QByteArray UnknownCommandReply()
{
    return "9,UNKNOWN COMMAND";
}
