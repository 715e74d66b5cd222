/*
 * Turns the pages of a scan document into printer output. printedImage decides what of a page
 * appears and how large, and both output paths use it: printPages paints through QPainter,
 * writePostScript writes the pictures as PostScript text. printAllPages looks the printer up and
 * picks the path by its queue's format. Sizes stay in view pixels until the last step, where one
 * factor, printable width over screen width, carries them to device pixels or points.
 */
#include "PagePrinter.h"

#include "PageImage.h"
#include "ScanDocument.h"
#include "ViewRules.h"

#include <PrinterFormat.h>

#include "PostScriptPages.h"

#include <QFile>
#include <QPageLayout>
#include <QSaveFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace PagePrinter {

PrintedImage printedImage(const ScanPage& page, bool selection)
{
    // Both users of a null image skip the drawing but still give the page its sheet, so page
    // numbers and sheets stay in step.
    if (page.bitmap.isNull() || (selection && page.crop.isEmpty()))
        return {};
    const QImage view = adjusted(page.bitmap, page.sharpness, page.brightness, page.contrast);
    if (!selection)
        return {view, ViewRules::zoomedSize(view.size(), page.zoom)};
    // The crop rectangle is in view pixels at the page's zoom, the bitmap at 100 percent, so it is
    // scaled back, and zoom must not be 0. At zoom 200 a crop at x 300, 400 wide, takes 200
    // columns from column 150, while the reported size stays 400.
    const QRect crop = page.crop;
    return {trimmed(view, QRect(crop.x() * 100 / page.zoom, crop.y() * 100 / page.zoom,
                                crop.width() * 100 / page.zoom, crop.height() * 100 / page.zoom)),
            crop.size()};
}

void paintPage(QPainter& painter, QPrinter& printer, const ScanPage& page, bool selection,
               int screenWidth)
{
    const PrintedImage printed = printedImage(page, selection);
    if (printed.image.isNull())
        return;
    // With 4800 printable device pixels and a screen 1920 wide the scale is 2.5, so a view 800
    // wide prints 2000 wide. The max keeps a screen width of 0 from dividing by zero.
    const double scale = double(printer.pageRect(QPrinter::DevicePixel).width()) / std::max(1, screenWidth);
    painter.drawImage(QRect(0, 0, int(printed.size.width() * scale), int(printed.size.height() * scale)),
                      printed.image);
}

bool printPages(const ScanDocument& document, QPrinter& printer, int from, int to, bool selection,
                int screenWidth, QString* error)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        *error = QStringLiteral("the printer cannot start the job");
        return false;
    }
    for (int number = std::max(1, from); number <= std::min(to, document.pageCount()); ++number) {
        // Beginning the painter already opens the first sheet; a newPage before it would put out a
        // blank one.
        if (number > std::max(1, from) && !printer.newPage()) {
            *error = QStringLiteral("the printer cannot start page %1").arg(number);
            painter.end();
            return false;
        }
        paintPage(painter, printer, *document.page(number - 1), selection, screenWidth);
    }
    if (!painter.end()) {
        *error = QStringLiteral("the printer cannot finish the job");
        return false;
    }
    return true;
}

QString printerNotFoundText(const QString& printerName)
{
    return QStringLiteral("lumagrab.exe:GetPrinterDevice called failed to find printer %1!").arg(printerName);
}

ConversionResult printAllPages(const ScanDocument& document, const QString& printerName,
                               const QString& printFile, bool selection, int screenWidth,
                               QString* error)
{
    const QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) {
        *error = printerNotFoundText(printerName);
        QFile out(printFile);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(error->toLocal8Bit());
        return ConversionResult::PrinterNotFound;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(document.baseTitle());
    // The layout comes from the same QPrinter in both formats, so paper and margins agree.
    if (QueueFormat(info.printerName().toUtf8()) == PrinterFormat::PostScript)
        return writePostScript(document, printer.pageLayout(), printFile, selection, screenWidth, error)
                   ? ConversionResult::Printed
                   : ConversionResult::Failed;
    printer.setOutputFileName(printFile);
    printer.setOutputFormat(QPrinter::PdfFormat);
    return printPages(document, printer, 1, document.pageCount(), selection, screenWidth, error)
               ? ConversionResult::Printed
               : ConversionResult::Failed;
}

bool writePostScript(const ScanDocument& document, const QPageLayout& layout, const QString& printFile,
                     bool selection, int screenWidth, QString* error)
{
    const QRectF paper = layout.fullRectPoints();
    const QRectF printable = layout.paintRectPoints();
    PostScriptPages pages(document.baseTitle(), paper.size());
    // Here the unit is points: 576 printable points on a screen 1920 wide give 0.3, and a view 800
    // wide takes 240 points.
    const double scale = printable.width() / std::max(1, screenWidth);
    for (int i = 0; i < document.pageCount(); ++i) {
        pages.BeginPage();
        const PrintedImage printed = printedImage(*document.page(i), selection);
        pages.Image(QRectF(printable.topLeft(), QSizeF(printed.size) * scale), printed.image);
    }
    // QSaveFile replaces printFile only in commit, so a failed write leaves an earlier file as it
    // was.
    QSaveFile out(printFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(pages.Finish()) < 0 || !out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace PagePrinter
