// The host-data processor: every host byte enters here and is routed to the
// control characters, escape sequences, printable output and private bytes.
#include "HalvaneDoc.h"

#include "HostCommandHandler.h"
#include "HostConnection.h"
#include "LoginBanners.h"
#include "LoginHook.h"
#include "PrivateBytes.h"
#include "SessionEnvironment.h"
#include "TerminalViewHooks.h"

#include <SmallHelpers.h>

// Removes the bytes already taken. Taking a byte only moves m_head, which spares shifting the
// buffer each time; code outside the processor knows nothing of m_head, so this runs before it
// gets the document.
void CHalvaneDoc::Compact()
{
    if (m_head > 0) {
        pendingInput.remove(0, m_head);
        m_head = 0;
    }
}

int CHalvaneDoc::ProcessHostData(const QByteArray& data)
{
    return Process(&data);
}

int CHalvaneDoc::ProcessHostData()
{
    return Process(nullptr);
}

// Adds new data to the pending input and runs passes over it. A call made from inside a running
// pass only appends its bytes and leaves the work to the outer call. Returns nonzero when a pass
// was ended early.
int CHalvaneDoc::Process(const QByteArray* data)
{
    Compact();
    // Data held back earlier goes in front of everything now pending.
    if (!hostData.leftoverInput.isEmpty()) {
        pendingInput.prepend(hostData.leftoverInput);
        hostData.leftoverInput.clear();
    }
    if (data)
        pendingInput.append(*data);
    if (HoldInput(data))
        return 0;
    // The counter is 1 at rest and 0 while a pass runs. A nested call takes it to -1 and returns;
    // the loop's end then sees -1, raises it to 0 and runs another pass, after which it sees 0,
    // raises it to 1 and stops. Each nested call thus adds one pass.
    if (--hostData.processNesting != 0)
        return 0; // an outer pass takes the appended bytes
    const QPointer<CHalvaneDoc> self(this);
    int consumedTotal = 0;
    int extraChanged = 0;
    bool firstPass = true;
    do {
        const int result = RunPass(consumedTotal, extraChanged);
        // A handler called during the pass may delete the document, so no member may be touched
        // before this check.
        if (!self)
            return 1;
        // The first pass over new data counts all of that data for the repaint, even if part of it
        // still waits; other passes count the bytes taken. Cells changed by control characters are
        // added.
        const int count = (firstPass && data ? int(data->size()) : consumedTotal) + extraChanged;
        firstPass = false;
        consumedTotal = 0;
        extraChanged = 0;
        m_terminal.RequestRepaint(count);
        if (result != HostCommandHandler::Continue) {
            // An early end also forgets nested calls. Their bytes stay in pendingInput until the
            // next call.
            hostData.processNesting = 1;
            return result;
        }
    } while (hostData.processNesting++ != 0);
    return 0;
}

// Decides whether input must wait because windows are locked or a map edit has unsaved changes.
// Returns true when no pass may run now; the data is already in pendingInput and is not lost.
bool CHalvaneDoc::HoldInput(const QByteArray* data)
{
    const bool locked = m_environment->windowsLocked();
    const bool mapEdit = !locked && mapDoc && !m_environment->isMainWindowDocument(*this)
        && m_environment->isFocusedMapEditModified(*this);
    if (!locked && !mapEdit)
        return false;
    if (m_environment->watchedWordDocumentOpen(true))
        return true;
    if (!data)
        return locked;
    // The literal is split because A is a hex digit and would otherwise be read as part of the
    // escape.
    const qsizetype at = data->indexOf("\x1b" "A");
    // The new data is the tail of pendingInput: with 2 older bytes and 10 new ones it starts at 2.
    const qsizetype dataStart = pendingInput.size() - data->size();
    if (locked) {
        // While locked, only data containing ESC A may run.
        if (at < 0)
            return true;
        // What was held before stays held; only the new data runs now.
        hostData.leftoverInput = pendingInput.left(dataStart);
        pendingInput = *data;
        return false;
    }
    if (at < 0)
        return false;
    // During a map edit the text from ESC A through the line feed, or to the end without one, is
    // moved to leftoverInput, and the rest waits as well. The next call puts the moved text in
    // front. With 2 older bytes and ESC A at offset 1 of the data, the cut starts at 3.
    const qsizetype start = dataStart + at;
    const qsizetype lineFeed = pendingInput.indexOf('\n', start);
    const qsizetype end = lineFeed < 0 ? pendingInput.size() : lineFeed + 1;
    hostData.leftoverInput.append(pendingInput.mid(start, end - start));
    pendingInput.remove(start, end - start);
    return true;
}

