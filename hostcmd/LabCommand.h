#pragma once

#include <QByteArray>

// The lab line's commands in the host stream: a lead byte (0xDB, 0xED,
// 0xEF, 0xF0, 0xF1 or 0xF2), a sub-command byte and, for some
// sub-commands, a text closed by the sub-command byte again:
//   lead 0xE6 mask 0xE6     probe for a file
//   lead 0xEF data 0xEF     write to the instrument
//   lead 0xF2 text 0xF2     port settings
//   lead 0xF4 command 0xF4  run a local command
//   lead 0xF8 mask 0xF8     concatenate files into AALAB
// every other sub-command is the byte alone.
namespace LabCommand {

inline constexpr unsigned char Leads[] = {0xDB, 0xED, 0xEF, 0xF0, 0xF1, 0xF2};

// True for the sub-commands that carry a delimited text.
bool IsDelimited(unsigned char subCommand);
// True for the sub-commands the lab line knows.
bool IsKnown(unsigned char subCommand);

// A delimited text longer than this is no command (a lost delimiter would
// otherwise hold the session's output back for ever).
constexpr qsizetype MaxText = 64 * 1024;

struct Step
{
    enum Kind {
        Incomplete, // wait for more bytes; nothing is taken
        Unknown,    // an unknown sub-command: only the lead byte is taken
        TooLong,    // no closing delimiter within MaxText: lead and sub-command taken
        Command,    // a whole command of `consumed` bytes
    };
    Kind kind = Incomplete;
    unsigned char subCommand = 0;
    QByteArray text;       // between the delimiters
    qsizetype consumed = 0; // bytes to take off the front
};

// Reads the command at the front of pending, which begins with a lead byte.
Step Parse(const QByteArray& pending);

} // namespace LabCommand
