#pragma once

#include "HostCommandContext.h"
#include "HostPrograms.h"
#include "HostWindows.h"

#include <ProcessRunner.h>

#include <QObject>
#include <memory>
#include <vector>

class AccessAutomation;
class ControlCommands;
class ExcelAutomation;
class OfficeSuite;
class WordAutomation;
class CLabIF;
class FileCommands;
class HostMapDisplay;
class HostSessionWindows;
class LocalEditorOpener;
class MailCommand;
class MapCommands;
class ProgramCommands;
class RegistryCommands;
class ScreenCommands;
class StationCommands;
class TextEditorCommand;
class TransferCommands;
class RaiPointsDialog;

// The command handlers of one session document, installed on its
// dispatcher: files and transfer starts, registry and programs, screen
// decorations and host-drawn controls, station identity and stored
// screens, the points dialog, and the session's status, PC-backup and
// automation windows.
class HostCommandSet : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        CHalvaneDoc& doc;
        HostApplication& app;
        HostFrame& frame;
        CHostCommandDispatcher& dispatcher;
        HostDialogs& dialogs;
        IniFile& ini;
        CHalvaneView* view = nullptr;
        const StationConnection* connection = nullptr;
        HostMapDisplay* maps = nullptr;
        HostSessionWindows* sessionWindows = nullptr;
        // The process's office suite: without one the office commands are
        // refused.
        OfficeSuite* office = nullptr;
    };

    explicit HostCommandSet(const Parts& parts, QObject* parent = nullptr);
    ~HostCommandSet() override;

    HostWindows& windows() { return m_windows; }
    HostPrograms& programs() { return m_programs; }
    ProcessRunner& runner() { return m_runner; }
    CLabIF& lab() { return *m_lab; }
    ProgramCommands& programCommands() { return *m_programCommands; }
    // The word processor commands and their document watch (null without
    // an office suite).
    WordAutomation* word() { return m_word.get(); }

private:
    void OpenStationWindows(int stationFunction);
    void InstallOffice(OfficeSuite& suite);
    template <typename Routine>
    void Install(Routine& routine);

    ProcessRunner m_runner;
    HostPrograms m_programs;
    HostWindows m_windows;
    HostCommandContext m_context;
    std::unique_ptr<FileCommands> m_files;
    std::unique_ptr<TransferCommands> m_transfers;
    std::unique_ptr<RegistryCommands> m_registry;
    std::unique_ptr<ProgramCommands> m_programCommands;
    std::unique_ptr<StationCommands> m_station;
    std::unique_ptr<ScreenCommands> m_screen;
    std::unique_ptr<ControlCommands> m_controls;
    std::unique_ptr<TextEditorCommand> m_editor;
    std::unique_ptr<RaiPointsDialog> m_points;
    std::unique_ptr<MapCommands> m_maps;
    std::unique_ptr<CLabIF> m_lab;
    std::unique_ptr<LocalEditorOpener> m_localEditor;
    std::unique_ptr<MailCommand> m_mail;
    std::unique_ptr<WordAutomation> m_word;
    std::unique_ptr<ExcelAutomation> m_excel;
    std::unique_ptr<AccessAutomation> m_access;
    std::vector<unsigned char> m_codes;
    std::vector<unsigned char> m_leads;
};
