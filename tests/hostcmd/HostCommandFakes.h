#pragma once

#include "CallLog.h"
#include "RecordingConnection.h"

#include <QDir>
#include <HalvaneDoc.h>
#include <HostApplication.h>
#include <HostCommandDispatcher.h>
#include <HostCommandRoutine.h>
#include <HostConnection.h>
#include <HostFrame.h>
#include <IniFile.h>
#include <PointsDialog.h>
#include <Registry.h>
#include <SessionEnvironment.h>
#include <StationConnection.h>
#include <TerminalViewHooks.h>

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

// Host bytes from a literal, embedded NULs included.
template <std::size_t N>
QByteArray B(const char (&text)[N])
{
    // The length comes from the array type, less the closing NUL, so B("a\0b") gives three bytes
    // where a plain conversion would stop after one.
    return QByteArray(text, qsizetype(N - 1));
}

// Stands for the session's surroundings: Word, posted commands and local programs.
class FakeEnvironment : public SessionEnvironment
{
public:
    explicit FakeEnvironment(CallLog& log) : m_log(log) {}
    bool watchedWordDocumentOpen(bool quiet) override
    {
        // Quiet questions alone are recorded, so other checks for an open Word document leave no
        // trace in the log.
        if (quiet)
            m_log.add("quiet word watch");
        return wordOpen;
    }
    void postCommand(int id) override { m_log.add("postCommand " + QByteArray::number(id)); }
    void runLocalProgram(const QByteArray& commandLine) override
    {
        m_log.add("program " + commandLine);
    }
    bool wordOpen = false;

private:
    CallLog& m_log;
};

// Setters record their call and queries answer from the fields below without logging, so a log
// shows actions and not how often something was asked.
class FakeApplication : public HostApplication
{
public:
    explicit FakeApplication(CallLog& log) : m_log(log) {}
    void resumeHostTimer() override { m_log.add("resumeHostTimer"); }
    bool hostTimerFired() const override { return timerFired; }
    // The id is stored as well as logged, so a later windowId() returns what the host set.
    void setWindowId(const QByteArray& id) override { m_log.add("setWindowId " + id); windowIdText = id; }
    QByteArray windowId() const override { return windowIdText; }
    QByteArray hostAddress() const override { return hostAddressText; }
    void setSecurityGroups(const QByteArray& list) override { m_log.add("setSecurityGroups " + list); }
    void setHelpServer(const QByteArray& server, bool write) override
    {
        m_log.add("setHelpServer " + server + (write ? " write" : ""));
    }
    void createDirectoryPath(const QByteArray& path) override { m_log.add("createDirectoryPath " + path); }
    void addTimedDeletion(const QByteArray& file) override { m_log.add("addTimedDeletion " + file); }
    void deleteFileNow(const QByteArray& file) override { m_log.add("deleteFileNow " + file); }
    void setMapHistoryDepth(int depth) override
    {
        m_log.add("setMapHistoryDepth " + QByteArray::number(depth));
    }
    void addMapHistory(const QByteArray& entry) override { m_log.add("addMapHistory " + entry); }
    void restartClient() override { m_log.add("restartClient"); }
    bool isTimeClockRun() const override { return timeClockRun; }
    void exitProgram(int code) override { m_log.add("exitProgram " + QByteArray::number(code)); }
    bool isSignOffSuspended() const override { return signOffSuspended; }
    void lockSessionWindows() override { m_log.add("lockSessionWindows"); }
    void createTransferMemFile() override { m_log.add("createTransferMemFile"); }
    QStringList hostFolders() const override { return folders; }

    // QTemporaryDir creates its folders here by default, which puts a test's own files inside the
    // permitted area. A test narrows the list to try names outside it.
    QStringList folders = {QDir::tempPath()};
    bool timerFired = false;
    bool timeClockRun = false;
    bool signOffSuspended = false;
    QByteArray windowIdText = "W1";
    QByteArray hostAddressText = "127.0.0.2";

private:
    CallLog& m_log;
};

// Has no real window: mainWindow() is null, and the frame's actions end as log entries.
class FakeFrame : public HostFrame
{
public:
    explicit FakeFrame(CallLog& log) : m_log(log) {}
    QWidget* mainWindow() const override { return nullptr; }
    void bringToForeground() override { m_log.add("bringToForeground"); }
    void onSystemDashboard() override { m_log.add("onSystemDashboard"); }
    void setDashboardTarget(const QByteArray& target) override { m_log.add("setDashboardTarget " + target); }
    void buildPhysiciansWebUrl(const QByteArray& address) override
    {
        m_log.add("buildPhysiciansWebUrl " + address);
    }
    // Returns the fixed field; buildPhysiciansWebUrl records the address it is given but does not
    // change what is returned here.
    QByteArray physiciansWebUrl() const override { return physiciansWebTarget; }
    void setMapSecurityAllowed(int allowed) override
    {
        m_log.add("setMapSecurityAllowed " + QByteArray::number(allowed));
    }
    void setMapGroupList(CHalvaneDoc&, const QByteArray& text) override { m_log.add("setMapGroupList " + text); }
    bool newMapsEnabled() const override { return newMaps; }
    void clearProportionalText(CHalvaneDoc&) override { m_log.add("clearProportionalText"); }
    void reloadBackground(CHalvaneDoc&) override { m_log.add("reloadBackground"); }
    void useWallpaperMap(CHalvaneDoc&) override { m_log.add("useWallpaperMap"); }
    bool useWindowsControls(const CHalvaneDoc&) const override { return windowsControls; }

