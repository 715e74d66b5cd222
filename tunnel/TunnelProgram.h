#pragma once

#include <QIODevice>
#include <QStringList>

// The tunnel program: logs in to the host's secure shell service, forwards
// the local port of -L to its destination and reports "SUCCESS: " or
// "FAILED: " with the reason to the status pipe. Runs until the connection
// ends; the exit code is 0 after a tunnel that was up, 1 when it never came up.
int RunTunnelProgram(const QStringList& args, QIODevice& standardInput);
