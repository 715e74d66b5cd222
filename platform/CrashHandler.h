#pragma once

// Writes a diagnostic file when the program dies of a fatal signal, and tells
// the user where it went. The file is "<name><version>.dmp" in the current
// folder, else in the temporary folder.
namespace CrashHandler {

// Stores the program name ("Application" when empty) and installs the
// handler for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT.
void install(const char* programName);

// The notice is shown by a fresh copy of the program started with
// "--crash-notice <text>" (a crashed process cannot safely open a window).
// Every main calls this first; it returns true when it has shown the notice
// and the program should end.
bool runNoticeIfAsked(int argc, char** argv);

// The file name the handler would write now, for the message and for tests.
const char* dumpFileName();

} // namespace CrashHandler
