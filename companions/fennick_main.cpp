#include "FennickApp.h"
#include "FennickDlg.h"

#include <MessageBox.h>
#include <ProcessRunner.h>

#include <QApplication>
#include <QDir>

// fennick [/v] [arguments for halvanex]
int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fennick"));
    MessageBox::setTitle(QStringLiteral("fennick"));
    CFennickDlg dialog;
    ProcessRunner runner;
    CFennickApp app(dialog, runner);
    return app.InitInstance(QApplication::arguments().mid(1), QDir::currentPath(),
                            QApplication::applicationDirPath());
}
