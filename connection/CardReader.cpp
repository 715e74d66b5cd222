/*
 * Launches an external card reader program for a port. StartCardReader first asks the shared
 * connection context whether the program already runs, then checks that the program file can be
 * opened, and hands the launch to the context's startProgram with the argument that
 * CardReaderArgument takes from the port text.
 */
#include "CardReader.h"

#include "ConnectionContext.h"
#include "MessageBox.h"
#include "SystemSettings.h"

#include <QFile>
#include <QStringList>

QByteArray CardReaderArgument(const QByteArray& portText)
{
    const QByteArray port = portText == "USB" ? QByteArray("0") : portText;
    return port.right(1);
}

void StartCardReader(const QByteArray& portText)
{
    const ConnectionContext& context = theConnectionContext();
    // Both hooks may be unset: without cardReaderRunning the start goes ahead, and without
    // startProgram it counts as a failed start.
    if (context.cardReaderRunning && context.cardReaderRunning())
        return;
    const QString program = QString::fromLocal8Bit(
        SystemSettings::value("CardReaderProgram", "/opt/CardReader/cardreader"));
    QFile file(program);
    if (file.open(QIODevice::ReadOnly)) {
        file.close();
        const QByteArray argument = CardReaderArgument(portText);
        // An empty port text gives no argument at all rather than an empty one.
        const QStringList arguments = argument.isEmpty() ? QStringList() : QStringList{QString::fromLatin1(argument)};
        if (!context.startProgram || !context.startProgram(program, arguments))
            MessageBox::show(QStringLiteral("Unable to start cardreader.exe"));
    } else if (!file.exists()) {
        MessageBox::show(QStringLiteral("CardReader software is not installed.  Please Install first."));
    }
}
