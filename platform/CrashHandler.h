#pragma once

// Writes a diagnostic file when the program dies of a fatal signal, and tells
// the user where it went. The file is new, owner-only and named
// "<name><version>-<pid>-<random>.dmp", in the user's private crash folder
// (brindlepax/crashes in the user's cache folder, mode 0700).
namespace CrashHandler {

// Stores the program name ("Application" when empty) and installs the
// handler for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT.
void install(const char* programName);

// The notice is shown by a fresh copy of the program started with
// "--crash-notice <text>" (a crashed process cannot safely open a window).
// Every main calls this first; it returns true when it has shown the notice
// and the program should end.
bool runNoticeIfAsked(int argc, char** argv);

} // namespace CrashHandler
