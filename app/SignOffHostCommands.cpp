#include "SignOffHostCommands.h"

#include "SignOffController.h"

#include <HalvaneDoc.h>

#include <QPointer>

int SignOffHostCommands::run(CHalvaneDoc& doc, unsigned char code, const QByteArray& argument)
{
    if (code != 0xBE) {
        m_signOff.OnHostCmdBiometricSignOff(argument, code == 0x9C);
        return 0;
    }
    // The exchange keeps the event loop running: the session may go meanwhile.
    QPointer<CHalvaneDoc> session(&doc);
    const QByteArray reply = BiometricExchange::HostReply(m_signOff.ExchangeWithBiometricServer(argument));
    if (session)
        session->Send(reply, true);
    return 0;
}
