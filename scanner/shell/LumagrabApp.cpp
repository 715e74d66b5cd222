/*
 * Starts the program in a fixed order: settings and document type first, then the command line,
 * whose error, install and print cases end the run before the main frame exists; otherwise the
 * frame opens the named file, if there is one, and the event loop runs.
 */
#include "LumagrabApp.h"

#include "MainFrame.h"

#include <ConversionRun.h>
#include <DocumentType.h>
#include <ScanSettings.h>

#include <MessageBox.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTimer>

int CLumagrabApp::run(const QStringList& arguments)
{
    MessageBox::setTitle(QStringLiteral("LumaGrab"));
    ScanSettings::resetPrintSelection();
    registerDocumentType();
    const ScanCmdInfo options = parseScanCommandLine(arguments);
    if (!options.bareOption.isEmpty()) {
        MessageBox::show(bareOptionMessage(options.bareOption), MessageBox::Ok, MessageBox::Error);
        return 1;
    }
    // Registration has already happened above, so nothing is left to do.
    if (options.install)
        return 0;
    if (!options.printFile.isEmpty()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return runConversion(options, screen ? screen->geometry().width() : 1024);
    }
    CMainFrame frame(m_scanner, options, [](QDialog& dialog) { return dialog.exec(); });
    if (!options.fileName.isEmpty() && !frame.openDocument(options.fileName))
        return 1;
    frame.show();
    // Runs once exec has started the event loop, when the frame is already shown.
    QTimer::singleShot(0, &frame, &CMainFrame::OnScanIfEmpty);
    return QApplication::exec();
}
