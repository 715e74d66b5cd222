// The host-data processor: every host byte enters here and is routed to the
// control characters, escape sequences, printable output and private bytes.
#include "HalvaneDoc.h"

#include "HostCommandHandler.h"
#include "HostConnection.h"
#include "LoginHook.h"
#include "SessionEnvironment.h"
#include "TerminalViewHooks.h"

#include <SmallHelpers.h>

namespace {

// Each holds "assword for", which ScanPasswordChange looks for first.
const QByteArray PasswordChangePhrases[3] = {"X:passwd: INFO: Changing password for",
                                             "etting password for user: ",
                                             "hanging password for user"};

// The line of buffer that contains position at, without its line end.
QByteArray LineAround(const QByteArray& buffer, qsizetype at)
{
    qsizetype start = at;
    while (start > 0 && buffer[start - 1] != '\n' && buffer[start - 1] != '\r')
        --start;
    qsizetype end = at;
    while (end < buffer.size() && buffer[end] != '\n' && buffer[end] != '\r')
        ++end;
    return buffer.mid(start, end - start);
}

bool FoundPastStart(const QByteArray& buffer, const QByteArray& phrase, qsizetype* at = nullptr)
{
    const qsizetype i = buffer.indexOf(phrase);
    if (at)
        *at = i;
    return i > 0;
}

} // namespace

QByteArray CHalvaneDoc::PendingMid(int from, int length) const
{
    return pendingInput.mid(m_head + from, length);
}

int CHalvaneDoc::PendingIndexOf(char c, int from) const
{
    const qsizetype i = pendingInput.indexOf(c, m_head + from);
    return i < 0 ? -1 : int(i) - m_head;
}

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

int CHalvaneDoc::Process(const QByteArray* data)
{
    Compact();
    if (!leftoverInput.isEmpty()) {
        pendingInput.prepend(leftoverInput);
        leftoverInput.clear();
    }
    if (data)
        pendingInput.append(*data);
    if (HoldInput(data))
        return 0;
    if (--processNesting != 0)
        return 0; // an outer pass takes the appended bytes
    const QPointer<CHalvaneDoc> self(this);
    int consumedTotal = 0;
    int extraChanged = 0;
    bool firstPass = true;
    do {
        const int result = RunPass(consumedTotal, extraChanged);
        if (!self)
            return 1;
        const int count = (firstPass && data ? int(data->size()) : consumedTotal) + extraChanged;
        firstPass = false;
        consumedTotal = 0;
        extraChanged = 0;
        RequestRepaint(count);
        if (result != HostCommandHandler::Continue) {
            processNesting = 1;
            return result;
        }
    } while (processNesting++ != 0);
    return 0;
}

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
    const qsizetype at = data->indexOf("\x1b" "A");
    const qsizetype dataStart = pendingInput.size() - data->size();
    if (locked) {
        if (at < 0)
            return true;
        // What was held before stays held; only the new data runs now.
        leftoverInput = pendingInput.left(dataStart);
        pendingInput = *data;
        return false;
    }
    if (at < 0)
        return false;
    const qsizetype start = dataStart + at;
    const qsizetype lineFeed = pendingInput.indexOf('\n', start);
    const qsizetype end = lineFeed < 0 ? pendingInput.size() : lineFeed + 1;
    leftoverInput.append(pendingInput.mid(start, end - start));
    pendingInput.remove(start, end - start);
    return true;
}

int CHalvaneDoc::RunPass(int& consumedTotal, int& extraChanged)
{
    if (paused || (m_view && m_view->runningProgramCount() > 0))
        return HostCommandHandler::Continue;
    // Bytes of a file transfer are no banner.
    if (!loginArmed && !m_transferHook)
        ScanPasswordChange();
    if (m_loginHook && m_loginHook->statusWindowOpen() && ScanLoginTexts())
        return HostCommandHandler::EndPass;

    const QPointer<CHalvaneDoc> self(this);
    while (PendingSize() > 0) {
        // Printable bytes no rule of the byte path can reach go in one go:
        // no login step armed, output shown, no map's output watch.
        const unsigned char first = PendingAt(0);
        if (first >= 0x20 && first < 0x80 && !loginArmed && !screenOutputOff && !mapDoc) {
            const auto* text = reinterpret_cast<const unsigned char*>(pendingInput.constData()) + m_head;
            const int col = screen.cursorCol;
            if (const int run = screen.writePlainRun(text, PendingSize())) {
                Consume(run);
                consumedTotal += run;
                if (m_view)
                    for (int k = 1; k <= run; ++k)
                        m_view->cursorStepped(col + k, screen.cursorRow);
                continue;
            }
        }
        const int before = PendingSize();
        const int result = Step(PendingAt(0), extraChanged);
        if (!self)
            return HostCommandHandler::EndPass;
        if (result != HostCommandHandler::Continue) {
            Compact();
            return result;
        }
        const int after = PendingSize();
        if (after == before)
            break; // a sequence waits for more bytes
        consumedTotal += std::max(0, before - after);
        if (m_view)
            m_view->cursorStepped(screen.cursorCol, screen.cursorRow);
    }
    Compact();
    return HostCommandHandler::Continue;
}

