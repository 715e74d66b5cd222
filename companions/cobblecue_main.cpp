#include "CobblecueApp.h"
#include <WindowList.h>

#include <MessageBox.h>
#include <ProcessRunner.h>

#include <QApplication>
#include <QThread>
#include <cstdio>

// cobblecue <document> [EIS | OPENFILE | NOWAIT | extra] [extra ...]
int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cobblecue"));
    MessageBox::setTitle(QStringLiteral("cobblecue"));
    QString whyNoWindows;
    const std::unique_ptr<WindowList> windows = WindowList::OpenDesktop(whyNoWindows);
    ProcessRunner runner;
    CCobblecueApp app(
        runner, windows.get(), whyNoWindows, [](int msecs) { QThread::msleep(ulong(msecs)); },
        [](const QString& message) { std::fprintf(stderr, "cobblecue: %s\n", qPrintable(message)); });
    return app.Run(QApplication::arguments().mid(1));
}
