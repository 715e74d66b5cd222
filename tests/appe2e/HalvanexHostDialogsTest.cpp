// halvanex against demo-host scripts of the host's text editor while the
// session around it goes on: the session's output waits for the editor's
// reply, and an automatic sign-off hides the editor, then brings it back
// as the nurse left it or ends it without a reply.
#include "HalvanexFixture.h"
#include "LockLogService.h"

#include <CASODlg.h>
#include <QuickEditDlg.h>
#include <REditCtrl.h>
#include <SessionLink.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

QByteArray Script(const char* name)
{
    return ReadFile(QStringLiteral(BP_TEST_DATA "/../../tools/demohost/scripts/") + QLatin1String(name));
}

// Steps run in turn by a timer that keeps running inside the modal runs
// the session opens: each waits for its condition, then acts.
class Steps
{
public:
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;

    Steps& then(Condition condition, Action action)
    {
        m_steps.append({std::move(condition), std::move(action)});
        return *this;
    }
    void start()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_next < m_steps.size() && m_steps[m_next].first())
                m_steps[m_next++].second();
        });
        m_timer.start(20);
    }
    bool done() const { return m_next == m_steps.size(); }
    int reached() const { return m_next; }

private:
    QList<std::pair<Condition, Action>> m_steps;
    int m_next = 0;
    QTimer m_timer;
};

class HalvanexHostDialogs : public HalvanexInStartFolder
{
protected:
    // The host's editor, once it is the modal window.
    Steps::Condition EditorOpen()
    {
        return [this] {
            editor = qobject_cast<CQuickEditDlg*>(QApplication::activeModalWidget());
            return !editor.isNull();
        };
    }
    static Steps::Condition SignOffShown()
    {
        return [] { return qobject_cast<CASODlg*>(QApplication::activeModalWidget()) != nullptr; };
    }
    static CASODlg& SignOff() { return *qobject_cast<CASODlg*>(QApplication::activeModalWidget()); }
    static void Press(QWidget& dialog, int id) { dialog.findChild<QPushButton*>(QString::number(id))->click(); }
    void TypeInEditor(const QString& text) { QTest::keyClicks(editor->editor(), text); }

    QPointer<CQuickEditDlg> editor;
    LockLogService lockLog; // the sign-off's lock record goes here
};

// Sign-off keys that fall due while the editor is open leave after its
// reply, not in the middle of what the host reads as the note.
TEST_F(HalvanexHostDialogs, EditorHoldsTheSessionsOutputUntilItCloses)
{
    QElapsedTimer open;
    bool sentWhileOpen = true;
    Steps steps;
    steps.then(EditorOpen(), [&] { open.start(); })
        // One second of idle time passes with the editor open.
        .then([&] { return open.elapsed() > 2000; },
              [&] {
                  sentWhileOpen = host->recorded().contains("SIGNOFF");
                  Press(*editor, CQuickEditDlg::IdOk);
              });
    steps.start();
    ASSERT_NO_FATAL_FAILURE(Open(Script("host-editor-hold.txt")));
    EXPECT_TRUE(WaitForScreen("Done.")) << steps.reached() << " " << host->recorded().constData();
    EXPECT_TRUE(steps.done());
    EXPECT_FALSE(sentWhileOpen);
    EXPECT_FALSE(doc().output().isHeld());
}

// Locking the session hides the open editor without ending it: after the
// password it shows again with what the nurse typed, and OK sends that.
TEST_F(HalvanexHostDialogs, SignOffHidesTheEditorAndResumingBringsItBackAsItWas)
{
    bool hiddenWhileLocked = false;
    QString textAfterResume;
    Steps steps;
    steps.then(EditorOpen(), [&] { TypeInEditor(QStringLiteral(" ok")); })
        .then(SignOffShown(),
              [&] {
                  hiddenWhileLocked = editor && !editor->isVisible();
                  SignOff().findChild<QLineEdit*>(QString::number(CASODlg::IdPassword))->setText(QStringLiteral("hostpw"));
                  Press(SignOff(), CASODlg::IdResume);
              })
        .then([&] { return editor && editor->isVisible() && QApplication::activeModalWidget() == editor; },
              [&] {
                  textAfterResume = editor->editor()->toPlainText();
                  Press(*editor, CQuickEditDlg::IdOk);
              });
    steps.start();
    ASSERT_NO_FATAL_FAILURE(Open(Script("host-editor-signoff.txt")));
    EXPECT_TRUE(WaitForScreen("Done.")) << steps.reached() << " " << host->recorded().constData();
    EXPECT_TRUE(steps.done()) << steps.reached();
    EXPECT_TRUE(hiddenWhileLocked);
    EXPECT_EQ(textAfterResume, QStringLiteral("Resting ok"));
}

// "Disconnect" at the sign-off ends the hidden editor: nothing of the note
// is sent and the session closes.
TEST_F(HalvanexHostDialogs, DisconnectingAtTheSignOffEndsTheEditorWithoutAReply)
{
    QElapsedTimer disconnected;
    bool editorOutlivedTheSession = false;
    Steps steps;
    steps.then(EditorOpen(), [&] { TypeInEditor(QStringLiteral(" ok")); })
        .then(SignOffShown(),
              [&] {
                  disconnected.start();
                  Press(SignOff(), CASODlg::IdDisconnect);
              })
        // An editor still open well after the sign-off is aborted by hand.
        .then([&] { return !editor || disconnected.elapsed() > 3000; },
              [&] {
                  editorOutlivedTheSession = !editor.isNull();
                  if (editor)
                      Press(*editor, CQuickEditDlg::IdAbort);
              });
    steps.start();
    ASSERT_NO_FATAL_FAILURE(Open(Script("host-editor-signoff.txt")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return steps.done() && !editor; }, 15000)) << steps.reached();
    EXPECT_FALSE(editorOutlivedTheSession);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app->mainWindow()->link().connection(); }, 5000));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(host->recorded().contains("Resting")) << host->recorded().constData();
    EXPECT_FALSE(doc().output().isHeld());
}

} // namespace
