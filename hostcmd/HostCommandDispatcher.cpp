/*
 * Takes the host's commands off one document's pending input and acts on them. A command block is
 * parsed, removed and passed to RunCommand, which offers its code to the option, reply and forward
 * groups in turn and then to the routine table; other lead bytes go to the private byte table.
 * Options and workstation variables are kept in m_state between commands, until a screen reset. A
 * block that has not closed stays in the buffer while m_openGuard and m_openTimer limit the wait.
 * Results travel back up unchanged, and nonzero stops the processing pass.
 */
#include "HostCommandDispatcher.h"

#include "CommandBlock.h"
#include "HostApplication.h"
#include "HostArguments.h"
#include "HostCommandCodes.h"
#include "HostCommandLog.h"
#include "HostCommandRoutine.h"
#include "HostFrame.h"
#include "PointsDialog.h"
#include "RefusedPrivateByte.h"
#include "WorkstationFactSources.h"

#include <Cp1252.h>
#include <FrameCommands.h>
#include <HalvaneDoc.h>
#include <MessageBox.h>
#include <SessionEnvironment.h>
#include <SmallHelpers.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace Code = HostCommandCodes;

namespace {

// Compared with the document's stationFunction; 7 is the one value that answers the misc charge
// query with MISCYES.
constexpr int StationMiscChargePc = 7;
// With station function 5, a time clock result may end the program, provided the application is
// also on a time clock run.
constexpr int StationRemoteTimeClock = 5;

// The static is built on first use and shared by the dispatchers that were given no environment of
// their own, so a change to it reaches them all.
SessionEnvironment& defaultEnvironment()
{
    static SessionEnvironment environment;
    return environment;
}

// The caption is a literal from this code and is read as Latin-1, while the text comes from the
// host and is converted from code page 1252. The result is the number of the button chosen.
int ShowBox(const char* caption, const QByteArray& text, MessageBox::Buttons buttons,
            MessageBox::Icon icon, QWidget* parent)
{
    return MessageBox::showCaptioned(QString::fromLatin1(caption), FromCp1252(text),
                                     buttons, icon, parent);
}

// Codes below 0x90 have no meaning: the command is consumed and ignored, as
// are 0xCA and 0xE7, which have neither an entry nor a handler.
bool IsIgnoredCode(unsigned char code)
{
    return code < 0x90;
}

} // namespace

// Starts on the default environment, so the dispatcher works before setEnvironment is called. The
// document, application and frame are held by reference and must stay alive while commands are
// being handled.
CHostCommandDispatcher::CHostCommandDispatcher(CHalvaneDoc& doc, HostApplication& app,
                                               HostFrame& frame, OpenBlockGuard openGuard,
                                               QObject* parent)
    : QObject(parent), m_doc(doc), m_docAlive(&doc), m_app(app), m_frame(frame),
      m_environment(&defaultEnvironment()), m_openGuard(std::move(openGuard))
{
    m_doc.setHostCommandHandler(this);
    // A new screen starts without leftovers of the old one; the connection ends by itself when
    // either object is destroyed.
    connect(&m_doc, &CHalvaneDoc::screenReset, this, [this] { m_state.ResetForScreen(); });
    m_openTimer.setSingleShot(true);
    // Qt's coarse timers may be off by about five percent. A tick that comes early would find the
    // guard still waiting and only start another short wait.
    m_openTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_openTimer, &QTimer::timeout, this, &CHostCommandDispatcher::ResumeAfterTimeout);
}

CHostCommandDispatcher::~CHostCommandDispatcher()
{
    // The document may be destroyed first. The QPointer is null then, whereas the reference m_doc
    // would be left dangling.
    if (m_docAlive)
        m_doc.setHostCommandHandler(nullptr);
}

void CHostCommandDispatcher::setEnvironment(SessionEnvironment* environment)
{
    // Null brings the default back, so m_environment can be dereferenced everywhere without a
    // test.
    m_environment = environment ? environment : &defaultEnvironment();
}

void CHostCommandDispatcher::setRoutine(unsigned char code, HostCommandRoutine* routine)
{
    // The table has 256 entries, so an unsigned char cannot run past its end. A later call
    // replaces the earlier routine, and null empties the slot.
    m_routines[code] = routine;
}