int CHalvaneDoc::RunPass(int& consumedTotal, int& extraChanged)
{
    // Nothing is taken while the user pauses or a started program runs. The result is still
    // Continue, as waiting is not an early end.
    if (hostData.paused || (m_view && m_view->runningProgramCount() > 0))
        return HostCommandHandler::Continue;
    // Bytes of a file transfer are no banner.
    if (!loginArmed && !m_transfers.fileTransfer())
        ScanPasswordChange();
    if (m_loginHook && m_loginHook->statusWindowOpen() && ScanLoginTexts())
        return HostCommandHandler::EndPass;

    const QPointer<CHalvaneDoc> self(this);
    while (PendingSize() > 0) {
        // Printable bytes no rule of the byte path can reach go in one go:
        // no login step armed, output shown, no map's output watch.
        const unsigned char first = PendingAt(0);
        if (first >= 0x20 && first < 0x80 && !loginArmed && !m_terminal.screenOutputOff && !mapDoc) {
            // The pointer is fetched anew for each run, because a step in between can change or
            // reallocate the buffer.
            const auto* text = reinterpret_cast<const unsigned char*>(pendingInput.constData()) + m_head;
            const int col = screen.cursorCol;
            // A result of 0 means the run could not be written this way, and the byte goes through
            // Step() instead.
            if (const int run = screen.writePlainRun(text, PendingSize())) {
                Consume(run);
                consumedTotal += run;
                // The view gets one call per character, as on the slow path. The starting column
                // was saved because writing the run moves the cursor.
                if (m_view)
                    for (int k = 1; k <= run; ++k)
                        m_view->cursorStepped(col + k, screen.cursorRow);
                continue;
            }
        }
        const int before = PendingSize();
        const int result = Step(extraChanged);
        if (!self)
            return HostCommandHandler::EndPass;
        // The unread bytes are moved to the buffer's front before leaving, ready for the next
        // call.
        if (result != HostCommandHandler::Continue) {
            Compact();
            return result;
        }
        const int after = PendingSize();
        if (after == before)
            break; // a sequence waits for more bytes
        // A nested call can append input during the step, so more may be pending than before;
        // max() keeps such a step from lowering the count.
        consumedTotal += std::max(0, before - after);
        if (m_view)
            m_view->cursorStepped(screen.cursorCol, screen.cursorRow);
    }
    Compact();
    return HostCommandHandler::Continue;
}

HostToken CHalvaneDoc::NextToken() const
{
    return HostStreamTokenizer(screen.screenCols).next(QByteArrayView(pendingInput).sliced(m_head));
}

// Handles one unit of input. Returning 0 without consuming anything tells RunPass() that the unit
// is incomplete and more bytes are needed.
int CHalvaneDoc::Step(int& extraChanged)
{
    const HostToken token = NextToken();
    switch (token.kind) {
    case HostTokenKind::Incomplete:
        return 0;
    case HostTokenKind::Ignored:
        Consume(token.length);
        return 0;
    case HostTokenKind::Printable:
        Consume(1);
        // With the login armed, one of these letters starts the login script instead of appearing
        // on the screen. The letter is already consumed, and the pass ends even without a login
        // hook.
        if (loginArmed && (token.code == 'U' || token.code == 'S' || token.code == 'C')) {
            Compact();
            if (m_loginHook)
                m_loginHook->runLoginScript(*this, 0);
            return HostCommandHandler::EndPass;
        }
        return m_terminal.screenOutputOff ? 0 : PutChar(token.code);
    case HostTokenKind::Character:
        if (m_terminal.screenOutputOff) {
            Consume(1);
            return 0;
        }
        // Unlike a printable byte, this one is consumed only after PutChar() accepted it; if
        // PutChar() reports a stop, it remains pending.
        return PutRawByte();
    case HostTokenKind::Control:
        extraChanged += m_terminal.Control(token.code);
        Consume(1);
        return 0;
    case HostTokenKind::HostCommand:
        return DelegateHostCommand(token.code);
    case HostTokenKind::PrivateByte:
        return HandlePrivateByte(token);
    default:
        return ParseEscapeSequence(token);
    }
}

