#pragma once

#include "HostCommandContext.h"

#include <HostCommandHandler.h>

#include <QByteArray>

// The private bytes of station identity (0xE3), touch mode (0xF9) and
// stored screens (0xFA).
class StationCommands : public HostCommandHandler
{
public:
    static constexpr int RecordBytes = 2048;
    static constexpr int RecordUsedBytes = 2000;
    static constexpr int MaxStoredScreenName = 8;

    explicit StationCommands(HostCommandContext context) : m_context(context) {}

    int handleHostCommand(CHalvaneDoc& doc, unsigned char lead) override;
    void handleTakenCommand(CHalvaneDoc& doc, unsigned char lead, int argument) override;

    void SendStationId();
    void OnHostCmdTouch();
    void InsertCachedScreen();

private:
    HostCommandContext m_context;
};