    QByteArray physiciansWebTarget = "http://phyweb/?w=W1";
    bool newMaps = false;
    bool windowsControls = false;

private:
    CallLog& m_log;
};

// Answers from its two fields and records nothing. It is not attached by HostCommandSession, so a
// test has to hand it to the dispatcher itself.
class FakeStationConnection : public StationConnection
{
public:
    QByteArray localAddress() const override { return address; }
    bool isSecure() const override { return secure; }
    QByteArray address = "0.0.0.0";
    bool secure = false;
};

// The handler of later codes: records "routine 0xB4 <argument>".
class RecordingRoutine : public HostCommandRoutine
{
public:
    explicit RecordingRoutine(CallLog& log) : m_log(log) {}
    int run(CHalvaneDoc&, unsigned char code, const QByteArray& argument) override
    {
        // The space is added even when the argument is empty, so such a call is logged with a
        // space at its end.
        m_log.add("routine 0x" + QByteArray::number(code, 16).toUpper() + " " + argument);
        return result;
    }
    // Returned to the dispatcher after the call; a test sets HostCommandHandler::EndPass here to
    // stop the pass.
    int result = 0;

private:
    CallLog& m_log;
};

// Records the points file and the limit it was asked for and returns at once, in place of a dialog
// that waits for a user.
class FakePointsDialog : public PointsDialog
{
public:
    explicit FakePointsDialog(CallLog& log) : m_log(log) {}
    int run(CHalvaneDoc&, const QByteArray& pointsFile, int maxPoints) override
    {
        m_log.add("points " + pointsFile + " " + QByteArray::number(maxPoints));
        return result;
    }
    // A test changes this before the command runs to play another outcome of the dialog.
    int result = 1;

private:
    CallLog& m_log;
};

// Overrides nothing: it is there so that a document can have a view at all.
class FakeViewHooks : public TerminalViewHooks
{
};

// A session document with the dispatcher installed, a connected recording
// connection and recording application, frame and environment. The profile
// and the registry are files in a temporary folder; the document reads the
// profile at construction, so a test writes options before it makes one.
class HostCommandSession
{
public:
    // Members are built in the order of their declaration, not of this list. The log comes first
    // because the fakes keep a reference to it, and the document comes before the dispatcher that
    // works on it. The guard sets how long and how large an open command may get.
    HostCommandSession(int stationFunction = 0, OpenBlockGuard openGuard = OpenBlockGuard())
        : app(log), frame(log), environment(log), doc(stationFunction),
          dispatcher(doc, app, frame, std::move(openGuard))
    {
        doc.setEnvironment(&environment);
        dispatcher.setEnvironment(&environment);
        doc.setConnection(&connection);
        // Tells the document that the connection accepts data; a real connection reports this by
        // an event, which the recording one has to be given by hand.
        doc.OnConnectionWritable();
    }

    void feed(const QByteArray& bytes) { doc.ProcessHostData(bytes); }

    CallLog log;
    RecordingConnection connection{log};
    FakeApplication app;
    FakeFrame frame;
    FakeEnvironment environment;
    CHalvaneDoc doc;
    CHostCommandDispatcher dispatcher;
};

// The site setting naming the office suite's program, for the life of the
// object: reports then show the suite the test made (or none).
class OfficeProgramSetting
{
public:
    explicit OfficeProgramSetting(const QByteArray& program = "/nonexistent/soffice")
    {
        qputenv("BRINDLEPAX_OFFICEPROGRAM", program);
    }
    ~OfficeProgramSetting() { qunsetenv("BRINDLEPAX_OFFICEPROGRAM"); }
};

// Points the profile and the user's registry at fresh files.
class TemporarySettings
{
public:
    TemporarySettings()
    {
        IniFile::setProfile(dir.filePath(QStringLiteral("halvane.ini")));
        // encodeName gives the path in the encoding of the file system, so a folder name outside
        // ASCII still leads to the same file.
        qputenv("BRINDLEPAX_REGISTRY", QFile::encodeName(dir.filePath(QStringLiteral("registry.ini"))));
    }
    IniFile& ini() { return IniFile::profile(); }
    Registry& registry() { return Registry::user(); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // The folder is deleted together with this object, so it has to outlive the session that uses
    // its files.
    QTemporaryDir dir;
};

// One command inside a block: code, argument, code.
inline QByteArray Command(unsigned char code, const QByteArray& argument = {})
{
    return char(code) + argument + char(code);
}

// A whole block of one command.
inline QByteArray Block(unsigned char code, const QByteArray& argument = {})
{
    return '\xEB' + Command(code, argument) + '\xEB';
}