void CHostCommandDispatcher::setPrivateByteHandler(unsigned char lead, HostCommandHandler* handler)
{
    m_privateByteHandlers[lead] = handler;
}

// Handles whatever stands at the front of the pending input. An installed private byte handler
// does its own reading of the buffer; without one, the bytes are measured and removed here so that
// the input behind them can go on.
int CHostCommandDispatcher::handleHostCommand(CHalvaneDoc& doc, unsigned char lead)
{
    Q_ASSERT(&doc == &m_doc);
    if (lead == CommandBlock::Lead)
        return DispatchHostCommand();
    if (HostCommandHandler* handler = m_privateByteHandlers[lead])
        return handler->handleHostCommand(doc, lead);
    const qsizetype extent = RefusedPrivateByte::Extent(doc.pendingInput);
    // The length cannot be told yet, so the buffer is left as it is and the same byte is looked at
    // again on a later pass.
    if (extent == RefusedPrivateByte::Wait)
        return Continue;
    const char* name = HostCommandCodes::PrivateByteHandlerName(lead);
    qCWarning(lcHostCommand, "private byte 0x%02X (%s) not yet supported; %lld bytes dropped", lead,
              name ? name : "no handler", static_cast<long long>(extent));
    // The whole sequence goes, not just its lead byte; otherwise the rest would be read as
    // ordinary input.
    doc.pendingInput.remove(0, extent);
    return Continue;
}

// The command and its argument have already been read, so unlike handleHostCommand this leaves
// pendingInput alone when no handler is installed, and it has no result to end the pass with.
void CHostCommandDispatcher::handleTakenCommand(CHalvaneDoc& doc, unsigned char lead, int argument)
{
    Q_ASSERT(&doc == &m_doc);
    if (HostCommandHandler* handler = m_privateByteHandlers[lead]) {
        handler->handleTakenCommand(doc, lead, argument);
        return;
    }
    const char* name = HostCommandCodes::PrivateByteHandlerName(lead);
    qCWarning(lcHostCommand, "private byte 0x%02X (%s, %d) not yet supported", lead,
              name ? name : "no handler", argument);
}

int CHostCommandDispatcher::DispatchHostCommand()
{
    // The Word watch is asked only while sign-off is suspended. The test comes before parsing, so
    // it is also made when the block turns out to be incomplete.
    if (m_app.isSignOffSuspended() && m_environment->watchedWordDocumentOpen(true))
        m_app.lockSessionWindows();

    const CommandBlock::Step step = CommandBlock::Parse(m_doc.pendingInput);
    if (step.kind == CommandBlock::Step::Incomplete) {
        WaitOrDropOpenCommand();
        return Continue;
    }
    // Something complete has arrived, so the next open command gets the full time and size limits
    // instead of what this one left over.
    m_openGuard.Reset();
    m_openTimer.stop();
    // The bytes leave the buffer before the command runs. A message box runs its own event loop,
    // and processing that starts again during it must not find the same command a second time.
    CommandBlock::Take(m_doc.pendingInput, step);
    if (step.kind == CommandBlock::Step::BlockEnd)
        return Continue;
    return RunCommand(step.code, step.argument);
}

void CHostCommandDispatcher::WaitOrDropOpenCommand()
{
    QByteArray& pending = m_doc.pendingInput;
    // The lead byte alone between two commands holds nothing back.
    if (pending.size() < 2)
        return;
    const qint64 now = m_openGuard.Now();
    // The guard judges both size and time: Wait keeps the bytes, and the other verdicts give the
    // command up.
    const OpenBlockGuard::Verdict verdict = m_openGuard.Check(pending.size(), now);
    if (verdict == OpenBlockGuard::Wait) {
        // Without more host data the timer brings the processor back.
        if (!m_openTimer.isActive())
            m_openTimer.start(int(std::max<qint64>(1, m_openGuard.RemainingMs(now))));
        return;
    }
    qCWarning(lcHostCommand,
              "host command 0x%02X dropped: %s after %lld bytes; the bytes behind it are "
              "shown as host output",
              static_cast<unsigned char>(pending[1]),
              verdict == OpenBlockGuard::DropTooLong ? "too long" : "no closing code in time",
              static_cast<long long>(pending.size()));
    m_openGuard.Reset();
    m_openTimer.stop();
    // Only the lead byte and the code go. With EB A3 41 42 pending, 41 42 stays and is shown as
    // output. The size test at the top guarantees both bytes exist.
    pending.remove(0, 2);
}

