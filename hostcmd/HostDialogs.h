#pragma once

#include "FileSelection.h"

// The modal dialogs that host commands run. The program uses the Qt ones
// (QtHostDialogs); tests answer them.
class HostDialogs
{
public:
    virtual ~HostDialogs() = default;

    // The file dialog of 0xAF.
    virtual FileSelection::Answer runFileDialog(const FileSelection::Request& request) = 0;
};
