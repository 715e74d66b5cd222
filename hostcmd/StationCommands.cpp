/*
 * Answers the station identity byte, switches touch mode on and replays stored screens. Identity
 * and stored screens are read straight from the document's pendingInput, so their handlers remove
 * the bytes they have used; touch mode arrives as a command already taken. A stored screen is put
 * back at the front of pendingInput, where it is processed like input from the host.
 */
#include "StationCommands.h"

#include "HostArguments.h"
#include "HostCommandDispatcher.h"
#include "HostCommandLog.h"
#include "WorkstationFactSources.h"

#include <HalvaneDoc.h>
#include <HalvaneView.h>
#include <IniFile.h>
#include <PrivateBytes.h>
#include <SessionEnvironment.h>

#include <QFile>

int StationCommands::handleHostCommand(CHalvaneDoc&, unsigned char lead)
{
    if (lead == PrivateBytes::StationIdentity)
        SendStationId();
    else if (lead == PrivateBytes::StoredScreen)
        InsertCachedScreen();
    return Continue;
}

void StationCommands::handleTakenCommand(CHalvaneDoc&, unsigned char lead, int)
{
    if (lead == PrivateBytes::TouchModeOn)
        OnHostCmdTouch();
}

void StationCommands::SendStationId()
{
    CHalvaneDoc& doc = m_context.doc;
    QByteArray terminal = m_context.ini.readString("TTY Configuration", "TTYREAL", "");
    // Short terminal numbers are filled with zeros on the left: "7" is sent as "007".
    while (terminal.size() < 3)
        terminal.prepend('0');
    doc.Send(terminal + ' ' + StationAddress(doc, m_context.connection), true);
    doc.SendChar('\r', true);
    doc.pendingInput.remove(0, 1);
}

void StationCommands::OnHostCmdTouch()
{
    CHalvaneDoc& doc = m_context.doc;
    const bool wasActive = doc.terminal().touchActive != 0;
    doc.terminal().touchActive = 1;
    doc.terminal().touchText = "TOUCH";
    emit doc.terminal().touchTextChanged(doc.terminal().touchText);
    // A waiting sign-off takes precedence: its command is posted once, as the flag is cleared
    // first, and the caret is left alone.
    if (doc.signOffKeys.pending) {
        doc.signOffKeys.pending = 0;
        m_context.dispatcher.environment().postCommand(CHalvaneDoc::SignOffKeysCommand);
        return;
    }
    // Only the change into touch mode sets the caret; a repeated command leaves it as it is.
    if (!wasActive && m_context.view)
        m_context.view->caret().SetCaretStyle(0, ViewCaret::CaretVisible);
}

void StationCommands::InsertCachedScreen()
{
    QByteArray& pending = m_context.doc.pendingInput;
    // The search starts at 1 because the same byte opens the command at 0. Until the closing byte
    // has arrived, pendingInput stays untouched.
    const qsizetype close = pending.indexOf(char(PrivateBytes::StoredScreen), 1);
    if (close < 0)
        return;
    const qsizetype blank = pending.indexOf(' ', 1);
    if (blank < 0 || blank > close) {
        // No record number: the command is refused whole.
        qCWarning(lcHostCommand, "stored screen without a record number refused");
        pending.remove(0, close + 1);
        return;
    }
    const QByteArray name = pending.mid(1, blank - 1).left(MaxStoredScreenName);
    const int n = HostArguments::Number(pending.mid(blank + 1, close - blank - 1));
    pending.remove(0, close + 1);
    // Record numbers count from 1; above 1000 the screen is not cleared.
    if (n < 1) {
        qCWarning(lcHostCommand, "stored screen %s: record %d refused", name.constData(), n);
        return;
    }
    const bool clear = n - 1 < 1000;
    // Record 1 is read from offset 0 after a clear; 1001 reads the same record without one.
    const qint64 record = clear ? n - 1 : n - 1001;
    const std::optional<QString> path = HostArguments::ConfinedPath(name);
    if (!path) {
        qCWarning(lcHostCommand, "stored screen file %s refused", name.constData());
        return;
    }
    if (clear)
        m_context.doc.terminal().ClearRegion();
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(record * RecordBytes))
        return;
    // Only the first 2000 bytes of each 2048-byte record are used, and zero bytes are dropped
    // before the text joins the input.
    QByteArray screen = file.read(RecordUsedBytes);
    screen.replace('\0', QByteArray());
    pending.prepend(screen);
}
