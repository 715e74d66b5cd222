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
    if (!hostData.leftoverInput.isEmpty()) {
        pendingInput.prepend(hostData.leftoverInput);
        hostData.leftoverInput.clear();
    }
    if (data)
        pendingInput.append(*data);
    if (HoldInput(data))
        return 0;
    if (--hostData.processNesting != 0)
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
        m_terminal.RequestRepaint(count);
        if (result != HostCommandHandler::Continue) {
            hostData.processNesting = 1;
            return result;
        }
    } while (hostData.processNesting++ != 0);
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
        hostData.leftoverInput = pendingInput.left(dataStart);
        pendingInput = *data;
        return false;
    }
    if (at < 0)
        return false;
    const qsizetype start = dataStart + at;
    const qsizetype lineFeed = pendingInput.indexOf('\n', start);
    const qsizetype end = lineFeed < 0 ? pendingInput.size() : lineFeed + 1;
    hostData.leftoverInput.append(pendingInput.mid(start, end - start));
    pendingInput.remove(start, end - start);
    return true;
}

int CHalvaneDoc::RunPass(int& consumedTotal, int& extraChanged)
{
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
        const int result = Step(extraChanged);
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

HostToken CHalvaneDoc::NextToken() const
{
    return HostStreamTokenizer(screen.screenCols).next(QByteArrayView(pendingInput).sliced(m_head));
}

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
        Consume(2);
        DelegateTakenCommand(b, token.first);
        return 0;
    case 0xE0:
        Consume(1);
        return RunSessionProgram(2, 3, true);
    case 0xE4:
        Consume(1);
        Send("990980   W", true);
        return 0;
    case 0xE5:
        Consume(1);
        return RunSessionProgram(4, 5, false);
    case 0xE6:
    case 0xE7:
        m_terminal.SetUnderline(b == 0xE6);
        Consume(1);
        return 0;
    case 0xEC:
        screen.RestoreAttributeMap();
        Consume(1);
        return 0;
    case 0xEE:
        Consume(token.length);
        emit backgroundCommand(token.text);
        return 0;
    case 0xF3:
    case 0xF4:
        signOffKeys.allowed = b == 0xF3;
        Consume(1);
        return 0;
    case 0xF5:
        if (token.first < '0' || token.first > '7') {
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
    default: // 0xFF
        Consume(1);
        if (HostConnection* const line = connection(); options.disconnectOn255 && line) {
            Compact();
            line->dropLine();
        }
        return 0;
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
    m_terminal.screenOutputOff = 0;
    emit waitCursorEnded();
}

void CHalvaneDoc::ClearTouchText()
{
    m_terminal.LeaveTouchMode();
}
