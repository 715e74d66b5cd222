/*
 * Searches for an on-screen keyboard program and remembers the outcome for the life of the
 * process. LocateScreenKeyboard feeds the site setting and the PATH folders to FindScreenKeyboard,
 * which checks each candidate through Executable.
 */
#include "ScreenKeyboard.h"

#include "SystemSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString Executable(const QString& program, const QStringList& folders)
{
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo file(program);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program, folders);
}

} // namespace

QString FindScreenKeyboard(const QString& configured, const QStringList& folders)
{
    // A configured program that cannot be found gives an empty result; the known keyboards are not
    // tried in its place.
    if (!configured.isEmpty())
        return Executable(configured, folders);
    for (const QString& name : KnownScreenKeyboards())
        if (const QString found = Executable(name, folders); !found.isEmpty())
            return found;
    return {};
}

QString LocateScreenKeyboard()
{
    // An empty result is remembered as well, so a keyboard installed later is not noticed until a
    // restart.
    static const QString found = [] {
        const QStringList path = QString::fromLocal8Bit(qgetenv("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
        return FindScreenKeyboard(QString::fromLocal8Bit(SystemSettings::value("ScreenKeyboardProgram", {})), path);
    }();
    return found;
}

bool IsScreenKeyboardInstalled()
{
    return !LocateScreenKeyboard().isEmpty();
}