// Runs when no further host data came in time. It decides nothing itself: processing the same
// bytes again leads back to WaitOrDropOpenCommand, where the guard gives its verdict. If the front
// of the input is no longer a command block, there is nothing to resume.
void CHostCommandDispatcher::ResumeAfterTimeout()
{
    if (m_docAlive && m_doc.pendingInput.startsWith(char(CommandBlock::Lead)))
        m_doc.ProcessHostData();
}

int CHostCommandDispatcher::RunCommand(unsigned char code, const QByteArray& argument)
{
    if (IsIgnoredCode(code))
        return Continue;
    // Each group returns true when the code is its own, even if the command had no effect, and the
    // later groups are then skipped. These commands never end the pass.
    if (RunOptionCommand(code, argument) || RunReplyCommand(code, argument)
        || RunForwardCommand(code, argument))
        return Continue;
    switch (code) {
    case Code::WorkstationVariable1:
    case Code::WorkstationVariable2:
    case Code::WorkstationVariable3:
        SetWorkstationVariable(code, argument);
        return Continue;
    case Code::WorkstationReport:
        WorkstationReport();
        return Continue;
    case Code::PointsDialog:
        return RunPointsDialog(argument);
    case Code::ForegroundSignOff:
        m_frame.bringToForeground();
        // The routine is looked up under, and told, the SignOffConfig code, so it cannot tell this
        // command from a plain sign-off configuration except by the window having come forward.
        return RunRoutine(Code::SignOffConfig, argument);
    case Code::Word:
        // An empty argument is consumed here and never reaches the Word routine.
        return argument.isEmpty() ? Continue : RunRoutine(code, argument);
    default:
        return RunRoutine(code, argument);
    }
}

// Nothing runs here. The values wait in m_state for a later command to use them, so the host has
// to send options ahead of the command they are meant for.
bool CHostCommandDispatcher::RunOptionCommand(unsigned char code, const QByteArray& argument)
{
    RunOptions& o = m_state.runOptions;
    switch (code) {
    case Code::RunNoWait: o.runWait = 0; return true;
    case Code::RunStatusText: o.runStatusText = argument; return true;
    case Code::TransferCompression: {
        const QByteArray letters = argument.toLower();
        // Both flags are assigned each time, so a missing letter switches its flag off. "T" gives
        // compressReceive on and compressSend off, "rt" gives both, and an empty argument clears
        // both.
        o.compressReceive = letters.contains('t');
        o.compressSend = letters.contains('r');
        return true;
    }
    case Code::TransferPaced: o.transferPaced = 1; return true;
    case Code::TransferHidden: o.transferHidden = 1; return true;
    // The carriage returns are stored with the text: DONE is kept as CR DONE CR, and an empty
    // argument as two carriage returns.
    case Code::RunReplyText: o.runReplyText = '\r' + argument + '\r'; return true;
    case Code::RunDeleteSent: o.runDeleteSent = 1; return true;
    case Code::RunDeleteReceived: o.runDeleteReceived = 1; return true;
    case Code::PcBackupText: o.pcBackupText = argument; return true;
    case Code::RunHidden: o.runHidden = 1; return true;
    case Code::RunShowTransfer: o.runShowTransfer = 1; return true;
    default: return false;
    }
}

