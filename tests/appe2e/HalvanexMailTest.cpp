// halvanex against the demo host sending a prepared mail (command block code
// 0xCB): the desktop's mail composer (a stand-in named xdg-email first on
// PATH) receives the recipients, copies, subject, text and attachments,
// the windows wait for it, and the attachments go only once it has them.
#include "HalvanexFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {

// A mail composer of our own in place of the desktop's: it records its
// arguments (each ended by NUL), stays "running" for a while and ends with
// the given exit status.
class ComposerStandIn
{
public:
    explicit ComposerStandIn(int exitStatus = 0, int runMs = 600, bool executable = true)
        : m_path(qgetenv("PATH"))
    {
        QFile script(m_dir.filePath(QStringLiteral("xdg-email")));
        script.open(QIODevice::WriteOnly);
        const QByteArray dir = m_dir.path().toLocal8Bit();
        script.write("#!/bin/sh\n"
                     ": > '" + dir + "/running'\n"
                     "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + dir + "/args.tmp'\n"
                     "mv '" + dir + "/args.tmp' '" + dir + "/args'\n"
                     "sleep " + QByteArray::number(runMs / 1000.0) + "\n"
                     "rm -f '" + dir + "/running'\n"
                     "exit " + QByteArray::number(exitStatus) + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | (executable ? QFile::ExeOwner : QFile::Permissions()));
        qputenv("PATH", dir + ':' + m_path);
    }
    ~ComposerStandIn() { qputenv("PATH", m_path); }

    QByteArray folder() const { return m_dir.path().toLocal8Bit(); }
    bool ran() const { return QFileInfo::exists(m_dir.filePath(QStringLiteral("args"))); }
    bool running() const { return QFileInfo::exists(m_dir.filePath(QStringLiteral("running"))); }
    QByteArrayList arguments() const
    {
        QByteArrayList list = ReadFile(m_dir.filePath(QStringLiteral("args"))).split('\0');
        if (!list.isEmpty() && list.back().isEmpty())
            list.removeLast();
        return list;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

// Field terminator of the mail command.
const QByteArray End = "\\xca";

// The script: a line before, the mail command with its code and argument
// in separate packets, a line after.
QByteArray MailScript(const QByteArray& fields)
{
    return "send \"\\e=!*Mail:\"\n"
           "send \"\\xeb\\xcb\"\n"
           "pause 150\n"
           "send \"" + fields + "\\xcb\\xeb\"\n"
           "send \"\\e=)*Done.\"\n"
           "pause 30000\n"
           "drop\n";
}

class HalvanexMail : public HalvanexSession
{
protected:
    void SetUp() override
    {
        HalvanexSession::SetUp();
        m_path = qgetenv("PATH");
        m_folder = QDir::currentPath();
        QDir::setCurrent(startIn.path());
    }
    void TearDown() override
    {
        HalvanexSession::TearDown();
        QDir::setCurrent(m_folder);
        qputenv("PATH", m_path);
    }

    QString InFolder(const char* name) const { return startIn.filePath(QLatin1String(name)); }
    QByteArray Local(const char* name) const
    {
        return QFile::encodeName(QFileInfo(InFolder(name)).canonicalFilePath());
    }
    bool Write(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("result\n") == 7;
    }
    QByteArray TimedDeletions() { return StartInIni().readString("Files to Delete", "TimerList"); }

    // As Open, with PATH set to path while the program runs (the demo host
    // starts with the test's own).
    void OpenWithPath(const QByteArray& script, const QByteArray& path)
    {
        WriteProfile(true, false);
        host = std::make_unique<DemoHost>("send \"\\xdd\\e*READY\"\n" + script, DemoLogin());
        ASSERT_TRUE(host->started());
        qputenv("PATH", path);
        ASSERT_TRUE(Start(*host));
        ASSERT_TRUE(WaitForScreen("READY")) << Screen().constData();
    }

    // Ends the program as the user does: its exit deletes what waits on the
    // timed-deletion list.
    void Exit()
    {
        app->ExitInstance(0);
        app.reset();
    }

private:
    QString m_folder;
    QByteArray m_path;
};

TEST_F(HalvanexMail, ComposerGetsTheMessageAndAttachmentsGoAfterIt)
{
    ASSERT_TRUE(Write(InFolder("result1.txt")));
    ASSERT_TRUE(Write(InFolder("result2.txt")));
    ComposerStandIn composer;
    // While the composer runs, the windows take no input and no host output
    // is shown.
    bool sampled = false, enabledMeanwhile = false, shownMeanwhile = false;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (!app || !composer.running() || !composer.ran())
            return;
        sampled = true;
        enabledMeanwhile = enabledMeanwhile || frame().isEnabled();
        shownMeanwhile = shownMeanwhile || Screen().contains("Done.");
    });
    sampler.start(20);

    ASSERT_NO_FATAL_FAILURE(Open(MailScript("ward@example.org" + End + "Lab r\\xe9sults" + End
                                            + "cc1@example.org,,cc2@example.org" + End + "bcc@example.org"
                                            + End + "result1.txt,result2.txt" + End + "unused" + End
                                            + "Please see the results.\\nThanks" + End + "ignored")));
    ASSERT_TRUE(WaitForScreen("Done.")) << Screen().constData();
    ASSERT_TRUE(composer.ran());
    EXPECT_EQ(composer.arguments(),
              (QByteArrayList{"--utf8", "--cc", "cc1@example.org", "--cc", "cc2@example.org", "--bcc",
                              "bcc@example.org", "--subject", "Lab r\xc3\xa9sults", "--body",
                              "Please see the results.\nThanks", "--attach", Local("result1.txt"), "--attach",
                              Local("result2.txt"), "mailto:ward@example.org"}));
    EXPECT_TRUE(sampled);
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_FALSE(shownMeanwhile);
    EXPECT_TRUE(frame().isEnabled());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // Nothing of the command reaches the screen.
    EXPECT_FALSE(Screen().contains("example")) << Screen().constData();

