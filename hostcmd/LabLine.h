#pragma once

#include <SerialPort.h>

#include <QByteArray>

class IniFile;

// The station's instrument interface line (a lab PC's analyser, a
// materials-management station's device): the port name and its line
// settings, kept in the INI section "Interface".
struct LabLine
{
    QByteArray device; // "COM1" ... "COM4"; empty: none configured
    DeviceControlBlock settings = DefaultSettings();

    // 9600 baud, 8 data bits, no parity, one stop bit; binary mode, parity
    // checking, DTR and RTS on, XON/XOFF in both directions, sending goes
    // on after XOFF.
    static DeviceControlBlock DefaultSettings();

    // The section's "Device", "BaudRate", "Line discipline", "Xon Limit",
    // "Xoff Limit", "Data Bits", "Parity" and "Stop Bits"; without a
    // "Device" the defaults.
    static LabLine Read(const IniFile& ini);
    // Stores "Device" and the line settings in that section; false when the
    // file could not be written.
    bool Write(IniFile& ini) const;

    bool operator==(const LabLine&) const = default;

    // The port settings text of 0xF2 (the text between the delimiters):
    // port digit, two baud digits, parity letter, stop bits, data bits and an
    // optional flow-control digit. A text of fewer than 6 characters
    // changes nothing (false).
    bool ApplyPortText(const QByteArray& text);
};
