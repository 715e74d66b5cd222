/*
 * Measures how much of the pending input an unhandled private byte command occupies, choosing by
 * its lead byte, or answers Wait until enough bytes have arrived to tell.
 */
#include "RefusedPrivateByte.h"

#include "LabCommand.h"

#include <PrivateBytes.h>

#include <algorithm>
#include <iterator>

namespace RefusedPrivateByte {

namespace {

bool IsLabLead(unsigned char lead)
{
    return std::find(std::begin(LabCommand::Leads), std::end(LabCommand::Leads), lead)
           != std::end(LabCommand::Leads);
}

qsizetype LabExtent(const QByteArray& pending)
{
    if (pending.size() < 2)
        return Wait;
    const auto sub = static_cast<unsigned char>(pending[1]);
    if (LabCommand::IsDelimited(sub)) {
        // The search skips lead and sub-command. For lead, sub, "AB", sub the closing byte is at
        // 4, so the extent is 5.
        const qsizetype end = pending.indexOf(char(sub), 2);
        return end < 0 ? Wait : end + 1;
    }
    return LabCommand::IsKnown(sub) ? 2 : 1;
}

} // namespace

qsizetype Extent(const QByteArray& pending)
{
    if (pending.isEmpty())
        return Wait;
    const auto lead = static_cast<unsigned char>(pending[0]);
    if (lead == PrivateBytes::Access || lead == PrivateBytes::Excel)
        return pending.size() < 2 ? Wait : 2;
    if (IsLabLead(lead))
        return LabExtent(pending);
    if (lead == PrivateBytes::StoredScreen) { // up to its closing byte
        // Starts at 1, or the opening byte would be taken for the closing one.
        const qsizetype end = pending.indexOf(char(PrivateBytes::StoredScreen), 1);
        return end < 0 ? Wait : end + 1;
    }
    return 1;
}

} // namespace RefusedPrivateByte
