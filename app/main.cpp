#include "CrashHandler.h"
#include "MessageBox.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    if (CrashHandler::runNoticeIfAsked(argc, argv))
        return 0;
    CrashHandler::install("halvanex");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("halvanex"));
    MessageBox::setTitle(QStringLiteral("halvanex"));
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("halvanex"));
    frame.resize(800, 500);
    frame.show();
    return app.exec();
}