int CHalvaneDoc::Step(unsigned char b, int& extraChanged)
{
    if (b >= 0x80)
        return HandlePrivateByte(b);
    if (b >= 0x20) {
        Consume(1);
        if (loginArmed && (b == 'U' || b == 'S' || b == 'C')) {
            Compact();
            if (m_loginHook)
                m_loginHook->runLoginScript(*this, 0);
            return HostCommandHandler::EndPass;
        }
        return screenOutputOff ? 0 : PutChar(b);
    }
    return HandleControlByte(b, extraChanged);
}

int CHalvaneDoc::HandleControlByte(unsigned char b, int& extraChanged)
{
    switch (b) {
    case 0x00: // a NUL carries nothing; it must not become an attribute cell
        Consume(1);
        return 0;
    case 0x07:
        if (options.bellOn) {
            emit bell();
            if (!m_environment->playSoundEvent(5))
                m_environment->messageBeep(0);
        }
        ++extraChanged;
        Consume(1);
        return 0;
    case 0x08:
        Backspace();
        return 0;
    case 0x09:
        Tab();
        emit keyboardLockChanged(false);
        ++extraChanged;
        Consume(1);
        return 0;
    case 0x0A:
        LineFeed();
        Consume(1);
        return 0;
    case 0x0B:
        CursorUp();
        return 0;
    case 0x0C:
        CursorRight(false);
        Consume(1);
        return 0;
    case 0x0D:
        CarriageReturn();
        Consume(1);
        return 0;
    case 0x0E:
    case 0x0F:
        emit keyboardLockChanged(b == 0x0F);
        ++extraChanged;
        Consume(1);
        return 0;
    case 0x12:
    case 0x18:
        return DelegateHostCommand(b); // pass-through printing
    case 0x1B:
        return ParseEscapeSequence();
    case 0x1E:
        HomeCursor();
        Consume(1);
        return 0;
    default:
        if (screenOutputOff) {
            Consume(1);
            return 0;
        }
        return PutRawByte();
    }
}

int CHalvaneDoc::HandlePrivateByte(unsigned char b)
{
    if (b == 0x80) {
        Consume(1);
        return 0;
    }
    if (b <= 0xD7 || b == 0xE9 || b == 0xEA || b == 0xF6) {
        if (screenOutputOff) {
            Consume(1);
            return 0;
        }
        return PutRawByte();
    }
    switch (b) {
    case 0xD9:
    case 0xE8:
    case 0xDA:
    case 0xF9:
        Consume(1);
        DelegateTakenCommand(b, -1);
        return 0;
    case 0xDC:
    case 0xF7:
        if (m_loginHook) {
            Compact();
            return m_loginHook->runLoginScript(*this, b == 0xF7 ? 1 : 0);
        }
        qCWarning(lcTerminal, "login script step 0x%02X without login automation", b);
        Consume(1);
        return 0;
    case 0xDD:
        EndHostWait();
        Consume(1);
        return 0;
    case 0xDE:
        if (PendingSize() < 2)
            return 0;
        {
            const int command = PendingAt(1);
            Consume(2);
            DelegateTakenCommand(b, command);
        }
        return 0;
    case 0xE0:
        Consume(1);
        return RunSessionProgram(2, 3, true);
    case 0xE4:
        Consume(1);
        Send("990980   W", 1);
        return 0;
    case 0xE5:
        Consume(1);
        return RunSessionProgram(4, 5, false);
    case 0xE6:
    case 0xE7:
        emit underlineChanged(b == 0xE6);
        Consume(1);
        return 0;
    case 0xEC:
        screen.RestoreAttributeMap();
        Consume(1);
        return 0;
    case 0xEE:
        SetBackgroundCommand();
        return 0;
    case 0xF3:
    case 0xF4:
        signOffKeysAllowed = b == 0xF3;
        Consume(1);
        return 0;
    case 0xF5:
        if (PendingSize() < 2)
            return 0;
        if (PendingAt(1) < '0' || PendingAt(1) > '7') {
            screen.attributeMap['t'] = 't';
            screen.attributeMap['v'] = 'v';
        }
        Consume(2);
        return 0;
    case 0xF8:
        ClearTouchText();
        Consume(1);
        return 0;
    case 0xFC:
        Consume(1);
        return RunSessionProgram(6, -1, false);
    case 0xFF:
        Consume(1);
        if (options.disconnectOn255 && m_connection) {
            Compact();
            m_connection->dropLine();
        }
        return 0;
    default:
        // 0xD8, 0xFB local commands; 0xDB, 0xED, 0xEF to 0xF2 lab line;
        // 0xDF text editor; 0xE1 to 0xE3 automation and identity; 0xEB
        // command block; 0xFA stored screen; 0xFD, 0xFE file transfer.
        return DelegateHostCommand(b);
    }
}

