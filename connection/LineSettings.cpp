/*
 * Moves a serial line's settings between a DeviceControlBlock and an INI section, using the same
 * seven keys in both directions.
 */
#include "LineSettings.h"

#include "IniFile.h"

DeviceControlBlock ReadLineSettings(const IniFile& ini, const QByteArray& section, const DeviceControlBlock& defaults)
{
    // Starting from the defaults also preserves fields that have no key here.
    DeviceControlBlock s = defaults;
    s.baudRate = quint32(ini.readInt(section, "BaudRate", int(defaults.baudRate)));
    s.flags = quint32(ini.readInt(section, "Line discipline", int(defaults.flags)));
    // The narrowing casts keep only the low bits, so a stored 65537 would become 1.
    s.xonLimit = quint16(ini.readInt(section, "Xon Limit", defaults.xonLimit));
    s.xoffLimit = quint16(ini.readInt(section, "Xoff Limit", defaults.xoffLimit));
    s.byteSize = quint8(ini.readInt(section, "Data Bits", defaults.byteSize));
    s.parity = quint8(ini.readInt(section, "Parity", defaults.parity));
    s.stopBits = quint8(ini.readInt(section, "Stop Bits", defaults.stopBits));
    return s;
}

bool WriteLineSettings(IniFile& ini, const QByteArray& section, const DeviceControlBlock& s)
{
    // The chain stops at the first failed write; keys before it may already be stored.
    return ini.writeInt(section, "BaudRate", int(s.baudRate))
        && ini.writeInt(section, "Line discipline", int(s.flags))
        && ini.writeInt(section, "Xon Limit", s.xonLimit)
        && ini.writeInt(section, "Xoff Limit", s.xoffLimit)
        && ini.writeInt(section, "Data Bits", s.byteSize)
        && ini.writeInt(section, "Parity", s.parity)
        && ini.writeInt(section, "Stop Bits", s.stopBits);
}
