/*
 * Drives the two modal dialogs of QtHostDialogs from inside their own event loops and checks what
 * the blocking calls return. A test queues a zero-delay callback with WhenShown before it makes
 * the call. The callback runs once the dialog's loop is spinning, edits or selects something and
 * then ends the dialog, which lets the call return.
 */
#include "HostCommandSetFixture.h"

#include <QtHostDialogs.h>
#include <QuickEditDlg.h>
#include <REditCtrl.h>

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs body on the modal window once it is shown.
template <typename Window>
void WhenShown(std::function<void(Window*)> body)
{
    // The lambda copies body because WhenShown returns before the timer fires. What body itself
    // captures by reference stays valid, since the dialog call that runs the timer is made in the
    // same scope.
    QTimer::singleShot(0, [body] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        body(window);
    });
}

TEST(QtHostDialogs, TextEditorRunsTheQuickEditWindow)
{
    QtHostDialogs dialogs;
    struct Case
    {
        const char* name;
        int button;
        int result;
        QByteArray text;
    };
    // The two edited lines come back each ended by LF, while Abort returns the given CRLF text
    // although the editor was changed.
    const Case cases[] = {
        {"OK gives the edited lines", CQuickEditDlg::IdOk, 1, "first line\nadded\n"},
        {"Abort keeps the text given", CQuickEditDlg::IdAbort, 2, "first line\r\nsecond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WhenShown<CQuickEditDlg>([&](CQuickEditDlg* window) {
            EXPECT_EQ(window->windowTitle(), QString("TORV Editor - Maximum 3 Lines"));
            window->editor()->setPlainText(QStringLiteral("first line\nadded"));
            window->findChild<QPushButton*>(QString::number(c.button))->click();
        });
        const TextEditorAnswer answer =
            dialogs.runTextEditor({"TORV Editor - Maximum 3 Lines", "first line\r\nsecond", 3, 20});
        EXPECT_EQ(answer.result, c.result);
        EXPECT_EQ(answer.text, c.text);
    }
}

TEST(QtHostDialogs, FileDialogOpensFilesOfThePatterns)
{
    QTemporaryDir dir;
    for (const char* name : {"a.txt", "b.doc", "c.png"})
        QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    QtHostDialogs dialogs;
    const FileSelection::Request request = FileSelection::Parse("0|txt;doc");
    WhenShown<QFileDialog>([&](QFileDialog* window) {
        EXPECT_EQ(window->fileMode(), QFileDialog::ExistingFiles);
        EXPECT_EQ(window->nameFilters(), QStringList{".txt;.doc (*.txt *.doc)"});
        window->setDirectory(dir.path());
        window->selectFile(QStringLiteral("\"a.txt\" \"b.doc\""));
        // QFileDialog declares accept protected, so it is reached by name through the meta-object.
        QMetaObject::invokeMethod(window, "accept");
    });
    FileSelection::Answer answer = dialogs.runFileDialog(request);
    EXPECT_EQ(answer.outcome, FileSelection::Answer::Chosen);
    // Sorting keeps the comparison independent of the order in which the dialog lists the files.
    answer.paths.sort();
    EXPECT_EQ(answer.paths, QStringList({dir.filePath("a.txt"), dir.filePath("b.doc")}));

    WhenShown<QFileDialog>([](QFileDialog* window) { window->reject(); });
    EXPECT_EQ(dialogs.runFileDialog(FileSelection::Parse("1|csv")).outcome, FileSelection::Answer::Cancelled);
}

} // namespace