int CHalvaneDoc::DelegateHostCommand(unsigned char lead)
{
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
    QByteArray commandLine = GetSessionParameter(programIndex, true);
    if (argumentIndex >= 0) {
        const QByteArray argument = GetSessionParameter(argumentIndex, true);
        commandLine += ' ' + (fullPath ? MakeCurrentDirPath(argument) : argument);
    }
    Compact();
    m_environment->runLocalProgram(commandLine);
    return HostCommandHandler::EndPass;
}

void CHalvaneDoc::ScanPasswordChange()
{
    passwordChangeKind = -1;
    // Every banner holds this; most passes end here without copying the text.
    if (QByteArrayView(pendingInput).sliced(m_head).indexOf(QByteArrayView("assword for")) < 0)
        return;
    const QByteArray buffer = pendingInput.mid(m_head);
    qsizetype phraseAt = -1;
    for (int kind : {1, 2, 0}) {
        qsizetype at = -1;
        if (FoundPastStart(buffer, PasswordChangePhrases[kind], &at)) {
            passwordChangeKind = kind;
            phraseAt = at + PasswordChangePhrases[kind].size();
        }
    }
    if (passwordChangeKind < 0 || !m_loginHook)
        return;
    if (phraseAt < buffer.size() && buffer[phraseAt] == ' ')
        ++phraseAt;
    const char end = passwordChangeKind == 2 ? '.' : '\n';
    const qsizetype endAt = buffer.indexOf(end, phraseAt);
    if (endAt < 0)
        return; // the name has not arrived yet
    QByteArray name = buffer.mid(phraseAt, endAt - phraseAt);
    if (passwordChangeKind == 2)
        name += '\r';
    if (m_loginHook->acceptPasswordChangeUser(*this, passwordChangeKind, name))
        loginArmed = 1;
}

int CHalvaneDoc::ScanLoginTexts()
{
    const QByteArray buffer = pendingInput.mid(m_head);
    for (const char* phrase : {"exceeded", "already logged", "expire in"}) {
        qsizetype at = -1;
        if (FoundPastStart(buffer, phrase, &at))
            m_loginHook->showStatusLine(LineAround(buffer, at));
    }
    qsizetype at = -1;
    if (FoundPastStart(buffer, "oo many logins for", &at)) {
        m_loginHook->showStatusLine(LineAround(buffer, at));
        return 1;
    }
    return 0;
}

void CHalvaneDoc::EndHostWait()
{
    if (m_loginHook)
        m_loginHook->endHostWait(*this);
    screenOutputOff = 0;
    emit waitCursorEnded();
}

void CHalvaneDoc::ClearTouchText()
{
    if (!touchActive)
        return;
    touchActive = 0;
    touchText.clear();
    emit touchTextChanged(touchText);
    emit caretVisibleChanged(true);
}

void CHalvaneDoc::SetBackgroundCommand()
{
    const int close = PendingIndexOf(char(0xEE), 1);
    if (close < 0)
        return; // waits for the closing byte
    const QByteArray name = PendingMid(1, close - 1);
    Consume(close + 1);
    emit backgroundCommand(name);
}
