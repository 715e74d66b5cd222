#include "HalvaneDoc.h"

void CHalvaneDoc::OnSendSignOffKeys()
{
    if (!signOffKeysAllowed)
        return;
    const QByteArray keys = GetSessionParameter(7, true);
    if (!m_terminal.touchActive) {
        signOffKeysPending = 1;
        return;
    }
    Send(keys, true);
    ProcessHostData(QByteArray("\xF8"));
    signOffKeysAllowed = 0;
}
