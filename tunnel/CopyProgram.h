#pragma once

#include <QIODevice>
#include <QStringList>

// The copy program: copies SOURCE to DESTINATION, one of them HOST:PATH,
// over the host's secure shell service. Reports to the status pipe
// "Connecting to HOST", then the percentage done as a decimal number, and
// "100" once the copy is complete and its size checked; a failure is
// "Failed to connect to ..." or "Disconnected: " with the reason ("Unable to
// authenticate" for refused credentials). Exit code 0 only for a complete copy.
int RunCopyProgram(const QStringList& args, QIODevice& standardInput);
