#pragma once

#include "RugCmdInfo.h"

#include <string>

// One run of tarnwick: checks the model and payer, reads the CMI file and the
// MDS record file, classifies and writes the result line into the output
// file. Returns 0 when the line was written; otherwise 1 with the message
// to show, and no output file is left behind from an earlier run.
int RunTarnwick(const TarnwickOptions& options, std::string& message);
