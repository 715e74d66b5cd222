#pragma once

#include "LocalEditDoc.h"
#include "LocalEditFrame.h"

#include <ControlCommands.h>
#include <HostCommandContext.h>
#include <HostCommandDispatcher.h>
#include <HostPrograms.h>
#include <HostWindows.h>
#include <ProcessRunner.h>
#include <QtHostDialogs.h>
#include <ScreenCommands.h>

#include <QObject>
#include <memory>

class CLocalEditView;
namespace localedit {
struct MapProperties;
}
class HostApplication;
class IniFile;

// One local screen editor: its document, its view, and the command
// dispatcher with the screen and control handlers through which a screen
// file is read back, as the terminal reads the same bytes from the host.
class LocalEditSession : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        HostApplication& app;
        HostFrame& frame;
        IniFile& ini;
        // The session's terminal view whose display settings the editor
        // borrows; may be null.
        CHalvaneView* terminalView = nullptr;
    };

    explicit LocalEditSession(const Parts& parts, QObject* parent = nullptr);
    ~LocalEditSession() override;

    CLocalEditDoc& doc() { return m_doc; }
    CLocalEditView& view() { return *m_view; }

    // Loads the screen file (a missing file gives an empty screen that is
    // saved there).
    void Open(const QString& path);
    // Writes the screen file; a failure is reported to the user.
    bool Save();
    // 32823: saves, then asks to be closed (closeRequested); a failed save
    // is reported and the editor stays.
    void OnSaveAndQuit();
    // 32824: the screen's properties dialog; OK stores them.
    void OnProperties();
    // The brush's attribute, chosen in the attribute dialog.
    void OnChooseBrushAttribute();
    // The selection's properties (area form of the attribute dialog).
    void OnAreaProperties();
    // The selection's picture (Bitmap tool).
    void OnPictureProperties();

signals:
    void closeRequested();

private:
    void ReportSaveError();
    void ApplyProperties(const localedit::MapProperties& properties);

    CLocalEditDoc m_doc;
    CLocalEditView* m_view;
    std::unique_ptr<LocalEditFrame> m_frame;
    std::unique_ptr<CHostCommandDispatcher> m_dispatcher;
    QtHostDialogs m_dialogs;
    ProcessRunner m_runner;
    HostPrograms m_programs;
    HostWindows m_windows;
    HostCommandContext m_context;
    ScreenCommands m_screen;
    ControlCommands m_controls;
};
