/*
 * Answers the host's question about local editors and takes a document through the office suite,
 * from opening to the notice that it is done. run() and handleTakenCommand() lead into the same
 * two handlers; they differ in the form of the reply and in where view code and file name come
 * from. Opening a document sets wordWatchOn, and a timer then looks at the document's lock until
 * it is released. An owed completion string is kept in wordCompletionPending until
 * DocumentFinished() ends the watch.
 */
#include "WordAutomation.h"

#include "HostCommandCodes.h"
#include "HostCommandDispatcher.h"
#include "HostCommandLog.h"
#include "OfficeFiles.h"

#include <Cp1252.h>
#include <DocumentLock.h>
#include <HalvaneDoc.h>
#include <MessageBox.h>
#include <OfficeSuite.h>
#include <SystemSettings.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace Code = HostCommandCodes;

namespace {

constexpr int RtfFileParameter = 11;
const char* const TemplateName = "torvtoolbar.dot";
const char* const InitMacro = "TORVDocumentInit";

void Show(const QByteArray& text)
{
    MessageBox::show(FromCp1252(text));
}

// A template the host wrote is taken only when the site lists its SHA-256
// digest (site setting "OfficeTemplateDigests", ';' separated): documents
// from outside may carry code.
bool SiteApprovedTemplate(const QString& path)
{
    QFile file(path);
    // A template that cannot be read counts as not approved.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
    // toHex() writes lower case, so each listed entry is trimmed and lowered before the
    // comparison. An empty entry, as from a doubled ';', cannot equal the 64 hex digits of a
    // digest.
    for (const QByteArray& listed : SystemSettings::value("OfficeTemplateDigests", {}).split(';'))
        if (listed.trimmed().toLower() == digest)
            return true;
    return false;
}

} // namespace

WordAutomation::WordAutomation(HostCommandContext& context, OfficeSuite& suite)
    : m_context(context), m_suite(suite)
{
    m_watchTimer.setInterval(WatchIntervalMs);
    // The timer's looks are quiet; otherwise the reminder box would come up every two seconds
    // while the user is still editing.
    connect(&m_watchTimer, &QTimer::timeout, this, [this] { WatchWordDocument(true); });
}

int WordAutomation::run(CHalvaneDoc&, unsigned char code, const QByteArray& argument)
{
    // For the document command the first argument byte is the view code and the rest the file
    // name: byte 2 followed by "A.RTF" opens A.RTF in view 2. The cast keeps bytes above 0x7F from
    // turning negative. Without a view code byte nothing is done.
    if (code == Code::EditorType)
        OnHostCmdEditorType(true);
    else if (!argument.isEmpty())
        OnHostCmdWord(static_cast<unsigned char>(argument[0]), true, argument.mid(1));
    return HostCommandHandler::Continue;
}

int WordAutomation::handleHostCommand(CHalvaneDoc& doc, unsigned char lead)
{
    // The document hands these over with their bytes taken; a lead that
    // comes here alone is taken the same way.
    doc.pendingInput.remove(0, 1);
    // -1 stands for "no view code came along"; for the Word lead it ends up as the "unchanged"
    // view.
    handleTakenCommand(doc, lead, -1);
    return Continue;
}

void WordAutomation::handleTakenCommand(CHalvaneDoc&, unsigned char lead, int argument)
{
    // This way in carries no file name and wants no completion string, so the name comes from the
    // session parameter. Both editor type leads take the else branch and are answered without the
    // leading line feed.
    if (lead == PrivateBytes::Word)
        OnHostCmdWord(argument, false, {});
    else
        OnHostCmdEditorType(false);
}

void WordAutomation::OnHostCmdEditorType(bool prefix)
{
    const DocumentOptions& options = m_context.doc.options;
    const QByteArray lead = prefix ? "\n" : "";
    // The word processor and the edit boxes are answered in separate lines, in this order. With
    // prefix set, wpInterface 1 and editBoxes on, the host gets "\nWORD\n" and then "\nEDIT\n".
    if (options.wpInterface == 0)
        m_context.doc.Send(lead + "NONE\n", true);
    else if (options.wpInterface == 1)
        m_context.doc.Send(lead + "WORD\n", true);
    m_context.doc.Send(lead + (options.editBoxes ? "EDIT\n" : "NONE\n"), true);
}

void WordAutomation::Log(const QByteArray& line)
{
    OfficeFiles::Log(m_context.windows, line);
}

