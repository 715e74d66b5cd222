/*
 * Handles the secure copy command: it parses the request, checks the host against the session's
 * host and the site's list, logs the outcome and answers the host with "FAIL".
 */
#include "TransferCommands.h"

#include "HostApplication.h"
#include "HostArguments.h"
#include "HostCommandDispatcher.h"
#include "HostCommandLog.h"

#include <HalvaneDoc.h>
#include <IniFile.h>

int TransferCommands::run(CHalvaneDoc&, unsigned char, const QByteArray& argument)
{
    OnHostCmdSecureCopy(argument);
    return 0;
}

std::optional<TransferCommands::SecureCopyRequest>
TransferCommands::ParseSecureCopy(const QByteArray& argument)
{
    // The first character is the direction and the second is skipped unread. "1 h|a|b|1" gives
    // direction 1, host "h", remote file "a", local file "b" and hide 1.
    if (argument.size() <= 2)
        return std::nullopt;
    SecureCopyRequest r;
    r.direction = HostArguments::Number(argument.left(1));
    const QByteArrayList parts = argument.mid(2).split('|');
    // value() returns an empty string for a missing part, so a short list is no error.
    r.host = parts.value(0);
    r.remoteFile = parts.value(1);
    r.localFile = parts.value(2);
    r.hide = HostArguments::Number(parts.value(3));
    return r;
}

bool TransferCommands::SecureCopyHostAllowed(const QByteArray& host) const
{
    return SecureCopyHostAllowed(host, m_context.app.hostAddress(), m_context.ini);
}

bool TransferCommands::SecureCopyHostAllowed(const QByteArray& host, const QByteArray& sessionHost,
                                             const IniFile& ini)
{
    // Refused first, because an empty host would otherwise match an empty session host or an empty
    // list entry.
    if (host.isEmpty())
        return false;
    if (host == sessionHost)
        return true;
    const QByteArray list = ini.readString("Secure Copy", "Allowed Hosts", "");
    // List entries are compared without regard to case or surrounding blanks, while the session's
    // host must match exactly.
    for (const QByteArray& allowed : list.split(','))
        if (allowed.trimmed().compare(host, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TransferCommands::OnHostCmdSecureCopy(const QByteArray& argument)
{
    const std::optional<SecureCopyRequest> request = ParseSecureCopy(argument);
    if (!request)
        return;
    // The tests choose only the log message; the reply below is the same for each request that
    // parses.
    if (!SecureCopyHostAllowed(request->host))
        qCWarning(lcHostCommand, "secure copy to host %s refused: not the session's host and not "
                                 "on the site's list",
                  request->host.constData());
    else if (request->direction != 1 && request->direction != 2)
        qCWarning(lcHostCommand, "secure copy with direction %d refused", request->direction);
    else
        qCWarning(lcHostCommand, "host command 0x9A (secure copy of %s) not yet supported",
                  request->remoteFile.constData());
    m_context.doc.Send("FAIL\n", false);
}
