/*
 * Sends session parameter 7 once per allowance; while touch mode is inactive it only marks it
 * pending.
 */
#include "HalvaneDoc.h"

void CHalvaneDoc::OnSendSignOffKeys()
{
    if (!signOffKeys.allowed)
        return;
    const QByteArray keys = GetSessionParameter(7, true);
    if (!m_terminal.touchActive) {
        signOffKeys.pending = 1;
        return;
    }
    Send(keys, true);
    ProcessHostData(QByteArray("\xF8"));
    signOffKeys.allowed = 0;
}
