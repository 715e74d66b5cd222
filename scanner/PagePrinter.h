#pragma once

#include <QImage>
#include <QString>

class QPageLayout;
class QPainter;
class QPrinter;
class ScanDocument;
struct ScanPage;

// Printing the pages of a scanned document. A page prints at its zoom, the
// screen's width mapping onto the printer's printable width; with the
// selection choice only the crop rectangle prints, and a page without one
// prints blank.
namespace PagePrinter {

// What of a page prints: the image (null for nothing) and its size in view
// pixels at the page's zoom.
struct PrintedImage
{
    QImage image;
    QSize size;
};
PrintedImage printedImage(const ScanPage& page, bool selection);

// Paints one page on a painter that is active on printer.
void paintPage(QPainter& painter, QPrinter& printer, const ScanPage& page, bool selection,
               int screenWidth);
// Prints pages from..to (1-based) on printer, one printer page each.
bool printPages(const ScanDocument& document, QPrinter& printer, int from, int to, bool selection,
                int screenWidth, QString* error);

enum class ConversionResult { Printed, PrinterNotFound, Failed };
// The conversion run: every page on the named printer into printFile, in
// the format the printer's queue takes (PostScript or PDF). When the
// printer does not exist, its message is written into printFile.
ConversionResult printAllPages(const ScanDocument& document, const QString& printerName,
                               const QString& printFile, bool selection, int screenWidth,
                               QString* error);

// Every page as a PostScript document on the layout's paper into printFile.
bool writePostScript(const ScanDocument& document, const QPageLayout& layout, const QString& printFile,
                     bool selection, int screenWidth, QString* error);

QString printerNotFoundText(const QString& printerName);

} // namespace PagePrinter
