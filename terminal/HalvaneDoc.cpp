/*
 * Implements the document's wiring, sending, pausing, session parameters and resets. Text and
 * single characters funnel through SendBytes() into the output gate, which also holds the
 * connection. The environment is shared with the output, the terminal state and the hot spot
 * commands, so a change has to reach all of them. Pausing only sets a flag and holds the line; the
 * input that gathers meanwhile is processed on resume.
 */
#include "HalvaneDoc.h"

#include "HostConnection.h"
#include "SessionEnvironment.h"
#include "TerminalViewHooks.h"
#include "TransferHook.h"

#include <IniFile.h>

Q_LOGGING_CATEGORY(lcTerminal, "brindlepax.terminal")

namespace {

// Stands in whenever no environment is set, so m_environment can be used without a null check. All
// documents without their own share this one object.
SessionEnvironment& defaultEnvironment()
{
    static SessionEnvironment environment;
    return environment;
}

// The position is the parameter's index, and the host data processor uses fixed ones: program 2
// with argument 3, program 4 with argument 5, and program 6 alone. Reordering the list would
// change what the host starts.
const char* const SessionParameterDefaults[CHalvaneDoc::SessionParameterCount] = {
    "TORVBOOK.XLS", "ACPFILE.TXT", "notepad.exe", "acpfile.txt", "mapview.exe",
    "workps",       "cmd",         "SIGNOFF\r",   "coord",
    "TVEIS.Exe ChartData.txt ChartLabels.txt 1 0", "http:", "acpfile.rtf", "acpfile.txt",
    "acpfile.mdb",  "acpfile.txt"};

const char* const FunctionKeyDefaults[CHalvaneDoc::FunctionKeyCount] = {
    "\x15",    "\x04",    ":w\r",    ":q\r",    "O",       "o",       "a",       "i",
    "\x1b",    "s",       "cW",      "C",       "x",       "dw",      "dd",      "u",
    ":!A\r",   ":!B\r",   ":w!\r",   ":q!\r",   ":!A\r",   ":!A\r",   ":!A\r",   ":!A\r",
    ":!A\r",   ":!A\r",   ":!A\r",   ":!B\r",   "!}W\r",   "!}X\r",   "!}Y\r",   ":!A\r"};

} // namespace

CHalvaneDoc::CHalvaneDoc(int stationFunction, QObject* parent)
    : QObject(parent), stationFunction(stationFunction), m_environment(&defaultEnvironment())
{
    m_output.setEnvironment(m_environment);
    m_terminal.setEnvironment(m_environment);
    m_hotSpotCommands.setEnvironment(m_environment);
    screen.addTextSizeZone({0, 0, ScreenModel::MaxCols, ScreenModel::MaxRows}, 1);
    // Runs after the environment is set and the station function is stored, because the reset uses
    // the latter. No one can be connected to screenReset() yet.
    ResetScreen();
    for (int i = 0; i < FunctionKeyCount; ++i)
        m_terminal.fkeyStrings[i] = FunctionKeyDefaults[i];
    options.read(IniFile::profile());
    for (int i = 0; i < SessionParameterCount; ++i)
        sessionParams[i] = DefaultSessionParameter(i);
}

CHalvaneDoc::~CHalvaneDoc() = default;

void CHalvaneDoc::setConnection(HostConnection* connection)
{
    // The running transfer is looked up before the change but told after it, so it already finds
    // the new connection in place. Setting the same connection again disturbs nothing.
    TransferHook* const lostTransfer =
        connection != m_output.connection() ? m_transfers.fileTransfer() : nullptr;
    m_output.setConnection(connection);
    if (lostTransfer)
        lostTransfer->connectionLost();
}

void CHalvaneDoc::setViewHooks(TerminalViewHooks* view)
{
    m_view = view;
    m_terminal.setViewHooks(view);
}

void CHalvaneDoc::setEnvironment(SessionEnvironment* environment)
{
    m_environment = environment ? environment : &defaultEnvironment();
    m_output.setEnvironment(m_environment);
    m_terminal.setEnvironment(m_environment);
    m_hotSpotCommands.setEnvironment(m_environment);
}

int CHalvaneDoc::Send(const QByteArray& text, bool force, bool noCapture)
{
    return SendBytes(text.constData(), int(text.size()), force, noCapture);
}

int CHalvaneDoc::SendChar(unsigned char c, bool force, bool noCapture)
{
    const char byte = static_cast<char>(c);
    return SendBytes(&byte, 1, force, noCapture);
}

int CHalvaneDoc::SendBytes(const char* buffer, int length, bool force, bool noCapture)
{
    return m_output.send(buffer, length, force, noCapture);
}

