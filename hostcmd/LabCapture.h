#pragma once

#include <QByteArray>
#include <optional>

// Where instrument data goes and what the host's acknowledgement request
// (0xFA) answers: the capture (0xE9 on, 0xE8 off) collects it, otherwise
// pass-through (0xF9 on, 0xEA off) sends it to the host at once, otherwise
// it goes to the result file. The capture holds at most MaxBytes.
class LabCapture
{
public:
    enum Sink { Captured, ToHost, ToResultFile };
    static constexpr qsizetype MaxBytes = 1024 * 1024;

    bool captureData = false;
    bool passThrough = false;

    const QByteArray& capturedData() const { return m_captured; }

    // Where data goes; captured data is appended here. Bytes beyond
    // MaxBytes are not kept: dropped tells how many (the caller logs them).
    struct Routing
    {
        Sink sink = ToResultFile;
        qsizetype dropped = 0;
    };
    Routing Route(const QByteArray& data);

    // 0xFA: with the capture on and the port open, ACK (6) when data was
    // captured, else NAK (21), then the data; the capture is emptied.
    // Nothing otherwise.
    struct Acknowledgement
    {
        char answer = 0;
        QByteArray data;
    };
    std::optional<Acknowledgement> TakeAcknowledgement(bool portOpen);

    static constexpr char Ack = 6;
    static constexpr char Nak = 21;

private:
    QByteArray m_captured;
};
