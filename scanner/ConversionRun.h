#pragma once

#include "ScanCmdInfo.h"

// The conversion run (pf= with a document): every page of the document
// printed on the printer pp= names into the file pf= names. The document
// file is deleted only when printing succeeded. Returns the exit code: 0
// printed, 1 not (the reason is shown or written into the print file).
int runConversion(const ScanCmdInfo& options, int screenWidth);
