#pragma once

#include "HostCommandCodes.h"
#include "HostCommandContext.h"
#include "HostCommandRoutine.h"

#include <QByteArray>

// The host's program commands: 0xEA opens a document or address with its
// program, 0x99 the notifications program, 0xDE the EIS chart program (with
// its installer), 0xF2 the touch-screen calibration.
class ProgramCommands : public HostCommandRoutine
{
public:
    static constexpr unsigned char Codes[] = {HostCommandCodes::Notifications,
                                              HostCommandCodes::RunEis, HostCommandCodes::ShellOpen,
                                              HostCommandCodes::TouchCalibration};

    explicit ProgramCommands(HostCommandContext context) : m_context(context) {}

    int run(CHalvaneDoc& doc, unsigned char code, const QByteArray& argument) override;

    void OnHostCmdShellOpen(const QByteArray& target);
    void OnHostCmdNotifications(const QByteArray& sessionName);
    void OnHostCmdRunEis();
    void RunTouchCalibration();

private:
    HostCommandContext m_context;
};
