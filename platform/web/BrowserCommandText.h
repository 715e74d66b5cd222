#pragma once

#include <QByteArray>
#include <optional>

// What a web page sends to the host session: the text of a "CMD://"
// address or of a "CM2:" status text (the prefixes in any case), decoded
// and shaped as the host expects it. Bytes in, bytes out.
namespace BrowserCommandText {

// Replaces the escapes of the page's text one kind after the other, each
// everywhere, in a fixed order: %20 %21 %23 %24 %25 %5E %26 %28 %29 %3D
// %3A %3B %22 %27 %5C %3F %3C %3E %7E %5B %5D %7B %7D %60. Other escapes stay;
// as %25 comes fifth, an escape written with an encoded percent sign is
// decoded twice ("%253D" becomes "=").
QByteArray Decode(QByteArray text);

// The line for the host: a '/' directly before the first '?' after the last
// '/' goes, else a '/' that ends the text goes; then a carriage return.
QByteArray HostLine(QByteArray text);

// The decoded text after "CMD://" when the address is a command address.
std::optional<QByteArray> FromCommandAddress(const QByteArray& address);
// The decoded text after "CM2:" when the status text is a command.
std::optional<QByteArray> FromStatusText(const QByteArray& text);

} // namespace BrowserCommandText
