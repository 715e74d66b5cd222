// The program's start in the test process: a document named on the
// command line is shown, an empty document scans at once, a bad document
// ends the start.
#include "ScriptedScanner.h"

#include <LumagrabApp.h>
#include <MainFrame.h>

#include <MessageBox.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

namespace {

struct StartCase
{
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* title;     // of the frame shown; empty when none is shown
    QStringList messages;
};

TEST(LumagrabApp, StartsFromItsCommandLine)
{
    const QString fixture = QStringLiteral(BP_TEST_DATA "/scanner/two-pages.csd");
    const StartCase cases[] = {
        {"a document", {fixture}, 0, "Referral letter - Page 1 of 2 - lumagrab", {}},
        {"no document scans at once", {}, 0, "Untitled - Page 0 of 0 - lumagrab",
         {QStringLiteral("No scanner detected")}},
        {"a missing document", {QStringLiteral("/nonexistent/letter.csd")}, 1, "", {}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedScanner scanner;
        scanner.available = false;
        QStringList messages;
        MessageBox::setResponder([&](const MessageBox::Request& r) {
            messages.append(r.text);
            return int(MessageBox::IdOk);
        });
        QString shownTitle;
        // Once the start's own posted work has run, close the frame.
        QTimer closer;
        closer.setSingleShot(true);
        closer.start(200);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* frame = qobject_cast<CMainFrame*>(w); frame && frame->isVisible()) {
                    shownTitle = frame->windowTitle();
                    frame->close();
                }
            }
        });
        CLumagrabApp app(scanner);
        EXPECT_EQ(app.run(c.arguments), c.exitCode);
        EXPECT_EQ(shownTitle, QString::fromLatin1(c.title));
        if (c.exitCode == 0)
            EXPECT_EQ(messages, c.messages);
        else
            EXPECT_FALSE(messages.isEmpty());
        EXPECT_EQ(MessageBox::title(), QStringLiteral("LumaGrab"));
        MessageBox::setResponder({});
        QCoreApplication::processEvents();
    }
}

} // namespace
