#pragma once

#include <QByteArray>

// The host names Windows programs in the command lines it has run (the
// session parameters' defaults "cmd" and "notepad.exe"); each is replaced by
// the Linux program of the same role, a site setting:
//   "cmd", "command.com"     -> "CommandInterpreter" (default x-terminal-emulator)
//   "notepad.exe", "notepad" -> "TextEditor" (default xdg-open, the desktop's
//                               editor for the file)
// Other command lines are returned unchanged.
QByteArray LinuxCommandLine(const QByteArray& commandLine);
