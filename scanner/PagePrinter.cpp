#include "PagePrinter.h"

#include "PageImage.h"
#include "ScanDocument.h"
#include "ViewRules.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace PagePrinter {

void paintPage(QPainter& painter, QPrinter& printer, const ScanPage& page, bool selection,
               int screenWidth)
{
    if (page.bitmap.isNull() || (selection && page.crop.isEmpty()))
        return;
    const QImage view = adjusted(page.bitmap, page.sharpness, page.brightness, page.contrast);
    QImage copy = view;
    QSize target = ViewRules::zoomedSize(view.size(), page.zoom);
    if (selection) {
        const QRect crop = page.crop;
        copy = trimmed(view, QRect(crop.x() * 100 / page.zoom, crop.y() * 100 / page.zoom,
                                   crop.width() * 100 / page.zoom, crop.height() * 100 / page.zoom));
        target = crop.size();
    }
    const double scale = double(printer.pageRect(QPrinter::DevicePixel).width()) / std::max(1, screenWidth);
    const QRect printed(0, 0, int(target.width() * scale), int(target.height() * scale));
    painter.drawImage(printed, copy);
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
    printer.setOutputFileName(printFile);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setDocName(document.baseTitle());
    return printPages(document, printer, 1, document.pageCount(), selection, screenWidth, error)
               ? ConversionResult::Printed
               : ConversionResult::Failed;
}

} // namespace PagePrinter
