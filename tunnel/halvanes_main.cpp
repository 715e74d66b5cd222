/*
 * Creates the application object that sockets and qApp need, then passes on the arguments without
 * the program name.
 */
#include "TunnelProgram.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QFile input;
    (void)input.open(stdin, QIODevice::ReadOnly);
    return RunTunnelProgram(app.arguments().mid(1), input);
}
