#pragma once

#include "FileSelection.h"

#include <QByteArray>

// The host text editor's window: title, text, line and column limits (no
// line limit below 1).
struct TextEditorRequest
{
    QByteArray title;
    QByteArray text;
    int maxRows = 0;
    int maxColumns = 0;
};
struct TextEditorAnswer
{
    int result = 1;   // the id the window ended with (32903: the sign-off)
    QByteArray text;  // each line followed by LF
};

// The modal dialogs that host commands run. The program uses the Qt ones
// (QtHostDialogs); tests answer them.
class HostDialogs
{
public:
    virtual ~HostDialogs() = default;

    // The file dialog of 0xAF.
    virtual FileSelection::Answer runFileDialog(const FileSelection::Request& request) = 0;
    // The quick edit window of the host text editor command, modal.
    virtual TextEditorAnswer runTextEditor(const TextEditorRequest& request) = 0;
};
