#pragma once

#include "HostCommandCodes.h"
#include "HostCommandContext.h"
#include "HostCommandRoutine.h"

#include <HostCommandHandler.h>
#include <PrivateBytes.h>

#include <QObject>
#include <QString>
#include <QTimer>

class OfficeSuite;

// The host's word processor commands: which local editors this PC offers
// (command 0xCD, private bytes 0xD9 and 0xE8), and a document opened in
// the office suite (private byte 0xDE with its view code: the session's
// RTF file; command 0xDF: view code and file, with a completion reply).
// While the document is open the watch holds the session's keys back;
// once the suite has closed it, "\rWordIsDoneDude\r" goes to the host.
class WordAutomation : public QObject, public HostCommandRoutine, public HostCommandHandler
{
    Q_OBJECT

public:
    static constexpr unsigned char Codes[] = {HostCommandCodes::EditorType, HostCommandCodes::Word};
    static constexpr unsigned char Leads[] = {PrivateBytes::EditorTypeQuery, PrivateBytes::Word,
                                              PrivateBytes::EditorTypeQueryAlso};
    static constexpr int WatchIntervalMs = 2000;
    static constexpr char CompletionText[] = "\rWordIsDoneDude\r";

    WordAutomation(HostCommandContext& context, OfficeSuite& suite);

    // HostCommandRoutine: 0xCD and 0xDF.
    int run(CHalvaneDoc& doc, unsigned char code, const QByteArray& argument) override;
    // HostCommandHandler: 0xD9, 0xE8 and 0xDE, whose bytes the document takes.
    int handleHostCommand(CHalvaneDoc& doc, unsigned char lead) override;
    void handleTakenCommand(CHalvaneDoc& doc, unsigned char lead, int argument) override;

    // Opens the file (the session's RTF file when empty) in view 1 or 2.
    void OnHostCmdWord(int viewCode, bool replyWanted, const QByteArray& file);
    // 1 when no watched document is open any more (the watch then ends),
    // 0 while it is; without quiet the user is reminded to finish it.
    int WatchWordDocument(bool quiet);
    // The line has dropped: the watch ends without telling the host.
    void StopWatch();
    // The editor types, each line after a line feed when prefix is set.
    void OnHostCmdEditorType(bool prefix);

private:
    // False when the suite could not be started.
    bool StartSuite();
    void OpenDocument(int viewCode);
    void AttachTemplateAndRunInit();
    void DocumentFinished(bool missing);
    void Log(const QByteArray& line);

    HostCommandContext& m_context;
    OfficeSuite& m_suite;
    QByteArray wordDocName;
    QString m_documentPath;
    bool wordWatchOn = false;
    bool wordCompletionPending = false;
    QTimer m_watchTimer;
};
