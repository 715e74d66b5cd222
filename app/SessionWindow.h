#pragma once

#include "FrameViewInterface.h"
#include "OptionsSheet.h"

#include <HalvaneDoc.h>
#include <HostFrame.h>
#include <SessionEnvironment.h>
#include <StationConnection.h>

#include <QObject>
#include <memory>

class CHalvaneApp;
class CHalvaneView;
class CHostCommandDispatcher;
class CMainFrame;
class CSessionHostCommands;
class CSessionLink;
class FileTransferStarter;
class HostWindows;
class SecureCopyStarter;
class SignOffHostCommands;
class LocalCommandRunner;
class IniFile;
class SessionDialogs;
class SlavePrintHandler;
class WordAutomation;
class CTemporaryViews;

// One session window: the document with its emulation, the terminal view in
// the main frame, the host command dispatcher and the connect road, wired to
// one another and to the application.
class CSessionWindow : public QObject,
                       private FrameViewInterface,
                       private HostFrame,
                       private SessionEnvironment,
                       private StationConnection
{
    Q_OBJECT

public:
    // A window the host opens (secondary) keeps its options to itself: its
    // view writes none of them.
    enum class Kind { Primary, Secondary };
    CSessionWindow(CHalvaneApp& app, IniFile& profile, SessionDialogs& dialogs, Kind kind);
    ~CSessionWindow() override;

    // Builds the frame's bars; false when one could not be made (the user
    // was told).
    bool Create();
    void Show();
    // Opens the session profile of that name.
    bool OpenSession(const QByteArray& name);

    CHalvaneDoc& document() { return *m_doc; }
    CMainFrame& frame() { return *m_frame; }
    CHalvaneView& view() { return *m_view; }
    CSessionLink& link() { return *m_link; }
    CHostCommandDispatcher& dispatcher() { return *m_dispatcher; }
    CTemporaryViews& temporaryViews() { return *m_temporaryViews; }
    // A window that follows the pointer: the frame keeps its place and a
    // shown map reports the pointer leaving it.
    void SetHoverMode(bool on);
    // The host command handlers' windows (status, PC backup, automation log).
    HostWindows& hostWindows();
    // The word processor commands and their document watch.
    WordAutomation* wordAutomation();
    // Start-up: the welcome film is the screen's help.
    void ShowWelcome();
    // A frame command, run once the event loop runs again.
    void PostFrameCommand(int id) { postCommand(id); }

private:
    // FrameViewInterface
    QSize gridPixelSize() const override;
    int columns() const override;
    bool isKeyboardLocked() const override;
    bool isSecureSession() const override;
    void recalcFont(bool fitToWindow) override;

    // HostFrame
    QWidget* mainWindow() const override;
    void bringToForeground() override;
    void onSystemDashboard() override;
    void setDashboardTarget(const QByteArray& target) override;
    void buildPhysiciansWebUrl(const QByteArray& address) override;
    QByteArray physiciansWebUrl() const override { return m_physiciansWebUrl; }
    void setMapSecurityAllowed(int allowed) override;
    void setMapGroupList(CHalvaneDoc& doc, const QByteArray& text) override;
    bool newMapsEnabled() const override;
    void clearProportionalText(CHalvaneDoc& doc) override;
    void reloadBackground(CHalvaneDoc& doc) override;
    void useWallpaperMap(CHalvaneDoc& doc) override;
    bool useWindowsControls(const CHalvaneDoc& doc) const override;

    // SessionEnvironment
    void runLocalProgram(const QByteArray& commandLine) override;
    bool playSoundEvent(int event) override;
    void messageBeep(int type) override;
    void playMediaFile(const QByteArray& name) override;
    int showNotice(const QByteArray& text) override;
    void closeScreenSaver() override;
    void postCommand(int id) override;
    void signOffNow() override;
    bool takeMapDown(CHalvaneDoc& doc) override;
    bool isMainWindowDocument(const CHalvaneDoc&) const override;
    bool isFocusedMapEditModified(const CHalvaneDoc&) const override;
    bool watchedWordDocumentOpen(bool quiet) override;

    // A command of the frame's menus, the toolbar or the host.
    void OnCommand(int id);
    void OnScreenSize();
    // Ctrl+Shift+Z: after the user's yes, the primary session's windows
    // close and its map goes.
    void OnCloseMapWindows();
    // The terminal's Alt+Delete for a shown map: the map windows close
    // first.
    void SendAltDelete();
    // The option, screen-print and folder commands (SessionCommands.cpp):
    // false for another command.
    bool OnOptionCommand(int id);
    void ConnectOptionCommands();
    bool IsCommandEnabled(int id) const;
    void UpdateCommandStates();
    void OnChangeFolder();
    void UpdateChartCartBar();
    void OnScreenKeyboard();
    // The primary session window (this one when it is the primary).
    CSessionWindow& PrimaryWindow();
    // Tools > Options (SessionOptions.cpp).
    void OnOptions();
    COptionsSheet::Values OptionsSheetValues() const;
    void WriteBackOptions(COptionsSheet& sheet, const COptionsSheet::Values& before);
    void ApplyMiscPaths(const QByteArray& mediaPath, const QByteArray& terminalNumber);
    bool hasHelpTarget() const override { return !m_helpTarget.isEmpty(); }
    // "PHYWEB" and "DASHBOARD" hot spots work while their target is set.
    bool frameOffers(const QByteArray& command) const override;
    // The screen targets: online help, physicians' web, dashboard.
    void SetScreenHelp(const QByteArray& name, int flags);
    void OnOnlineHelp();
    void OnPhysiciansWeb();

    // StationConnection
    QByteArray localAddress() const override;
    bool isSecure() const override;

    CHalvaneApp& m_app;
    IniFile& m_profile;
    std::unique_ptr<CHalvaneDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
    CHalvaneView* m_view = nullptr; // owned by the frame
    std::unique_ptr<CHostCommandDispatcher> m_dispatcher;
    std::unique_ptr<SlavePrintHandler> m_slavePrint;
    std::unique_ptr<CTemporaryViews> m_temporaryViews;
    std::unique_ptr<CSessionHostCommands> m_hostCommands;
    std::unique_ptr<CSessionLink> m_link;
    std::unique_ptr<FileTransferStarter> m_transfers;
    std::unique_ptr<SecureCopyStarter> m_secureCopy;
    std::unique_ptr<LocalCommandRunner> m_localCommands;
    std::unique_ptr<SignOffHostCommands> m_signOffCommands;
    QByteArray m_physiciansWebUrl;
    QByteArray m_dashboardTarget;
    // The current screen's online help: a web page (flag 4, with flag 8 on
    // the help server) or a media file.
    QByteArray m_helpTarget;
    int m_helpFlags = 0;
};
