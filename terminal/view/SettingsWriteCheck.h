#pragma once

class IniFile;
class QWidget;

// Tells the user when settings could not be written to their file; returns
// written.
bool CheckSettingsWritten(bool written, const IniFile& ini, QWidget* parent);
