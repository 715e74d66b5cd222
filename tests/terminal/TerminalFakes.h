#pragma once

#include "CallLog.h"
#include "RecordingConnection.h"

#include <HalvaneDoc.h>
#include <HostCommandHandler.h>
#include <HostConnection.h>
#include <LoginHook.h>
#include <SessionEnvironment.h>
#include <TerminalViewHooks.h>
#include <TransferHook.h>

#include <QByteArray>
#include <QByteArrayList>
#include <set>

// The dispatcher stand-in: records each command and takes its lead byte (or
// through a terminator byte when set, waiting while it is missing).
class RecordingCommandHandler : public HostCommandHandler
{
public:
    explicit RecordingCommandHandler(CallLog& log) : m_log(log) {}
    // Takes the command off the front of pendingInput itself. With ';' as terminator and "\xF1"
    // "AB;C" pending, end is 3 and length 4, so it logs "command 0xF1 AB" and leaves "C".
    int handleHostCommand(CHalvaneDoc& doc, unsigned char lead) override
    {
        int length = 1;
        if (terminator >= 0) {
            // Starts at 1 so that a lead byte equal to the terminator does not end its own
            // command.
            const qsizetype end = doc.pendingInput.indexOf(char(terminator), 1);
            // An incomplete command is neither logged nor removed, so it can be handled whole once
            // the terminator is there. This returns Continue whatever result holds.
            if (end < 0)
                return Continue; // waits
            length = int(end) + 1;
        }
        // Must run before the removal, since the text is read from pendingInput. A lead followed
        // directly by its terminator has length 2 and logs a trailing space after the hex.
        m_log.add(QByteArray("command ") + hex(lead) + (length > 1 ? " " + doc.pendingInput.mid(1, length - 2) : QByteArray()));
        doc.pendingInput.remove(0, length);
        return result;
    }
    void handleTakenCommand(CHalvaneDoc&, unsigned char lead, int argument) override
    {
        m_log.add(QByteArray("taken ") + hex(lead) + " " + QByteArray::number(argument));
    }
    static QByteArray hex(unsigned char b)
    {
        // The prefix is joined after the upper-casing, so its x stays small: 10 gives 0x0A.
        return "0x" + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
    }

    // An int, so that a negative value can mean no terminator while every byte, 0 included, stays
    // usable.
    int terminator = -1;
    int result = Continue;

private:
    CallLog& m_log;
};

class FakeLogin : public LoginHook
{
public:
    explicit FakeLogin(CallLog& log) : m_log(log) {}
    int runLoginScript(CHalvaneDoc& doc, int which) override
    {
        m_log.add("login " + QByteArray::number(which));
        // The cast is needed where char is signed, since bytes from 0x80 up would compare as
        // negative. Ordinary text at the front is left in place.
        if (!doc.pendingInput.isEmpty() && static_cast<unsigned char>(doc.pendingInput[0]) >= 0x80)
            doc.pendingInput.remove(0, 1);
        return 0;
    }
    void endHostWait(CHalvaneDoc&) override { m_log.add("endwait"); }
    bool acceptPasswordChangeUser(CHalvaneDoc&, int kind, const QByteArray& name) override
    {
        m_log.add("password " + QByteArray::number(kind) + " " + name);
        // Exact comparison: while acceptName is empty, only an empty name is accepted.
        return name == acceptName;
    }
    bool statusWindowOpen() const override { return statusWindow; }
    void showStatusLine(const QByteArray& line) override { m_log.add("status " + line); }

    QByteArray acceptName;
    bool statusWindow = false;

private:
    CallLog& m_log;
};

// Answers from its fields and logs nothing, so view queries never appear in an expected call list.
class FakeView : public TerminalViewHooks
{
public:
    bool isHotAttribute(unsigned char code) const override { return hot.count(code) > 0; }
    int runningProgramCount() const override { return runningPrograms; }

    std::set<unsigned char> hot;
    int runningPrograms = 0;
};

