#pragma once

#include "HostCommandCodes.h"
#include "HostCommandContext.h"
#include "HostCommandRoutine.h"

#include <MailComposer.h>

#include <QByteArray>

class ProcessRunner;

// The host's mail command 0xCB: the message it prepared (recipients,
// copies, subject, text and files it wrote into the current folder) opens
// in the desktop's mail composer, where the user completes and sends it.
// The attachments are deleted once the composer has them.
class MailCommand : public HostCommandRoutine
{
public:
    static constexpr unsigned char Codes[] = {HostCommandCodes::SendMail};

    MailCommand(HostCommandContext context, ProcessRunner& runner) : m_context(context), m_composer(runner) {}

    int run(CHalvaneDoc& doc, unsigned char code, const QByteArray& argument) override;

    void OnHostCmdSendMail(const QByteArray& argument);

private:
    HostCommandContext m_context;
    MailComposer m_composer;
};