void CHalvaneDoc::ReleaseHeldOutput()
{
    // The hold has to end before the send; while it is on, Send() would put the text back into
    // captureText.
    const QByteArray held = m_output.release();
    if (!held.isEmpty())
        Send(held);
}

void CHalvaneDoc::OnConnectionWritable()
{
    m_output.writable();
    if (TransferHook* const transfer = m_transfers.fileTransfer())
        transfer->pumpSend();
}

int CHalvaneDoc::OnHostCmdFileTransfer()
{
    // The transfer code reads pendingInput from its start, so the bytes already taken must be gone
    // first.
    Compact();
    m_transfers.TakeHostText(pendingInput);
    return 0;
}

void CHalvaneDoc::SetBackgroundFile(const QByteArray&) {}

void CHalvaneDoc::ApplyHelpTarget(const QByteArray& text, int flags)
{
    emit helpTargetChanged(text, flags);
}

void CHalvaneDoc::OnPause()
{
    // RunPass() returns at once while this is set, so data that still arrives stays in
    // pendingInput.
    hostData.paused = 1;
    m_terminal.SetTouchText("PAUSE");
    if (HostConnection* const line = connection()) {
        line->setHold(true);
        // 19 and the 17 in OnResume() are the ASCII flow control characters XOFF and XON. They are
        // sent with force set.
        SendChar(19, true);
    }
}

void CHalvaneDoc::OnResume()
{
    hostData.paused = 0;
    m_terminal.SetTouchText({});
    if (HostConnection* const line = connection()) {
        line->setHold(false);
        SendChar(17, true);
    }
    // Input that arrived during the pause would otherwise wait until the host sends something
    // more. The flag is already cleared here, or the pass would return without work.
    if (!pendingInput.isEmpty() || !hostData.leftoverInput.isEmpty())
        ProcessHostData();
}

void CHalvaneDoc::SetStationType(int oldFunction, int newFunction)
{
    stationFunction = newFunction;
    m_terminal.ApplyStationFunction(oldFunction, newFunction);
    emit stationFunctionChanged(oldFunction, newFunction);
}

void CHalvaneDoc::ToggleWorkstationPrint()
{
    options.disableWSPrint = !options.disableWSPrint;
    SaveOptions();
}

void CHalvaneDoc::SaveOptions()
{
    // Only the main window's document writes the profile, so other sessions cannot overwrite its
    // options.
    if (m_environment->isMainWindowDocument(*this))
        options.write(IniFile::profile());
}

QByteArray CHalvaneDoc::DefaultSessionParameter(int index)
{
    if (index < 0 || index >= SessionParameterCount)
        return {};
    return SessionParameterDefaults[index];
}

bool CHalvaneDoc::SetSessionParameter(int index, const QByteArray* text)
{
    if (index < 0 || index >= SessionParameterCount)
        return false;
    // A null pointer restores the default, while an empty text is stored as an empty text.
    sessionParams[index] = text ? *text : DefaultSessionParameter(index);
    return true;
}

QByteArray CHalvaneDoc::GetSessionParameter(int index, bool restore)
{
    if (index < 0 || index >= SessionParameterCount)
        return {};
    // The value is copied before the restore, so a caller that restores gets the set text once and
    // the default from then on.
    const QByteArray value = sessionParams[index];
    if (restore)
        sessionParams[index] = DefaultSessionParameter(index);
    return value;
}

void CHalvaneDoc::ResetSession()
{
    pendingInput.clear();
    hostData.leftoverInput.clear();
    // The read position must be reset together with the buffer: a position of 5 in an empty buffer
    // would make PendingSize() -5.
    m_head = 0;
    m_terminal.ClearAll();
    m_terminal.HomeCursor();
    emit sessionReset();
    m_terminal.RequestRepaint(screen.changedCellCount());
    EndHostWait();
}

void CHalvaneDoc::ResetScreen(int rows, int cols)
{
    // Resets the screen side only: pending host input stays and can still be processed. Text kept
    // by the output hold is dropped unsent.
    signOffKeys.allowed = 0;
    signOffKeys.pending = 0;
    hostData.paused = 0;
    m_terminal.Reset(rows, cols, stationFunction == 2);
    slavePrintOpen = 0;
    captureOn = 0;
    captureText.clear();
    emit screenReset();
}

void CHalvaneDoc::RefreshToolbarHotSpots()
{
    m_hotSpotCommands.RefreshToolbar();
}

void CHalvaneDoc::OnHotKey(int id)
{
    m_hotSpotCommands.OnHotKey(id);
}
