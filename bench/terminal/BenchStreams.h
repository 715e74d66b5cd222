#pragma once

#include <QByteArray>
#include <QList>

// The host streams the throughput benchmarks share, each cut into the
// 4096-byte pieces of a socket read. Made once, on first use.
namespace BenchStreams {

constexpr qsizetype ReadSize = 4096;

// Busy curses screens for the emulation's terminal type (about 6 MB).
const QList<QByteArray>& BusyScreensWyse();
// The same screens painted by curses for a VT102, for libvterm.
const QList<QByteArray>& BusyScreensVt();
// One read of 79-character lines ended by CR LF.
const QByteArray& PlainTextRead();
// A full screen of numbered lines, then 10,000 more: every line scrolls.
const QList<QByteArray>& ScrollHeavy();

qsizetype TotalSize(const QList<QByteArray>& reads);

} // namespace BenchStreams
