#pragma once

#include "HostCommandState.h"
#include "OpenBlockGuard.h"

#include <HalvaneDoc.h>
#include <HostCommandHandler.h>

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>

class HostApplication;
class HostCommandRoutine;
class HostFrame;
class IniFile;
class PointsDialog;
class SessionEnvironment;
class StationConnection;

// The host command layer of one session document: it takes the 0xEB command
// blocks off the document's pending input one command at a time, handles
// the codes that need nothing more than the application, frame or view,
// keeps the one-shot run and transfer options and the workstation
// variables, and hands every other code, private byte and taken command to
// the handler installed for it. The constructor installs it as the
// document's command handler.
class CHostCommandDispatcher : public QObject, public HostCommandHandler
{
    Q_OBJECT

public:
    // openGuard bounds a command that has not closed (the session passes
    // the standard one).
    CHostCommandDispatcher(CHalvaneDoc& doc, HostApplication& app, HostFrame& frame,
                           OpenBlockGuard openGuard, QObject* parent = nullptr);
    ~CHostCommandDispatcher() override;

    // Wiring (none of these is owned; all may be null).
    // The environment the document was given (Word watch, frame commands).
    void setEnvironment(SessionEnvironment* environment);
    void setStationConnection(StationConnection* connection) { m_connection = connection; }
    // The INI file of the report's options; the process's profile when null.
    void setPointsDialog(PointsDialog* dialog) { m_pointsDialog = dialog; }
    // The handler of a command-block code whose work is done elsewhere.
    void setRoutine(unsigned char code, HostCommandRoutine* routine);
    // The handler of a private byte (or taken command) the document hands
    // over other than 0xEB.
    void setPrivateByteHandler(unsigned char lead, HostCommandHandler* handler);

    // HostCommandHandler.
    int handleHostCommand(CHalvaneDoc& doc, unsigned char lead) override;
    void handleTakenCommand(CHalvaneDoc& doc, unsigned char lead, int argument) override;

    // One command off the front of the pending input, which begins with
    // 0xEB. Nonzero: stop processing at once.
    int DispatchHostCommand();
    // Sends the workstation report, ended by EOT.
    void WorkstationReport();
    // Host commands 0xC6, 0xC7 and 0xC8; the connection road uses 0xC8.
    void SetWorkstationVariable(unsigned char code, const QByteArray& text);

    SessionEnvironment& environment() const { return *m_environment; }
    HostCommandState& state() { return m_state; }
    const HostCommandState& state() const { return m_state; }

private:
    int RunCommand(unsigned char code, const QByteArray& argument);
    bool RunOptionCommand(unsigned char code, const QByteArray& argument);
    bool RunReplyCommand(unsigned char code, const QByteArray& argument);
    bool RunForwardCommand(unsigned char code, const QByteArray& argument);
    // 0xA3: the host moves the current folder, within hostFolders() only.
    void SetCurrentFolder(const QByteArray& argument);
    int RunRoutine(unsigned char code, const QByteArray& argument);
    int RunPointsDialog(const QByteArray& argument);
    void Reply(const QByteArray& text, bool force);
    void WaitOrDropOpenCommand();
    void ResumeAfterTimeout();

    CHalvaneDoc& m_doc;
    QPointer<CHalvaneDoc> m_docAlive;
    HostApplication& m_app;
    HostFrame& m_frame;
    SessionEnvironment* m_environment;
    StationConnection* m_connection = nullptr;
    PointsDialog* m_pointsDialog = nullptr;
    std::array<HostCommandRoutine*, 256> m_routines{};
    std::array<HostCommandHandler*, 256> m_privateByteHandlers{};
    HostCommandState m_state;
    OpenBlockGuard m_openGuard;
    QTimer m_openTimer;
};
