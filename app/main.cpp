/*
 * Sets up crash handling and the Qt application, then runs the client from InitInstance through
 * the event loop to ExitInstance, whose result is the exit code.
 */
#include "HalvaneApp.h"

#include <CrashHandler.h>
#include <MessageBox.h>
#include <TerminationSignals.h>
#include <WebPane.h>

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    if (CrashHandler::runNoticeIfAsked(argc, argv))
        return 0;
    CrashHandler::install("halvanex");
    bp::WebPane::prepareApplication();
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("halvanex"));
    MessageBox::setTitle(QStringLiteral("halvanex"));
    TerminationSignals::QuitApplicationOnTermination();
    CHalvaneApp app;
    // mid(1) drops the program name; a failed start returns 1 without entering the event loop.
    if (!app.InitInstance(QApplication::arguments().mid(1), QDir::currentPath()))
        return 1;
    return app.ExitInstance(QApplication::exec());
}
