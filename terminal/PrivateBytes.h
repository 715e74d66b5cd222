#pragma once

// The lead bytes of the host's one-byte commands (0x80 to 0xFF, and the two
// control characters of pass-through printing): what each asks the client
// to do. The document acts on some itself and hands the rest to the host
// command layer (HostCommandHandler).
namespace PrivateBytes {

enum Lead : unsigned char {
    PrintDc2 = 0x12,              // pass-through printing (DC2)
    PrintCan = 0x18,              // pass-through printing (CAN)
    Ignored = 0x80,               // nothing
    RunLocalCommand = 0xD8,       // run a local command with optional transfers
    EditorTypeQuery = 0xD9,       // reply the word-processor type
    LocalScreenEditor = 0xDA,     // switch to the local screen editor
    Lab = 0xDB,                   // a lab line command (sub-command byte follows)
    LoginStep = 0xDC,             // a login automation step
    EndHostWait = 0xDD,           // end a host wait
    Word = 0xDE,                  // Word automation (command byte follows)
    HostTextEditor = 0xDF,        // the host text editor dialog
    RunProgram = 0xE0,            // run session parameters 2 and 3, waiting
    Access = 0xE1,                // Access automation
    Excel = 0xE2,                 // Excel automation
    StationIdentity = 0xE3,       // send the terminal number and station address
    TerminalAnswer = 0xE4,        // send the terminal's answer-back text
    RunSecondProgram = 0xE5,      // run session parameters 4 and 5, waiting
    UnderlineOn = 0xE6,           // the view underlines
    UnderlineOff = 0xE7,          // the view stops underlining
    EditorTypeQueryAlso = 0xE8,   // the same as 0xD9
    CommandBlock = 0xEB,          // a host command block
    RestoreAttributes = 0xEC,     // the 't' and 'v' attribute entries back to themselves
    Lab2 = 0xED,                  // a lab line command, as 0xDB
    BackgroundPicture = 0xEE,     // the background picture command
    Lab3 = 0xEF,                  // a lab line command, as 0xDB
    Lab4 = 0xF0,                  // a lab line command, as 0xDB
    Lab5 = 0xF1,                  // a lab line command, as 0xDB
    Lab6 = 0xF2,                  // a lab line command, as 0xDB
    SignOffKeysOn = 0xF3,         // the sign-off keys are allowed
    SignOffKeysOff = 0xF4,        // the sign-off keys are not allowed
    AttributeCheck = 0xF5,        // a byte outside '0' to '7' restores 't' and 'v'
    LoginStepAlso = 0xF7,         // a login automation step (second kind)
    TouchModeOff = 0xF8,          // leave touch mode
    TouchModeOn = 0xF9,           // enter touch mode
    StoredScreen = 0xFA,          // replay a stored screen record
    RunLocalCommandAlso = 0xFB,   // the same as 0xD8
    RunCommandInterpreter = 0xFC, // run session parameter 6, waiting
    ReceiveFile = 0xFD,           // host file transfer: the PC receives
    SendFile = 0xFE,              // host file transfer: the PC sends
    Disconnect = 0xFF,            // drop the line when "Disconnect On 255" is on
};

} // namespace PrivateBytes