class FakeEnvironment : public SessionEnvironment
{
public:
    explicit FakeEnvironment(CallLog& log) : m_log(log) {}
    bool windowsLocked() const override { return locked; }
    bool isMainWindowDocument(const CHalvaneDoc&) const override { return mainWindow; }
    bool isFocusedMapEditModified(const CHalvaneDoc&) const override { return mapEditModified; }
    bool watchedWordDocumentOpen(bool quiet) override
    {
        // Logged only while a document is open, so tests that leave wordOpen false need not expect
        // these queries.
        if (wordOpen)
            m_log.add(quiet ? "word quiet" : "word reminder");
        return wordOpen;
    }
    bool playSoundEvent(int event) override
    {
        m_log.add("sound " + QByteArray::number(event));
        return soundsPlay;
    }
    void messageBeep(int type) override { m_log.add("beep " + QByteArray::number(type)); }
    void playMediaFile(const QByteArray& name) override { m_log.add("media " + name); }
    int showNotice(const QByteArray& text) override
    {
        m_log.add("notice " + text);
        return noticeResult;
    }
    void closeScreenSaver() override { m_log.add("screensaver"); }
    bool takeMapDown(CHalvaneDoc&) override
    {
        m_log.add("mapdown");
        return mapDownClosesWindow;
    }
    void runLocalProgram(const QByteArray& commandLine) override
    {
        m_log.add("program " + commandLine);
    }
    void postCommand(int id) override { m_log.add("post " + QByteArray::number(id)); }
    void signOffNow() override { m_log.add("signoff"); }
    bool hasHelpTarget() const override { return helpTarget; }

    bool locked = false;
    bool mainWindow = true;
    bool mapEditModified = false;
    bool wordOpen = false;
    bool soundsPlay = true;
    int noticeResult = 1;
    bool mapDownClosesWindow = false;
    bool helpTarget = false;

private:
    CallLog& m_log;
};

// A document wired to every fake, connected and writable.
struct FakeSession
{
    explicit FakeSession(int stationFunction = 0, bool statusLineMode = true)
        : connection(log), handler(log), login(log), environment(log),
          doc(stationFunction)
    {
        // The mode is changed before the reset so that the screen is set up again under it.
        if (!statusLineMode) {
            doc.screen.statusLineMode = 0;
            doc.ResetScreen();
        }
        doc.setConnection(&connection);
        doc.setHostCommandHandler(&handler);
        doc.setLoginHook(&login);
        doc.setEnvironment(&environment);
        doc.setViewHooks(&view);
        // The document refuses to send until this notice has come, so it must follow
        // setConnection.
        doc.OnConnectionWritable();
        // Connected last, so signals raised during the setup leave no entries in the log.
        logSignals();
    }
    void logSignals()
    {
        // Builds a handler that logs the name with 1 or 0. It keeps only the pointer, so the name
        // must be a string literal or live as long.
        auto flag = [this](const char* name) {
            return [this, name](bool on) { log.add(QByteArray(name) + (on ? " 1" : " 0")); };
        };
        QObject::connect(&doc.terminal(), &TerminalState::bell, [this] { log.add("bell"); });
        QObject::connect(&doc.terminal(), &TerminalState::underlineChanged, flag("underline"));
        QObject::connect(&doc.terminal(), &TerminalState::caretVisibleChanged, flag("caret"));
        QObject::connect(&doc.terminal(), &TerminalState::caretStyleChanged, flag("blockcaret"));
        QObject::connect(&doc, &CHalvaneDoc::waitCursorEnded, [this] { log.add("waitend"); });
        QObject::connect(&doc.terminal(), &TerminalState::columnsChanged,
                         [this](int n) { log.add("columns " + QByteArray::number(n)); });
        QObject::connect(&doc, &CHalvaneDoc::backgroundCommand,
                         [this](const QByteArray& c) { log.add("background " + c); });
    }
    void push(const QByteArray& bytes) { doc.ProcessHostData(bytes); }
    QByteArray row(int r) const;
    QByteArray takeReply()
    {
        // Copied before the clearing, so each call gives just the bytes sent since the previous
        // one.
        const QByteArray r = connection.sent;
        connection.sent.clear();
        return r;
    }

    // The order of these members matters. The log comes first because the fakes bind to it, and
    // the document last, so that it is destroyed before the fakes whose addresses it was given.
    CallLog log;
    RecordingConnection connection;
    RecordingCommandHandler handler;
    FakeLogin login;
    FakeView view;
    FakeEnvironment environment;
    CHalvaneDoc doc;
};

// The bytes of a row up to the screen width, trailing blanks removed (an
// attribute cell is the byte 0).
inline QByteArray RowText(const ScreenModel& s, int row)
{
    // A row of blanks gives an empty array. A 0 byte is not a blank, so an attribute in the last
    // column keeps the blanks before it.
    int end = s.screenCols;
    while (end > 0 && s.charAt(end - 1, row) == ' ')
        --end;
    // The explicit length lets the copy run past 0 bytes, where a plain C string would end at the
    // first attribute.
    return QByteArray(reinterpret_cast<const char*>(&s.screenChars[ScreenModel::index(0, row)]), end);
}

// Inline because more than one test source includes this header.
inline QByteArray FakeSession::row(int r) const
{
    return RowText(doc.screen, r);
}
