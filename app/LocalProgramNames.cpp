/*
 * Replaces the first word of a command line when it is a known Windows program name and keeps the
 * rest as it came.
 */
#include "LocalProgramNames.h"

#include <SystemSettings.h>

namespace {

struct ProgramRole
{
    const char* windowsName;
    const char* setting;
    const char* linuxDefault;
};

const ProgramRole Roles[] = {
    {"cmd", "CommandInterpreter", "x-terminal-emulator"},
    {"cmd.exe", "CommandInterpreter", "x-terminal-emulator"},
    {"command.com", "CommandInterpreter", "x-terminal-emulator"},
    {"notepad.exe", "TextEditor", "xdg-open"},
    {"notepad", "TextEditor", "xdg-open"},
};

} // namespace

QByteArray LinuxCommandLine(const QByteArray& commandLine)
{
    const QByteArray line = commandLine.trimmed();
    const qsizetype blank = line.indexOf(' ');
    const QByteArray program = blank < 0 ? line : line.left(blank);
    // The rest keeps its leading blank, so "NOTEPAD a.txt" splits into "NOTEPAD" and " a.txt" and
    // by default becomes "xdg-open a.txt".
    const QByteArray rest = blank < 0 ? QByteArray() : line.mid(blank);
    // The whole first word must match, in either case; a name with a path before it does not.
    for (const ProgramRole& role : Roles)
        if (program.compare(role.windowsName, Qt::CaseInsensitive) == 0)
            return SystemSettings::value(role.setting, role.linuxDefault) + rest;
    return commandLine;
}
