/*
 * Warns the user with the settings file's path after a failed write, and hands the result back to
 * the caller.
 */
#include "SettingsWriteCheck.h"

#include "IniFile.h"
#include "MessageBox.h"

bool CheckSettingsWritten(bool written, const IniFile& ini, QWidget* parent)
{
    if (!written)
        MessageBox::show(QStringLiteral("The settings could not be saved in %1.").arg(ini.path()),
                         MessageBox::Ok, MessageBox::Warning, parent);
    return written;
}
