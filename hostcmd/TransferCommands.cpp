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
    return Continue;
}

std::optional<TransferCommands::SecureCopyRequest>
TransferCommands::ParseSecureCopy(const QByteArray& argument)
{
    if (argument.size() <= 2)
        return std::nullopt;
    SecureCopyRequest r;
    r.direction = HostArguments::Number(argument.left(1));
    const QByteArrayList parts = argument.mid(2).split('|');
    r.host = parts.value(0);
    r.remoteFile = parts.value(1);
    r.localFile = parts.value(2);
    r.hide = HostArguments::Number(parts.value(3));
    return r;
}

bool TransferCommands::SecureCopyHostAllowed(const QByteArray& host) const
{
    if (host.isEmpty())
        return false;
    if (host == m_context.app.hostAddress())
        return true;
    const QByteArray list = m_context.ini.readString("Secure Copy", "Allowed Hosts", "");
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
    if (!SecureCopyHostAllowed(request->host))
        qCWarning(lcHostCommand, "secure copy to host %s refused: not the session's host and not "
                                 "on the site's list",
                  request->host.constData());
    else if (request->direction != 1 && request->direction != 2)
        qCWarning(lcHostCommand, "secure copy with direction %d refused", request->direction);
    else
        qCWarning(lcHostCommand, "host command 0x9A (secure copy of %s) not yet supported",
                  request->remoteFile.constData());
    m_context.doc.Send("FAIL\n", 0);
}

int TransferCommands::handleHostCommand(CHalvaneDoc&, unsigned char lead)
{
    return OnHostCmdFileTransfer(lead);
}

int TransferCommands::OnHostCmdFileTransfer(unsigned char lead)
{
    QByteArray& pending = m_context.doc.pendingInput;
    const qsizetype close = pending.indexOf(char(lead), 1);
    if (close < 0)
        return Continue;
    const QByteArray name = pending.mid(1, close - 1);
    pending.remove(0, close + 1);
    RunOptions& options = m_context.dispatcher.state().runOptions;
    (lead == 0xFD ? options.compressReceive : options.compressSend) = 0;
    options.transferPaced = 0;
    options.transferHidden = 0;
    qCWarning(lcHostCommand, "host file transfer 0x%02X of %s not yet supported", lead,
              name.constData());
    return Continue;
}
