#pragma once

#include "CellRect.h"
#include "DocumentOptions.h"
#include "HostOutput.h"
#include "HostStreamTokenizer.h"
#include "HotSpotCommands.h"
#include "HotSpotList.h"
#include "MapOutputWatch.h"
#include "ScreenDocFile.h"
#include "ScreenModel.h"
#include "TerminalLog.h"
#include "TerminalState.h"
#include "TransferHandOff.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <array>
#include <utility>

class HostCommandHandler;
class HostConnection;
class LoginHook;
class SessionEnvironment;
class TerminalViewHooks;

// The document of one session window: its screen, the host-data processor
// that turns host bytes into changes of the terminal state (TerminalState),
// private-byte commands and replies, and the gates through which every byte
// for the host leaves (HostOutput). What the higher layers
// add (connection, command dispatcher, login script, transfers, view, frame)
// is reached through the small interfaces set below; without them the
// document works on its own (no connection: nothing leaves).
class CHalvaneDoc : public QObject
{
    Q_OBJECT

public:
    static constexpr int FunctionKeyCount = TerminalState::FunctionKeyCount;
    static constexpr int SessionParameterCount = 15;
    static constexpr int SignOffKeysCommand = TerminalState::SignOffKeysCommand;
    static constexpr int PageUpCommand = HotSpotCommands::PageUpCommand;
    static constexpr int PageDownCommand = HotSpotCommands::PageDownCommand;
    static constexpr int ZeroOutCommand = HotSpotCommands::ZeroOutCommand;

    explicit CHalvaneDoc(int stationFunction = 0, QObject* parent = nullptr);
    ~CHalvaneDoc() override;

    // Wiring (none of these is owned).
    void setConnection(HostConnection* connection);
    HostConnection* connection() const { return m_output.connection(); }
    void setHostCommandHandler(HostCommandHandler* handler) { m_commandHandler = handler; }
    void setLoginHook(LoginHook* hook) { m_loginHook = hook; }
    // The host file transfers: the one running, its starter.
    TransferHandOff& transfers() { return m_transfers; }
    // The lead bytes 0xFD and 0xFE at the head of pendingInput: the lead
    // byte, the file name, the lead byte again start a transfer; while it
    // runs, the host text goes to it; after it, the lead byte is dropped.
    int OnHostCmdFileTransfer();
    void setViewHooks(TerminalViewHooks* view);
    bool hasTerminalView() const { return m_view != nullptr; }
    void setEnvironment(SessionEnvironment* environment);

    // Sending. The result is the number of bytes handed to the connection.
    virtual int Send(const QByteArray& text, bool force = false, bool noCapture = false);
    virtual int SendChar(unsigned char c, bool force = false, bool noCapture = false);
    virtual int SendBytes(const char* buffer, int length, bool force = false,
                          bool noCapture = false);
    // Transport event 2: the connection may send (again).
    void OnConnectionWritable();
    // The bytes for the host on their way out: the queue and the output
    // hold. While the hold is on, what the session sends (except sends with
    // noCapture) is kept back in captureText; dropping it forgets that.
    HostOutput& output() { return m_output; }
    // Ends the output hold and sends what it kept, whole.
    void ReleaseHeldOutput();

    virtual void RefreshToolbarHotSpots();
    virtual void SetScreenFeature();
    virtual void SetBackgroundFile(const QByteArray& name);
    virtual void ApplyHelpTarget(const QByteArray& text, int flags);

    // Host data. Returns 0 after a normal pass.
    int ProcessHostData(const QByteArray& data);
    int ProcessHostData();
    void EndHostWait();
    void ClearTouchText();
    void ResetSession();

    // User commands.
    void OnPause();
    void OnResume();
    // Alt+S while a pass-through print job is open: the text "20" goes
    // through the processor as if it came from the host. False when no job
    // is open (the key keeps its usual meaning).
    bool FeedSlavePrintKey()
    {
        if (!slavePrintOpen)
            return false;
        ProcessHostData(QByteArray("20"));
        return true;
    }
    void SetStationType(int oldFunction, int newFunction);
    void ToggleWorkstationPrint();
    void SaveOptions();
    // The screen documentation file "M%d" in its folder.
    ScreenDocFile& screenDoc() { return m_screenDoc; }

    // The documents shown in this window's temporary view; the setters
    // return the previous one.
    QObject* GetMapDoc() const { return mapDoc; }
    QObject* SetMapDoc(QObject* doc) { return std::exchange(mapDoc, doc); }
    bool IsShowMapEvents() const { return showMapEvents != 0; }
    void ToggleShowMapEvents() { showMapEvents = !showMapEvents; }
    // The host program's failure messages while a map is shown.
    MapOutputWatch& outputWatch() { return m_outputWatch; }
    // The key of this instance in the shared tunnel table.
    int GetInstanceKey() const { return hostPort; }

