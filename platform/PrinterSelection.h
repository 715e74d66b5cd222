#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <optional>

// The print spooler's printers (CUPS destinations), for the user's choice of
// the workstation printer.
QByteArrayList PrinterNames();

// What the spooler says of one printer: its queue name, driver (make and
// model) and port (device address).
struct PrinterInfo
{
    QByteArray device;
    QByteArray driver;
    QByteArray port;
};

// None when the printer cannot be found or read.
std::optional<PrinterInfo> GetPrinterInfo(const QByteArray& name);
