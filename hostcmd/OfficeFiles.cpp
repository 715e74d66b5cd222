/*
 * Turns host-given file names into absolute paths within the current folder and passes log lines
 * to the status dialog.
 */
#include "OfficeFiles.h"

#include "AutomationStatusDlg.h"
#include "HostArguments.h"
#include "HostCommandLog.h"
#include "HostWindows.h"

#include <QDir>

namespace OfficeFiles {

QString InCurrentFolder(const QByteArray& name)
{
    const std::optional<QString> confined = HostArguments::ConfinedPath(name);
    if (!confined) {
        qCWarning(lcHostCommand) << "file" << name << "refused: outside the current folder";
        return {};
    }
    return QDir::current().absoluteFilePath(*confined);
}

void Log(HostWindows& windows, const QByteArray& line)
{
    // While there is no status dialog, the line is dropped.
    if (windows.automationStatusDlg)
        windows.automationStatusDlg->AddLine(line);
}

} // namespace OfficeFiles