    // Session parameters.
    // The sign-off keys (command 32903), while the host allows them: sent at
    // once in touch mode, else when the host next turns touch mode on.
    void OnSendSignOffKeys();
    bool SetSessionParameter(int index, const QByteArray* text);
    QByteArray GetSessionParameter(int index, bool restore);
    static QByteArray DefaultSessionParameter(int index);

    void ResetScreen(int rows = -1, int cols = -1);

    // Escape sequences and character output; nonzero reports a stop.
    int ParseEscapeSequence(const HostToken& sequence);
    int PutChar(unsigned char c);
    int PutRawByte();

    // The Alt hot key of a hot spot's label.
    void OnHotKey(int id);

    // The emulation's state over the screen: cursor, regions, modes, texts.
    TerminalState& terminal() { return m_terminal; }
    const TerminalState& terminal() const { return m_terminal; }
    // Clicks, hot keys and page commands on the screen's hot spots.
    HotSpotCommands& hotSpotCommands() { return m_hotSpotCommands; }

    // Shared state (read and written by the view and the higher layers).
    ScreenModel screen;
    CHotSpotList hotSpots;
    DocumentOptions options;
    QByteArray pendingInput;
    // The host-data passes: the data held back for a later pass, the
    // nesting of passes (1 while none runs), the user's pause.
    struct HostDataState
    {
        QByteArray leftoverInput;
        int processNesting = 1;
        int paused = 0;
    } hostData;
    // The output hold's text and switch (see output()).
    QByteArray captureText;
    int captureOn = 0;
    int connected = 0;
    int stationFunction = 0;
    // The sign-off keys: allowed by the host; asked for outside touch mode
    // and sent when the host next turns it on.
    struct SignOffKeysState
    {
        int allowed = 0;
        int pending = 0;
    } signOffKeys;
    int loginArmed = 0;
    int passwordChangeKind = -1;
    int slavePrintOpen = 0;
    int hostPort = 2003;
    std::array<QByteArray, SessionParameterCount> sessionParams;

protected:
    // The byte that chooses the feature of the ESC 0x60 sequence at the
    // head of the pending input while SetScreenFeature runs; 0 when the
    // sequence is incomplete.
    unsigned char PendingScreenFeature() const { return PendingSize() >= 3 ? PendingAt(2) : 0; }

signals:
    // "ON", "OFF" or a picture file name (private byte 0xEE).
    void backgroundCommand(const QByteArray& command);
    void helpTargetChanged(const QByteArray& text, int flags);
    void waitCursorEnded();
    // The higher layers close their station windows and, when either
    // function is 2 or 3 and a connection exists, open the session again.
    void stationFunctionChanged(int oldFunction, int newFunction);
    // ResetScreen ran: the higher layers reset their per-screen state (login
    // strings, print flags, workstation variables, status window).
    void screenReset();
    // ResetSession ran: the view closes the window of the program it waits
    // for.
    void sessionReset();

private:
    // Byte loop helpers (host data).
    int Process(const QByteArray* data);
    int RunPass(int& consumedTotal, int& extraChanged);
    // The unit at the head of the pending input.
    HostToken NextToken() const;
    int Step(int& extraChanged);
    int HandlePrivateByte(const HostToken& token);
    int DelegateHostCommand(unsigned char lead);
    void DelegateTakenCommand(unsigned char lead, int argument);
    int RunSessionProgram(int programIndex, int argumentIndex, bool fullPath);
    bool HoldInput(const QByteArray* data);
    int ScanLoginTexts();
    void ScanPasswordChange();
    // The processor reads pendingInput from m_head on and drops what it has
    // taken in one go (Compact) before any outside handler sees the buffer.
    int PendingSize() const { return int(pendingInput.size()) - m_head; }
    unsigned char PendingAt(int i) const
    {
        return static_cast<unsigned char>(pendingInput[m_head + i]);
    }
    void Consume(int n) { m_head += n; }
    void Compact();

    QObject* mapDoc = nullptr;
    int showMapEvents = 0;
    MapOutputWatch m_outputWatch;
    HostCommandHandler* m_commandHandler = nullptr;
    LoginHook* m_loginHook = nullptr;
    TerminalViewHooks* m_view = nullptr;
    SessionEnvironment* m_environment = nullptr;
    HostOutput m_output{captureText, captureOn, connected};
    TransferHandOff m_transfers{*this, m_output};
    ScreenDocFile m_screenDoc{screen};
    TerminalState m_terminal{screen, hotSpots, options};
    HotSpotCommands m_hotSpotCommands{*this};
    int m_head = 0;
};
