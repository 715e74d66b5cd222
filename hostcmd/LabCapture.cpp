/*
 * Decides where instrument data goes and hands the captured bytes over when the host asks.
 */
#include "LabCapture.h"

#include <algorithm>

LabCapture::Routing LabCapture::Route(const QByteArray& data)
{
    Routing routing;
    if (captureData) {
        routing.sink = Captured;
        // With room for 10 bytes, an arrival of 25 keeps the first 10 and reports 15 dropped.
        const qsizetype room = std::max<qsizetype>(0, MaxBytes - m_captured.size());
        const qsizetype kept = std::min(room, data.size());
        m_captured += data.left(kept);
        routing.dropped = data.size() - kept;
    } else if (passThrough) {
        routing.sink = ToHost;
    }
    return routing;
}

std::optional<LabCapture::Acknowledgement> LabCapture::TakeAcknowledgement(bool portOpen)
{
    if (!captureData || !portOpen)
        return std::nullopt;
    Acknowledgement ack;
    // The answer must be chosen before the capture is cleared below.
    ack.answer = m_captured.isEmpty() ? Nak : Ack;
    ack.data = m_captured;
    m_captured.clear();
    return ack;
}