void WordAutomation::OnHostCmdWord(int viewCode, bool replyWanted, const QByteArray& file)
{
    QByteArray name = file.isEmpty() ? m_context.doc.GetSessionParameter(RtfFileParameter, true) : file;
    // Only the part before the first '|' is the file name: "LETTER.RTF|X" becomes "LETTER.RTF".
    const qsizetype bar = name.indexOf('|');
    if (bar >= 0)
        name.truncate(bar);
    wordDocName = name;
    Log(QByteArray(48, '-'));
    Log(QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("dddd MMMM dd HH:mm:ss yyyy")).toLatin1()
        + " - Switching to Word - Filename " + wordDocName);

    m_documentPath = OfficeFiles::InCurrentFolder(wordDocName);
    if (m_documentPath.isEmpty())
        return;
    // This check must come before the suite is asked to open the document: afterwards the
    // document's own lock would trigger it.
    if (DocumentLock::isOpenInSuite(m_documentPath)) {
        Show("You are already editing a document in another\nwindow on this pc.");
        return;
    }
    if (StartSuite())
        OpenDocument(viewCode);
    else
        Show("Could not find Microsoft\nWord 95 or Word 97.");

    if (replyWanted) {
        // With no watch on, for instance because the suite did not start, there is no closing to
        // wait for and the completion string goes out at once. Otherwise it is owed until
        // DocumentFinished().
        if (!wordWatchOn) {
            m_context.doc.Send(CompletionText, true);
            Log("Sent Complicated Completion String");
        } else {
            wordCompletionPending = true;
        }
    }
    if (wordWatchOn) {
        Log("Starting Timer To Monitor Document");
        // start() on a running timer begins a fresh interval, so a repeated command does not add a
        // second timer.
        m_watchTimer.start();
    }
}

bool WordAutomation::StartSuite()
{
    if (m_suite.running())
        return true;
    Log("Started Word 97 or greater");
    return m_suite.start();
}

void WordAutomation::OpenDocument(int viewCode)
{
    const QString view = viewCode == 1   ? QStringLiteral("normal")
                         : viewCode == 2 ? QStringLiteral("print")
                                         : QStringLiteral("unchanged");
    // A document that does not open leaves no lock: the watch ends at its
    // first look.
    m_suite.request("open-document", {m_documentPath, view});
    // Other view codes still open the document; the message only says that its view was left as it
    // was.
    if (viewCode != 1 && viewCode != 2)
        Show("Second Code not Supported.");
    // Set before the template is handled, so the document is watched even when the template is
    // refused or the macro fails.
    wordWatchOn = true;
    AttachTemplateAndRunInit();
}

void WordAutomation::AttachTemplateAndRunInit()
{
    const QString templatePath = QDir::current().absoluteFilePath(QString::fromLatin1(TemplateName));
    // A missing template skips only the attaching, and the macro is still requested. A template
    // that is refused or cannot be attached returns early, so the macro is not run.
    if (QFileInfo::exists(templatePath)) {
        if (!SiteApprovedTemplate(templatePath)) {
            qCWarning(lcHostCommand) << TemplateName << "not attached: its digest is not on the site's list";
            Log("Unable tp attach torvtoolbar.dot template");
            return;
        }
        if (!m_suite.request("attach-template", {m_documentPath, templatePath}).ok) {
            Log("Unable tp attach torvtoolbar.dot template");
            return;
        }
        Log("Attached torvtoolbar.dot template");
    }
    if (!m_suite.request("run-macro", {m_documentPath, QString::fromLatin1(InitMacro)}).ok)
        Log("Unable tp attach torvtoolbar.dot template");
}

int WordAutomation::WatchWordDocument(bool quiet)
{
    if (!wordWatchOn) {
        m_watchTimer.stop();
        return 1;
    }
    // The order of these checks matters: a suite that is not running holds no document open, so
    // the watch ends here without a look at the file or its lock.
    if (!m_suite.running()) {
        DocumentFinished(false);
        return 1;
    }
    if (!QFileInfo::exists(m_documentPath)) {
        Log("Check for Word Document Missing! - " + wordDocName);
        Log("Check for Word Document Closed");
        DocumentFinished(true);
        return 1;
    }
    // A lock that is still held is the one case that keeps the watch going and returns 0.
    if (DocumentLock::isOpenInSuite(m_documentPath)) {
        if (!quiet) {
            Show("You must first complete the document which\nis currently open in Microsoft Word\n"
                 "before you may continue.\n");
            m_suite.request("activate", {m_documentPath});
        }
        return 0;
    }
    Log("Check for Word Document Closed");
    DocumentFinished(false);
    return 1;
}

void WordAutomation::StopWatch()
{
    wordWatchOn = false;
    wordCompletionPending = false;
    m_watchTimer.stop();
}

void WordAutomation::DocumentFinished(bool missing)
{
    // Both flags are cleared before Send(), so a call that came back in here during the send would
    // find nothing left to report.
    wordWatchOn = false;
    if (wordCompletionPending) {
        wordCompletionPending = false;
        // A document that is gone was not edited: the host is not told it was.
        if (!missing) {
            m_context.doc.Send(CompletionText, true);
            Log("Sent Complicated Completion String");
        }
    }
    if (m_watchTimer.isActive()) {
        Log("Stopped Monitoring Word Document ");
        m_watchTimer.stop();
    }
}
