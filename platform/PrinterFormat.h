#pragma once

#include <QByteArray>

// The page description a print queue takes from a program: PostScript for
// a queue whose printer speaks PostScript itself, PDF (the spooler's own
// job format, which its filters turn into any printer's language) for the
// others.
enum class PrinterFormat { Pdf, PostScript };

// The format that a queue's PPD describes: PostScript when it names no
// filter (the printer takes PostScript as it is) or only filters whose
// output is PostScript; PDF for no PPD (a driverless or raw queue) and
// for printers with a filter of their own.
PrinterFormat FormatOfPpd(const QByteArray& ppd);

// The format of a CUPS queue, from the PPD the spooler keeps for it.
PrinterFormat QueueFormat(const QByteArray& queue);
