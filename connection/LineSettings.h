#pragma once

#include "SerialPort.h"

#include <QByteArray>

class IniFile;

// A serial line's settings as an INI section keeps them ("BaudRate", "Line
// discipline", "Xon Limit", "Xoff Limit", "Data Bits", "Parity", "Stop Bits");
// a key that is missing keeps its value from the defaults.
DeviceControlBlock ReadLineSettings(const IniFile& ini, const QByteArray& section, const DeviceControlBlock& defaults);
// Writes those keys; false when the file could not be written.
bool WriteLineSettings(IniFile& ini, const QByteArray& section, const DeviceControlBlock& settings);
