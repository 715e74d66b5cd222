/*
 * Chooses between PostScript and PDF by fetching a queue's PPD from CUPS and scanning its filter
 * lines. A failed fetch leaves the PPD empty, which leads to PDF.
 */
#include "PrinterFormat.h"

#include <QFile>
#include <QUrl>

#include <cups/cups.h>
#include <sys/mman.h>
#include <unistd.h>

PrinterFormat FormatOfPpd(const QByteArray& ppd)
{
    if (ppd.trimmed().isEmpty())
        return PrinterFormat::Pdf;
    for (const QByteArray& raw : ppd.split('\n')) {
        const QByteArray line = raw.trimmed();
        // *cupsFilter: "source cost program": the program makes the
        // printer's own language.
        if (line.startsWith("*cupsFilter:"))
            return PrinterFormat::Pdf;
        // *cupsFilter2: "source destination cost program"
        if (line.startsWith("*cupsFilter2:")) {
            // The 13 skips the keyword. In "application/vnd.cups-pdf application/postscript 0
            // tool" word 1 is application/postscript, so the scan goes on; a missing second word
            // gives an empty destination and so PDF.
            const QByteArrayList words = line.mid(13).trimmed().replace('"', ' ').simplified().split(' ');
            const QByteArray destination = words.value(1);
            if (destination != "application/postscript" && destination != "application/vnd.cups-postscript")
                return PrinterFormat::Pdf;
        }
    }
    return PrinterFormat::PostScript;
}

PrinterFormat QueueFormat(const QByteArray& queue)
{
    if (queue.isEmpty())
        return PrinterFormat::Pdf;
    const int fd = memfd_create("ppd", MFD_CLOEXEC);
    if (fd < 0)
        return PrinterFormat::Pdf;
    const QByteArray resource = "/printers/" + QUrl::toPercentEncoding(QString::fromUtf8(queue)) + ".ppd";
    QByteArray ppd;
    if (cupsGetFd(CUPS_HTTP_DEFAULT, resource.constData(), fd) == HTTP_STATUS_OK) {
        QFile file;
        // The download left the offset at the end, so reading must rewind first. QFile does not
        // close a descriptor passed to open, hence the explicit close below.
        if (file.open(fd, QIODevice::ReadOnly) && file.seek(0))
            ppd = file.readAll();
    }
    ::close(fd);
    return FormatOfPpd(ppd);
}
