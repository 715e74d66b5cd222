/*
 * Runs one conversion from start to end: it opens the named document, prints its pages into the
 * output file and turns the outcome into the exit code, with each failure returning 1 before any
 * later step can run.
 */
#include "ConversionRun.h"

#include "DocumentFile.h"
#include "PagePrinter.h"
#include "ScanDocument.h"
#include "ScanSettings.h"

#include <MessageBox.h>

#include <QFile>
#include <QFileInfo>

int runConversion(const ScanCmdInfo& options, int screenWidth)
{
    if (options.fileName.isEmpty()) {
        MessageBox::show(QStringLiteral("There is no document to print into %1.").arg(options.printFile),
                         MessageBox::Ok, MessageBox::Error);
        return 1;
    }
    ScanDocument document;
    document.setStamp({options.stampText, options.stampTransparent});
    if (!openDocumentFile(document, options.fileName))
        return 1;
    // Made absolute before printing, so the removal below still names the same file should the
    // working directory change meanwhile.
    const QString openedPath = QFileInfo(options.fileName).absoluteFilePath();
    QString error;
    const bool selection = ScanSettings::readInt("View", "Print Selection", 0) != 0;
    const PagePrinter::ConversionResult result =
        PagePrinter::printAllPages(document, options.printerName, options.printFile, selection, screenWidth, &error);
    // An outcome that is neither Printed nor Failed also gives 1, but without a message here.
    if (result != PagePrinter::ConversionResult::Printed) {
        if (result == PagePrinter::ConversionResult::Failed)
            MessageBox::show(QStringLiteral("Printing %1 failed: %2.").arg(options.fileName, error),
                             MessageBox::Ok, MessageBox::Error);
        return 1;
    }
    if (options.deleteOpenedFile)
        QFile::remove(openedPath);
    return 0;
}