    // The composer may read the files after it returned: they wait on the
    // timed-deletion list and go when the program ends.
    EXPECT_TRUE(QFileInfo::exists(InFolder("result1.txt")));
    EXPECT_TRUE(QFileInfo::exists(InFolder("result2.txt")));
    const QByteArray timed = TimedDeletions();
    EXPECT_TRUE(timed.contains(Local("result1.txt") + '|')) << timed.constData();
    EXPECT_TRUE(timed.contains(Local("result2.txt") + '|')) << timed.constData();
    Exit();
    EXPECT_FALSE(QFileInfo::exists(InFolder("result1.txt")));
    EXPECT_FALSE(QFileInfo::exists(InFolder("result2.txt")));
}

// Without a recipient the composer asks the user for one; without a subject
// or text none is given.
TEST_F(HalvanexMail, MessageWithoutRecipientsLeavesThemToTheUser)
{
    ComposerStandIn composer(0, 0);
    ASSERT_NO_FATAL_FAILURE(Open(MailScript(End + End + End + End + End + End + End)));
    ASSERT_TRUE(WaitForScreen("Done.")) << Screen().constData();
    EXPECT_EQ(composer.arguments(), (QByteArrayList{"--utf8", "mailto:"}));
    EXPECT_TRUE(TimedDeletions().isEmpty());
}

// Names that leave the current folder are neither attached nor deleted;
// the attachment inside it goes as usual.
TEST_F(HalvanexMail, AttachmentsOutsideTheFolderAreRefused)
{
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("chart.txt"));
    ASSERT_TRUE(Write(outside));
    ASSERT_TRUE(QDir(startIn.path()).mkdir(QStringLiteral("ward")));
    ASSERT_TRUE(QFile::link(outside, InFolder("ward/link.txt")));
    ASSERT_TRUE(Write(InFolder("ward/own.txt")));
    ASSERT_TRUE(Write(InFolder("result.txt")));
    ComposerStandIn composer(0, 0);
    const QByteArray names = "../" + QFileInfo(outside).dir().dirName().toLocal8Bit() + "/chart.txt,"
                             + QFile::encodeName(outside) + ",ward/link.txt,ward/own.txt,result.txt";
    ASSERT_NO_FATAL_FAILURE(Open(MailScript("ward@example.org" + End + "Results" + End + End + End + names + End
                                            + End + End)));
    ASSERT_TRUE(WaitForScreen("Done.")) << Screen().constData();
    EXPECT_EQ(composer.arguments(),
              (QByteArrayList{"--utf8", "--subject", "Results", "--attach", Local("ward/own.txt"), "--attach",
                              Local("result.txt"), "mailto:ward@example.org"}));
    const QByteArray timed = TimedDeletions();
    EXPECT_FALSE(timed.contains("chart.txt")) << timed.constData();
    EXPECT_FALSE(timed.contains("link.txt")) << timed.constData();
    Exit();
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo(InFolder("ward/link.txt")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(InFolder("ward/own.txt")));
    EXPECT_FALSE(QFileInfo::exists(InFolder("result.txt")));
}

// A composer that could not take the message, or none at all: the user is
// told, and the attachments stay for another try.
TEST_F(HalvanexMail, FailedSendKeepsTheAttachments)
{
    struct Case
    {
        const char* name;
        int exitStatus; // -1: no composer on PATH
        QString message;
        bool executable = true;
    };
    const Case cases[] = {
        {"composer failed", 4, QStringLiteral("Send Mail failed to send message.")},
        {"attachment unreadable", 5, QStringLiteral("Send Mail failed to send message.")},
        {"no mail program", 3, QStringLiteral("Unable to load mail system support.")},
        {"no composer", -1, QStringLiteral("Unable to load mail system support.")},
        {"composer that cannot run", 0, QStringLiteral("Mail system DLL is invalid."), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Write(InFolder("result.txt")));
        std::unique_ptr<ComposerStandIn> composer;
        if (c.exitStatus >= 0)
            composer = std::make_unique<ComposerStandIn>(c.exitStatus, 0, c.executable);
        const QByteArray path = qgetenv("PATH");
        QTemporaryDir empty;
        const QByteArray script =
            MailScript("ward@example.org" + End + "Results" + End + End + End + "result.txt" + End + End + End);
        // A composer that cannot run is the only one on PATH.
        const QByteArray runPath = !composer ? empty.path().toLocal8Bit() : c.executable ? path : composer->folder();
        ASSERT_NO_FATAL_FAILURE(OpenWithPath(script, runPath));
        ASSERT_TRUE(WaitForScreen("Done.")) << Screen().constData();
        qputenv("PATH", path);
        EXPECT_EQ(boxes, QStringList{c.message});
        EXPECT_TRUE(TimedDeletions().isEmpty());
        Exit();
        EXPECT_TRUE(QFileInfo::exists(InFolder("result.txt")));
        boxes.clear();
        host.reset();
    }
}

} // namespace
