/*
 * Moves an instrument line's port name and settings between the INI section and memory, and
 * changes them from the compact settings text. A new line starts from the defaults. In the
 * settings text an unknown character leaves its setting as it was, except in the flow position,
 * which turns XON/XOFF on or off every time.
 */
#include "LabLine.h"

#include <IniFile.h>
#include <LineSettings.h>

namespace {

const QByteArray Section = "Interface";

struct BaudCode
{
    const char* digits;
    quint32 rate;
};

// Two digits stand for the whole rate: "96" is 9600, "14" is 14400. A code not listed here leaves
// the rate unchanged.
constexpr BaudCode BaudCodes[] = {
    {"11", 110},     {"30", 300},     {"60", 600},     {"12", 1200},
    {"24", 2400},    {"48", 4800},    {"96", 9600},    {"14", 14400},
    {"19", 19200},   {"38", 38400},   {"56", 56000},   {"57", 57600},
};

constexpr quint32 XonXoff = DeviceControlBlock::OutX | DeviceControlBlock::InX;

} // namespace

DeviceControlBlock LabLine::DefaultSettings()
{
    DeviceControlBlock block;
    block.flags |= DeviceControlBlock::TxContinueOnXoff | XonXoff;
    return block;
}

LabLine LabLine::Read(const IniFile& ini)
{
    LabLine line;
    line.device = ini.readString(Section, "Device", QByteArray());
    if (line.device.isEmpty())
        return line;
    line.settings = ReadLineSettings(ini, Section, line.settings);
    return line;
}

bool LabLine::Write(IniFile& ini) const
{
    // When the device name cannot be written, && stops here and the line settings are not
    // attempted.
    return ini.writeString(Section, "Device", device) && WriteLineSettings(ini, Section, settings);
}

bool LabLine::ApplyPortText(const QByteArray& text)
{
    // The length is checked before anything is assigned, so a short text cannot leave the line
    // half changed and positions 1 to 6 exist below. For example "096N181" gives COM1, 9600 baud,
    // no parity, one stop bit, 8 data bits and XON/XOFF on.
    if (text.size() < 6)
        return false;
    // Positions count from the sub-command byte at 0.
    const auto at = [&text](int position) { return text[position - 1]; };
    if (at(1) >= '0' && at(1) <= '3')
        device = "COM" + QByteArray::number(at(1) - '0' + 1);
    const QByteArray baud = text.mid(1, 2);
    for (const BaudCode& code : BaudCodes)
        if (baud == code.digits)
            settings.baudRate = code.rate;
    switch (at(4)) {
    case 'E': settings.parity = DeviceControlBlock::EvenParity; break;
    case 'M': settings.parity = DeviceControlBlock::MarkParity; break;
    case 'N': settings.parity = DeviceControlBlock::NoParity; break;
    case 'O': settings.parity = DeviceControlBlock::OddParity; break;
    case 'S': settings.parity = DeviceControlBlock::SpaceParity; break;
    default: break;
    }
    if (at(5) == '1')
        settings.stopBits = DeviceControlBlock::OneStopBit;
    else if (at(5) == '2')
        settings.stopBits = DeviceControlBlock::TwoStopBits;
    if (at(6) >= '5' && at(6) <= '8')
        settings.byteSize = quint8(at(6) - '0');
    // Position 7 is the flow digit, or the closing delimiter of a shorter
    // text: only '1' keeps XON/XOFF on.
    if (text.size() >= 7 && at(7) == '1')
        settings.flags |= XonXoff;
    else
        settings.flags &= ~XonXoff;
    return true;
}
