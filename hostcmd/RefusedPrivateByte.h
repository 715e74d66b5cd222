#pragma once

#include <QByteArray>

// How many bytes at the head of the pending host input a private byte
// command takes when this PC has no handler for it, so that it can be
// refused whole: nothing of its argument may reach the screen.
namespace RefusedPrivateByte {

constexpr qsizetype Wait = -1; // the command is not complete yet

// pending begins with the lead byte. Automation bytes (0xE1 Access, 0xE2
// Excel) take their code byte; the lab-line bytes (0xDB, 0xED, 0xEF to
// 0xF2) take their sub-command and, for the sub-commands that carry one,
// the text up to the sub-command byte repeated; a stored screen (0xFA)
// takes its text up to the closing 0xFA; an unknown lab sub-command and
// any other lead take the lead byte alone.
qsizetype Extent(const QByteArray& pending);

} // namespace RefusedPrivateByte
