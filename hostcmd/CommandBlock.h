#pragma once

#include <PrivateBytes.h>

#include <QByteArray>

// The grammar of the host's command block, without any I/O. The pending
// input begins with the block lead byte 0xEB; each command is a code byte,
// its argument and the same code byte again; a second 0xEB right behind the
// lead ends the block. After each command the lead byte stays in front, so
// every command is parsed as if it opened the block.
namespace CommandBlock {

inline constexpr unsigned char Lead = PrivateBytes::CommandBlock;

struct Step
{
    enum Kind {
        Incomplete, // fewer than two bytes, or the closing code has not come
        BlockEnd,   // 0xEB 0xEB: the two bytes are taken
        Command,    // code and argument are complete
    };
    Kind kind = Incomplete;
    unsigned char code = 0;
    QByteArray argument;
    // Bytes of the command after the lead byte: code, argument and closing
    // code (Command); 1 for BlockEnd.
    qsizetype length = 0;
};

// Reads the step at the head of pending, which begins with Lead.
Step Parse(const QByteArray& pending);

// Removes a parsed step from pending: the block end's two bytes, or the
// command's bytes behind the kept lead byte.
void Take(QByteArray& pending, const Step& step);

} // namespace CommandBlock