int CHalvaneDoc::HandlePrivateByte(const HostToken& token)
{
    const unsigned char b = token.code;
    switch (b) {
    case PrivateBytes::EditorTypeQuery:
    case PrivateBytes::EditorTypeQueryAlso:
    case PrivateBytes::LocalScreenEditor:
    case PrivateBytes::TouchModeOn:
        // The byte is taken before the handler runs, so the handler must not remove it again. -1
        // stands for no argument.
        Consume(1);
        DelegateTakenCommand(b, -1);
        return 0;
    case PrivateBytes::LoginStep:
    case PrivateBytes::LoginStepAlso:
        if (m_loginHook) {
            // The login script is called with its lead byte still in place, now at index 0 of
            // pendingInput.
            Compact();
            return m_loginHook->runLoginScript(*this, b == PrivateBytes::LoginStepAlso ? 1 : 0);
        }
        qCWarning(lcTerminal, "login script step 0x%02X without login automation", b);
        Consume(1);
        return 0;
    case PrivateBytes::EndHostWait:
        EndHostWait();
        Consume(1);
        return 0;
    case PrivateBytes::Word:
        Consume(2);
        DelegateTakenCommand(b, token.first);
        return 0;
    case PrivateBytes::RunProgram:
        Consume(1);
        return RunSessionProgram(2, 3, true);
    case PrivateBytes::TerminalAnswer:
        Consume(1);
        Send("990980   W", true);
        return 0;
    case PrivateBytes::RunSecondProgram:
        Consume(1);
        return RunSessionProgram(4, 5, false);
    case PrivateBytes::UnderlineOn:
    case PrivateBytes::UnderlineOff:
        m_terminal.SetUnderline(b == PrivateBytes::UnderlineOn);
        Consume(1);
        return 0;
    case PrivateBytes::RestoreAttributes:
        screen.RestoreAttributeMap();
        Consume(1);
        return 0;
    case PrivateBytes::BackgroundPicture:
        Consume(token.length);
        emit backgroundCommand(token.text);
        return 0;
    case PrivateBytes::SignOffKeysOn:
    case PrivateBytes::SignOffKeysOff:
        signOffKeys.allowed = b == PrivateBytes::SignOffKeysOn;
        Consume(1);
        return 0;
    case PrivateBytes::AttributeCheck:
        // A digit from 0 to 7 leaves the map alone; after any other byte, t and v stand for
        // themselves again. Both bytes are consumed either way.
        if (token.first < '0' || token.first > '7') {
            screen.attributeMap['t'] = 't';
            screen.attributeMap['v'] = 'v';
        }
        Consume(2);
        return 0;
    case PrivateBytes::TouchModeOff:
        ClearTouchText();
        Consume(1);
        return 0;
    case PrivateBytes::RunCommandInterpreter:
        Consume(1);
        return RunSessionProgram(6, -1, false);
    default: // PrivateBytes::Disconnect
        Consume(1);
        // The line is dropped only if the option is on and a connection exists. The byte itself is
        // consumed in every case.
        if (HostConnection* const line = connection(); options.disconnectOn255 && line) {
            Compact();
            line->dropLine();
        }
        return 0;
    }
}

int CHalvaneDoc::DelegateHostCommand(unsigned char lead)
{
    // The handler expects the lead byte at index 0. Without a handler only that byte is dropped,
    // and what follows is processed as ordinary input.
    Compact();
    if (m_commandHandler)
        return m_commandHandler->handleHostCommand(*this, lead);
    qCWarning(lcTerminal, "host command 0x%02X not yet supported; byte dropped", lead);
    Consume(1);
    return 0;
}

void CHalvaneDoc::DelegateTakenCommand(unsigned char lead, int argument)
{
    if (m_commandHandler) {
        Compact();
        m_commandHandler->handleTakenCommand(*this, lead, argument);
        return;
    }
    qCWarning(lcTerminal, "host command 0x%02X (%d) not yet supported", lead, argument);
}

int CHalvaneDoc::RunSessionProgram(int programIndex, int argumentIndex, bool fullPath)
{
    // Reading with restore puts the parameter back to its default, so a text set by the host
    // serves one start only. With the defaults, indexes 4 and 5 give "mapview.exe workps".
    QByteArray commandLine = GetSessionParameter(programIndex, true);
    if (argumentIndex >= 0) {
        const QByteArray argument = GetSessionParameter(argumentIndex, true);
        commandLine += ' ' + (fullPath ? MakeCurrentDirPath(argument) : argument);
    }
    Compact();
    m_environment->runLocalProgram(commandLine);
    // Ending the pass leaves the remaining input pending; RunPass() takes none of it while the
    // view reports running programs.
    return HostCommandHandler::EndPass;
}

void CHalvaneDoc::ScanPasswordChange()
{
    const LoginBanners::PasswordChange change =
        LoginBanners::FindPasswordChange(QByteArrayView(pendingInput).sliced(m_head));
    // Overwritten by each scan, so a negative kind also clears an earlier find. The scan only
    // looks at the unread input and consumes nothing.
    passwordChangeKind = change.kind;
    if (change.kind < 0 || !m_loginHook || !change.userName)
        return;
    // Only a user name the hook accepts arms the login, after which Step() watches for the letters
    // that start the script.
    if (m_loginHook->acceptPasswordChangeUser(*this, change.kind, *change.userName))
        loginArmed = 1;
}

// Needs a login hook; RunPass() checks for one first. A result of 1 ends the pass before any byte
// is taken.
int CHalvaneDoc::ScanLoginTexts()
{
    const LoginBanners::LoginWarnings warnings =
        LoginBanners::FindLoginWarnings(QByteArrayView(pendingInput).sliced(m_head));
    for (const QByteArray& line : warnings.lines)
        m_loginHook->showStatusLine(line);
    return warnings.tooManyLogins ? 1 : 0;
}

void CHalvaneDoc::EndHostWait()
{
    if (m_loginHook)
        m_loginHook->endHostWait(*this);
    // Output is switched on again even without a login hook, so the screen cannot stay mute after
    // a wait or a session reset.
    m_terminal.screenOutputOff = 0;
    emit waitCursorEnded();
}

void CHalvaneDoc::ClearTouchText()
{
    m_terminal.LeaveTouchMode();
}