// Answers go back on the same line as typed input, so the exact words and their closing characters
// are the protocol with the host. The yes/no words stand between carriage returns; the timer
// answer is a digit and a carriage return.
bool CHostCommandDispatcher::RunReplyCommand(unsigned char code, const QByteArray& argument)
{
    const DocumentOptions& options = m_doc.options;
    switch (code) {
    case Code::HostTimerQuery:
        Reply(QByteArray::number(m_app.hostTimerFired() ? 1 : 0) + '\r', true);
        return true;
    case Code::AcrobatWaitQuery:
        Reply(options.waitOnAcrobat ? "\rACROBATWAIT\r" : "\rACROBATNOWAIT\r", false);
        return true;
    case Code::Confirmation: {
        const int answer = ShowBox("TORV Confirmation", argument, MessageBox::YesNo,
                                   MessageBox::Question, nullptr);
        // The button's number is sent in decimal and, unlike the other answers, ends in a line
        // feed.
        Reply(QByteArray::number(answer) + '\n', true);
        return true;
    }
    case Code::MiscChargeQuery:
        Reply(m_doc.stationFunction == StationMiscChargePc ? "\rMISCYES\r" : "\rMISCNO\r", false);
        return true;
    case Code::FileExistsQuery:
        // The host may ask about any file it names: a query that changes
        // nothing, so the name is not confined.
        Reply(QFileInfo::exists(HostArguments::LocalPath(argument)) ? "\rFILEEXISTSYES\r"
                                                                    : "\rFILEEXISTSNO\r",
              false);
        return true;
    case Code::ExcelQuery:
        // Both conditions must hold: the option alone gives EXCELNO on a PC where the file type is
        // not registered.
        Reply(options.useExcel && IsXlsRegistered() ? "\rEXCELYES\r" : "\rEXCELNO\r", false);
        return true;
    case Code::AcrobatQuery:
        // useAcrobat10MB counts only while useAcrobat is on. Off and on gives ACROBATNO, on and on
        // gives ACROBATLYES, on and off gives ACROBATYES.
        Reply(!options.useAcrobat       ? "\rACROBATNO\r"
              : options.useAcrobat10MB ? "\rACROBATLYES\r"
                                       : "\rACROBATYES\r",
              false);
        return true;
    default:
        return false;
    }
}

bool CHostCommandDispatcher::RunForwardCommand(unsigned char code, const QByteArray& argument)
{
    switch (code) {
    case Code::ResumeHostTimer: m_app.resumeHostTimer(); return true;
    case Code::SystemDashboard: m_frame.onSystemDashboard(); return true;
    case Code::SetWindowId:
        // Only the first ten bytes are kept: ABCDEFGHIJKL becomes ABCDEFGHIJ. The id is set first
        // so that it is in place when the web URL is built again from its present value.
        m_app.setWindowId(argument.left(10));
        m_frame.buildPhysiciansWebUrl(m_frame.physiciansWebUrl());
        return true;
    case Code::DashboardTarget: m_frame.setDashboardTarget(argument); return true;
    case Code::OpenRecentSite: m_environment->postCommand(FrameCommand::RecentSite); return true;
    case Code::SetCurrentFolder: SetCurrentFolder(argument); return true;
    case Code::SecurityGroups: m_app.setSecurityGroups(argument); return true;
    case Code::MapGroupList:
        if (m_doc.GetMapDoc())
            m_frame.setMapGroupList(m_doc, argument);
        return true;
    case Code::MapSecurityAllowed:
        m_frame.setMapSecurityAllowed(HostArguments::Number(argument));
        return true;
    case Code::RestartClient: m_app.restartClient(); return true;
    case Code::CreateFolderPath: m_app.createDirectoryPath(argument); return true;
    case Code::HelpServer: m_app.setHelpServer(HostArguments::IniText(argument), true); return true;
    case Code::TimedDeletion: m_app.addTimedDeletion(argument); return true;
    case Code::TimeClockFailed:
    case Code::TimeClockDone:
        // Outside a time clock run the code is consumed without effect. Otherwise the exit code
        // tells the caller the outcome: 1 for failed, 0 for done.
        if (m_doc.stationFunction == StationRemoteTimeClock && m_app.isTimeClockRun())
            m_app.exitProgram(code == Code::TimeClockFailed ? 1 : 0);
        return true;
    case Code::PhysiciansWebUrl: m_frame.buildPhysiciansWebUrl(argument); return true;
    case Code::MapHistoryDepth:
        m_app.setMapHistoryDepth(HostArguments::Number(argument));
        return true;
    case Code::AddMapHistory:
        // The class is tested by its meta-object name, so renaming CLocalEditDoc would silently
        // change this condition.
        if (!m_doc.inherits("CLocalEditDoc"))
            m_app.addMapHistory(argument);
        return true;
    case Code::DeleteFileNow: m_app.deleteFileNow(argument); return true;
    case Code::SessionParameter:
        // The first byte is the parameter number and the rest its value: 08 followed by ABC sets
        // parameter 8 to ABC, and 08 alone sets it to an empty text. Without this test an empty
        // argument would have no first byte to read.
        if (!argument.isEmpty()) {
            const QByteArray text = argument.mid(1);
            m_doc.SetSessionParameter(static_cast<unsigned char>(argument[0]), &text);
        }
        return true;
    case Code::ClearProportionalText:
        if (m_doc.hasTerminalView())
            m_frame.clearProportionalText(m_doc);
        return true;
    case Code::TransferMemFile: m_app.createTransferMemFile(); return true;
    case Code::Notification:
        ShowBox("TORV Notification", argument, MessageBox::Ok, MessageBox::Information,
                QApplication::activeWindow());
        return true;
    case Code::ReloadBackground:
        if (m_doc.hasTerminalView())
            m_frame.reloadBackground(m_doc);
        return true;
    case Code::ScreenOutputOff: m_doc.terminal().screenOutputOff = 1; return true;
    case Code::WallpaperMap:
        if (m_doc.hasTerminalView())
            m_frame.useWallpaperMap(m_doc);
        return true;
    default: return false;
    }
}

