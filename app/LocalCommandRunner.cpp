/*
 * Carries one host request through its stages: read two file names and a command, receive a file,
 * run the program, answer, send a file, clean up. handleHostCommand is entered again and again,
 * and the flags in m_run record which stages are done, so each pass resumes where the last one
 * stopped. Throughout, the lead byte stays at index 0 of the pending input, and Finish removes it
 * at the end.
 */
#include "LocalCommandRunner.h"

#include "FileTransferStarter.h"
#include "HalvaneApp.h"
#include "SessionWindow.h"

#include <HalvaneDoc.h>
#include <HalvaneView.h>
#include <HostCommandDispatcher.h>
#include <HostCommandLog.h>
#include <LocalCommandText.h>
#include <LocalProgramRunner.h>
#include <LoginCredentials.h>
#include <RunOptions.h>
#include <TransferFiles.h>
#include <TransferHook.h>

#include <QFile>

namespace {

// The host sends this word in place of a file name when there is no file; it also marks a send
// that has been started.
const QByteArray NoFile = "NONE";

QByteArray WithoutCr(QByteArray text)
{
    while (text.endsWith('\r'))
        text.chop(1);
    return text;
}

bool Named(const QByteArray& file)
{
    return !file.isEmpty() && file != NoFile;
}

} // namespace

LocalCommandRunner::LocalCommandRunner(CSessionWindow& window, CHalvaneApp& app, FileTransferStarter& transfers)
    : m_window(window), m_app(app), m_transfers(transfers)
{
}

bool LocalCommandRunner::ReadName(QByteArray& text, QByteArray& name)
{
    // The search starts at 1 to skip the lead byte. With "in.txt NONE " after that byte, the space
    // is at 7, the name is the 6 characters before it, and 7 characters are removed, so the next
    // name again starts at 1.
    const qsizetype space = text.indexOf(' ', 1);
    if (space < 0)
        return false;
    name = text.mid(1, space - 1);
    text.remove(1, space);
    return true;
}

int LocalCommandRunner::handleHostCommand(CHalvaneDoc& doc, unsigned char lead)
{
    QByteArray& text = doc.pendingInput;
    if (!m_run.receiveRead) {
        // Nothing is consumed while the name is incomplete, so the next pass reads it from its
        // start.
        if (!ReadName(text, m_run.receiveFile))
            return Continue;
        m_run.receiveRead = true;
    }
    if (!m_run.sendRead) {
        if (!ReadName(text, m_run.sendFile))
            return Continue;
        // sendFile is overwritten once the transfer starts, so Finish needs this second copy.
        m_run.sentFile = m_run.sendFile;
        m_run.sendRead = true;
    }
    if (!m_run.commandRead) {
        // The command ends at a second copy of the lead byte, which is removed with it; the first
        // copy stays.
        const qsizetype close = text.indexOf(char(lead), 1);
        if (close < 0)
            return Continue;
        QByteArray command = text.mid(1, close - 1);
        text.remove(1, close);
        while (!command.isEmpty() && QChar(command.back()).isSpace())
            command.chop(1);
        m_run.command = command;
        m_run.commandRead = true;
        Prepare(doc);
    }
    // A running transfer takes the host's text, and later stages wait for it. If this text ends
    // the transfer, the same pass goes on.
    if (TransferHook* transfer = doc.transfers().fileTransfer()) {
        transfer->processHostText(text);
        if (doc.transfers().fileTransfer())
            return Continue;
    }
    RunOptions& options = m_window.dispatcher().state().runOptions;
    if (!m_run.started) {
        // Set before anything is run, so that later passes do not start the program a second time.
        m_run.started = true;
        if (!options.runStatusText.isEmpty()) {
            qCInfo(lcHostCommand, "local command status: %s", options.runStatusText.constData());
            options.runStatusText.clear();
        }
        // An empty command runs nothing and gets no exit-code answer; the request is then just
        // file transfers.
        if (!m_run.command.isEmpty())
            StartProgram(lead);
        options.runHidden = 0;
        options.runWait = 1;
    }
    LocalProgramRunner& programs = m_window.view().programs();
    // The answer and the send wait until the view's runner counts no running program.
    if (programs.GetRunningProgramCount() > 0)
        return EndPass;
    if (m_run.commandRun) {
        // Cleared so that the passes after the send transfer do not answer again.
        m_run.commandRun = false;
        m_run.command.clear();
        // The reply text goes out before the exit code and is emptied, so it is sent once. An exit
        // code of 3 is then answered as "3\r".
        if (!options.runReplyText.isEmpty())
            doc.Send(std::exchange(options.runReplyText, QByteArray()), false);
        doc.Send(programs.lastRunSucceeded() ? QByteArray::number(programs.lastExitCode()) + '\r'
                                             : QByteArray("NOTFOUND\r"),
                 false);
    }
    if (Named(m_run.sendFile)) {
        // Replacing the name with NONE makes the next pass skip this step and reach Finish when
        // the transfer is over.
        m_transfers.startTransfer(doc, std::exchange(m_run.sendFile, NoFile), false);
        return Continue;
    }
    Finish(doc);
    return Continue;
}

