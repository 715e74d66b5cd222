#pragma once

#include <QString>

// The folders that the system takes from the desktop.
namespace Folders {

// The system configuration folder, standing in for "the Windows folder":
// setSystemConfig() if called, else $BRINDLEPAX_CONFIG_DIR, else /etc/brindlepax.
QString systemConfig();
void setSystemConfig(const QString& folder);

// The temporary folder, standing in for "c:\temp".
QString temp();

// A program of the suite: the file of that name in the running program's own
// folder.
QString suiteProgram(const QString& name);

} // namespace Folders
