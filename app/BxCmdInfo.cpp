/*
 * Sorts the arguments into switches and one profile name; unknown switches and further plain
 * arguments are ignored.
 */
#include "BxCmdInfo.h"

void CBxCmdInfo::Parse(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        const QByteArray arg = argument.toLocal8Bit();
        if (arg.startsWith('-') || arg.startsWith('/')) {
            const QByteArray flag = arg.mid(1);
            if (flag == "tc")
                timeClock = true;
            else if (flag == "x")
                normalStart = true;
            else if (flag.startsWith("w=")) {
                // Skips "w=" and keeps ten characters; a bare "-w=" still sets hasWindowId, with
                // an empty id.
                windowId = flag.mid(2, 10);
                hasWindowId = true;
            }
        } else if (profileName.isEmpty()) {
            profileName = arg;
        }
    }
}
