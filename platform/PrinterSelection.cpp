/*
 * Reads destinations from CUPS and copies what is needed into Qt types before freeing the CUPS
 * structures.
 */
#include "PrinterSelection.h"

#include <cups/cups.h>

QByteArrayList PrinterNames()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QByteArrayList names;
    // An instance is a saved set of options for a queue, so skipping it lists each queue once.
    for (int i = 0; i < count; ++i)
        if (!dests[i].instance)
            names.append(QByteArray(dests[i].name));
    cupsFreeDests(count, dests);
    return names;
}

std::optional<PrinterInfo> GetPrinterInfo(const QByteArray& name)
{
    if (name.isEmpty())
        return std::nullopt;
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return std::nullopt;
    PrinterInfo info;
    info.device = dest->name;
    // An option that the destination lacks leaves its field empty.
    info.driver = cupsGetOption("printer-make-and-model", dest->num_options, dest->options);
    info.port = cupsGetOption("device-uri", dest->num_options, dest->options);
    cupsFreeDests(1, dest);
    return info;
}
