/*
 * Turns one request into scanned pages: the request becomes scanner properties, each acquired
 * image goes straight into the document, and a failure asks the user to retry or cancel. beginScan
 * and endScan bracket all tries, so the document sees one scan however often it is retried. The
 * checks and prompts for typed page numbers are here too.
 */
#include "ScanRun.h"

#include "PageSizes.h"

#include <MessageBox.h>

const char* const kScannerErrorText =
    "An error occurred while trying to communicate with your scanner.\n\nIs it connected and turned on?";

ScannerProperties scannerProperties(const ScanRequest& request)
{
    ScannerProperties properties;
    // SANE device names ("hpaio:/net/...?ip=...") are often longer than 35
    // characters, so the name is passed whole.
    properties.source = request.source;
    properties.pixelType = request.scan.colourMode;
    properties.resolution = request.scan.resolution;
    const QSize twips = pageSizeTwips(request.scan.sizeIndex);
    properties.widthTwips = twips.width();
    properties.heightTwips = twips.height();
    properties.feeder = request.feeder;
    properties.duplex = request.duplex;
    properties.duplexMode = request.duplexType;
    return properties;
}

bool runScan(Scanner& scanner, ScanDocument& document, const ScanRequest& request)
{
    document.setSource(request.source);
    if (request.duplex)
        document.setDuplexType(request.duplexType);
    document.beginScan(request.pageNumber, request.scan);
    const ScannerProperties properties = scannerProperties(request);
    bool cancelled = false;
    for (;;) {
        // Each try starts by closing the session a failed one may have left.
        scanner.closeSession();
        if (scanner.setProperties(properties)) {
            const Scanner::AcquireResult result =
                scanner.acquire(request.showDriverInterface, [&document](const QImage& image) {
                    document.addScannedImage(image);
                    return true;
                });
            // A refused setProperties falls through to the same question as a failed acquire.
            if (result != Scanner::AcquireResult::Failed)
                break;
        }
        // Pages from a failed try stay: if 2 arrived before the failure, the retry's first image
        // becomes the third of the scan.
        if (MessageBox::show(QString::fromLatin1(kScannerErrorText), MessageBox::RetryCancel,
                             MessageBox::Warning) != MessageBox::IdRetry) {
            cancelled = true;
            break;
        }
    }
    scanner.closeSession();
    document.endScan(cancelled);
    return !cancelled;
}

std::optional<int> pageNumberInRange(const QString& text, int upperBound)
{
    // With upper bound 5, " 3 " gives 3, while "0", "6" and an empty field give nothing.
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok || number < 1 || number > upperBound)
        return std::nullopt;
    return number;
}

QString pageNumberPrompt(int upperBound)
{
    return QStringLiteral("Please enter a page number from 1 to %1").arg(upperBound);
}

QString pageFieldRangePrompt()
{
    return QStringLiteral("Please enter an integer between 1 and %1.").arg(kHighestPageNumber);
}