void LocalCommandRunner::Prepare(CHalvaneDoc& doc)
{
    if (Named(m_run.sendFile) && !m_run.command.isEmpty()) {
        // Emptying the file before the run keeps old contents from being sent as the program's
        // output. With no command the existing file is itself what is sent, so it is left alone. A
        // failure is logged and the request goes on.
        QFile file(QString::fromLocal8Bit(TransferFiles::ConfinedPath(m_run.sendFile)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qCWarning(lcHostCommand, "the send file %s could not be emptied", m_run.sendFile.constData());
    }
    if (Named(m_run.receiveFile))
        m_transfers.startTransfer(doc, m_run.receiveFile, true);
}

void LocalCommandRunner::StartProgram(unsigned char lead)
{
    const LoginCredentials& login = theLoginCredentials();
    LocalCommandText::Credentials credentials{WithoutCr(login.loginName()), WithoutCr(login.loginPassword()),
                                              m_app.station().hostAddress};
    const RunOptions& options = m_window.dispatcher().state().runOptions;
    LocalProgramRunner& programs = m_window.view().programs();
    // The command is logged as the host sent it: substituted values never.
    qCInfo(lcHostCommand, "local command 0x%02X: %s", lead, m_run.command.constData());
    // A shell parses the filled-in line again, which an argument vector does not undergo, so each
    // way of running has its own substitution.
    if (lead == 0xFB) {
        QByteArray command = LocalCommandText::SubstituteForShell(m_run.command, credentials);
        programs.RunShellCommand(command, options.runHidden, options.runWait);
        WipeSecret(command);
    } else {
        programs.RunProgram(LocalCommandText::SubstituteInArguments(m_run.command, credentials), options.runHidden,
                            options.runWait);
    }
    WipeSecret(credentials.password);
    // Set even when the start fails, so that the host gets its "NOTFOUND" answer.
    m_run.commandRun = true;
}

void LocalCommandRunner::Finish(CHalvaneDoc& doc)
{
    RunOptions& options = m_window.dispatcher().state().runOptions;
    // The delete flags must be read before resetRunOptions below.
    if (options.runDeleteReceived && Named(m_run.receiveFile))
        QFile::remove(QString::fromLocal8Bit(TransferFiles::ConfinedPath(m_run.receiveFile)));
    if (options.runDeleteSent && Named(m_run.sentFile))
        QFile::remove(QString::fromLocal8Bit(TransferFiles::ConfinedPath(m_run.sentFile)));
    options.resetRunOptions();
    // Clears all stage flags, so the next request starts with reading its names.
    m_run = Run();
    doc.pendingInput.remove(0, 1);
}

// The document hands 0xD8 and 0xFB over with their bytes, never as taken
// commands.
void LocalCommandRunner::handleTakenCommand(CHalvaneDoc&, unsigned char, int) {}
