#include "RefusedPrivateByte.h"

namespace RefusedPrivateByte {

namespace {

bool IsLabLead(unsigned char lead)
{
    return lead == 0xDB || lead == 0xED || (lead >= 0xEF && lead <= 0xF2);
}

// Sub-commands followed by a text that ends with the sub-command byte.
bool CarriesText(unsigned char sub)
{
    return sub == 0xE6 || sub == 0xEF || sub == 0xF2 || sub == 0xF4 || sub == 0xF8;
}

bool IsBareSubCommand(unsigned char sub)
{
    switch (sub) {
    case 0xE8: case 0xE9: case 0xEA: case 0xEB: case 0xED: case 0xF0:
    case 0xF1: case 0xF3: case 0xF6: case 0xF7: case 0xF9: case 0xFA:
        return true;
    default:
        return false;
    }
}

qsizetype LabExtent(const QByteArray& pending)
{
    if (pending.size() < 2)
        return Wait;
    const auto sub = static_cast<unsigned char>(pending[1]);
    if (CarriesText(sub)) {
        const qsizetype end = pending.indexOf(char(sub), 2);
        return end < 0 ? Wait : end + 1;
    }
    return IsBareSubCommand(sub) ? 2 : 1;
}

} // namespace

qsizetype Extent(const QByteArray& pending)
{
    if (pending.isEmpty())
        return Wait;
    const auto lead = static_cast<unsigned char>(pending[0]);
    if (lead == 0xE1 || lead == 0xE2)
        return pending.size() < 2 ? Wait : 2;
    if (IsLabLead(lead))
        return LabExtent(pending);
    if (lead == 0xFA) { // stored screen: up to its closing 0xFA
        const qsizetype end = pending.indexOf(char(0xFA), 1);
        return end < 0 ? Wait : end + 1;
    }
    return 1;
}

} // namespace RefusedPrivateByte
