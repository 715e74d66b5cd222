#pragma once

#include "HostCommandCodes.h"
#include "HostCommandContext.h"
#include "HostCommandRoutine.h"

#include <QByteArray>

// The host's file commands: 0xAE file time, 0xA9 set file time, 0xAC
// install a newer copy, 0xE9 run-time check, 0xAF file dialog.
class FileCommands : public HostCommandRoutine
{
public:
    static constexpr unsigned char Codes[] = {
        HostCommandCodes::SetFileTime, HostCommandCodes::InstallNewFile,
        HostCommandCodes::GetFileTime, HostCommandCodes::SelectFiles,
        HostCommandCodes::CheckLocalRuntime};
    // The local COBOL run time whose presence 0xE9 reports.
    static constexpr const char* RunTimeFile = "acu/bin/run32.exe";

    explicit FileCommands(HostCommandContext context) : m_context(context) {}

    int run(CHalvaneDoc& doc, unsigned char code, const QByteArray& argument) override;

    void OnHostCmdGetFileTime(const QByteArray& file);
    void OnHostCmdSetFileTime(const QByteArray& file, qint64 time);
    void OnHostCmdInstallNewFile(const QByteArray& name);
    void OnHostCmdCheckLocalRuntime(const QByteArray& file);
    void OnHostCmdSelectFiles(const QByteArray& argument);

private:
    HostCommandContext m_context;
};
