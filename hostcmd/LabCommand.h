#pragma once

#include <PrivateBytes.h>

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

inline constexpr unsigned char Leads[] = {PrivateBytes::Lab,  PrivateBytes::Lab2, PrivateBytes::Lab3,
                                          PrivateBytes::Lab4, PrivateBytes::Lab5, PrivateBytes::Lab6};

// The sub-command byte behind the lead byte.
enum SubCommand : unsigned char {
    Probe = 0xE6,             // probe for a file (mask, delimited)
    CaptureOff = 0xE8,        // stop capturing the instrument's data
    CaptureOn = 0xE9,         // capture the instrument's data
    PassThroughOff = 0xEA,    // stop sending the data on, toggle the event log
    DialScript = 0xEB,        // run the dial script
    ReopenPort = 0xED,        // close the port and open it again
    WriteToInstrument = 0xEF, // write to the instrument (data, delimited)
    ClosePort = 0xF0,         // close the port
    OpenPort = 0xF1,          // open the port
    PortSettings = 0xF2,      // the port settings (text, delimited)
    ReadCardLabels = 0xF3,    // read the card's labels
    RunLocalCommand = 0xF4,   // run a local command (command, delimited)
    InitCard = 0xF6,          // initialise the card
    DeleteFileList = 0xF7,    // delete the collected files
    Concatenate = 0xF8,       // concatenate files into AALAB (mask, delimited)
    PassThroughOn = 0xF9,     // send the instrument's data on at once
    Acknowledge = 0xFA,       // answer ACK when data was captured
};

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