void CHostCommandDispatcher::SetCurrentFolder(const QByteArray& argument)
{
    // A relative name is resolved against the present current folder, so successive commands build
    // on each other. The same absolute path is then used for both checks and the change itself.
    const QString folder = QDir::current().absoluteFilePath(HostArguments::LocalPath(argument));
    if (!QFileInfo(folder).isDir()) {
        qCInfo(lcHostCommand) << "current folder not changed to" << argument << ": no such folder";
        return;
    }
    // The host gets no reply when a change is refused; the log is the only trace, and later
    // relative names still start from the old folder.
    if (!HostArguments::InsideFolders(folder, m_app.hostFolders())) {
        qCWarning(lcHostCommand) << "current folder not changed to" << argument
                                 << ": outside the folders the host may use";
        return;
    }
    if (!QDir::setCurrent(folder))
        qCInfo(lcHostCommand) << "current folder not changed to" << argument;
}

// Passes the routine's result on, so a routine can end the processing pass. With an empty slot the
// command is dropped, and it is logged only if HandlerName knows the code.
int CHostCommandDispatcher::RunRoutine(unsigned char code, const QByteArray& argument)
{
    if (HostCommandRoutine* routine = m_routines[code])
        return routine->run(m_doc, code, argument);
    if (const char* name = HostCommandCodes::HandlerName(code))
        qCWarning(lcHostCommand, "host command 0x%02X (%s) not yet supported; %lld argument "
                                 "bytes dropped",
                  code, name, static_cast<long long>(argument.size()));
    return Continue;
}

int CHostCommandDispatcher::RunPointsDialog(const QByteArray& argument)
{
    if (!m_pointsDialog) {
        qCWarning(lcHostCommand, "host command 0xF1 (points dialog) not yet supported");
        return Continue;
    }
    // Session parameter 8 names the points file, so the host must have set it before this command.
    const QByteArray pointsFile = m_doc.GetSessionParameter(8, true);
    const int result = m_pointsDialog->run(m_doc, pointsFile, HostArguments::Number(argument));
    // After a sign-off the pass ends at once and no carriage return is sent. Any other result
    // sends one, which lets the host go on.
    if (result == PointsDialog::EndedBySignOff)
        return EndPass;
    m_doc.SendChar('\r', true, false);
    return Continue;
}

void CHostCommandDispatcher::Reply(const QByteArray& text, bool force)
{
    m_doc.Send(text, force, false);
}

void CHostCommandDispatcher::SetWorkstationVariable(unsigned char code, const QByteArray& text)
{
    m_state.workstationVariables.Set(code, text);
}

void CHostCommandDispatcher::WorkstationReport()
{
    // The facts are gathered when the report is asked for, so it shows the variables as last set.
    // The connection may be null here.
    const WorkstationFactSources sources{m_doc, m_app, m_frame, m_state.workstationVariables,
                                         m_connection};
    SendReportLines(m_doc, WorkstationReportLines(CollectWorkstationFacts(sources)));
}
