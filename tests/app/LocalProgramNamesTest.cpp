/*
 * Checks how a command line sent by the host is turned into one for Linux: the program name is
 * replaced, by a default or by a name from the environment, and the arguments stay.
 */
#include <LocalProgramNames.h>

#include <gtest/gtest.h>

namespace {

TEST(LocalProgramNames, WindowsProgramsBecomeTheSitesLinuxPrograms)
{
    struct Case
    {
        const char* hostLine;
        const char* expected;
    };
    // The whole first word must match, in any case of letters: "notepad.exe.bak" and an unlisted
    // program pass through unchanged.
    const Case cases[] = {
        {"cmd", "x-terminal-emulator"},
        {"CMD /c dir", "x-terminal-emulator /c dir"},
        {"command.com", "x-terminal-emulator"},
        {"notepad.exe /tmp/acpfile.txt", "xdg-open /tmp/acpfile.txt"},
        {"NOTEPAD acpfile.txt", "xdg-open acpfile.txt"},
        {"mapview.exe workps", "mapview.exe workps"},
        {"notepad.exe.bak x", "notepad.exe.bak x"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinuxCommandLine(c.hostLine), c.expected) << c.hostLine;
}

TEST(LocalProgramNames, SiteSettingsNameOtherPrograms)
{
    qputenv("BRINDLEPAX_TEXTEDITOR", "mousepad");
    qputenv("BRINDLEPAX_COMMANDINTERPRETER", "xterm -e bash");
    EXPECT_EQ(LinuxCommandLine("notepad.exe a.txt"), "mousepad a.txt");
    EXPECT_EQ(LinuxCommandLine("cmd"), "xterm -e bash");
    // The environment belongs to the whole process, so the settings are removed again; otherwise a
    // later test would not see the defaults.
    qunsetenv("BRINDLEPAX_TEXTEDITOR");
    qunsetenv("BRINDLEPAX_COMMANDINTERPRETER");
}

} // namespace
