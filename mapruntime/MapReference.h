#pragma once

#include <QByteArray>

class QIODevice;

// The text a map is opened with: the name, optionally 0x01 and the checksum
// the host computed for the map file.
struct MapReference
{
    QByteArray name;
    QByteArray onSite = "Not provided";
};
MapReference ParseMapReference(const QByteArray& reference);

// The System V sum of the device's bytes from its position: "%d %d" with the
// checksum and the 512-byte block count. The device is rewound afterwards.
QByteArray ComputeChecksum(QIODevice& device);

// Nine decimal digits, three each for red, green, blue; any 256 gives
// 0x1000000 (leave unchanged).
unsigned ParseColor(const QByteArray& text);
