#include "CommaDecimalLocale.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// Kept in the build folder so that each test process need not build it.
const QString kLocaleFolder = QStringLiteral(BP_BINARY_DIR "/tests/rug/locales");
const QString kLocale = QStringLiteral("de_DE.UTF-8");

bool buildLocale()
{
    const QString localedef = QStandardPaths::findExecutable("localedef");
    if (localedef.isEmpty() || !QDir().mkpath(kLocaleFolder))
        return false;
    QTemporaryDir work(kLocaleFolder + "/build-XXXXXX");
    if (!work.isValid())
        return false;
    QProcess process;
    process.start(localedef, {"-i", "de_DE", "-f", "UTF-8", work.filePath(kLocale)});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return false;
    // Another test process may have finished first; either copy will do.
    QDir().rename(work.filePath(kLocale), kLocaleFolder + "/" + kLocale);
    return QDir(kLocaleFolder + "/" + kLocale).exists();
}

} // namespace

QString CommaDecimalLocale()
{
    static const QString name = [] {
        if (!QDir(kLocaleFolder + "/" + kLocale).exists() && !buildLocale())
            return QString();
        setenv("LOCPATH", kLocaleFolder.toLocal8Bit().constData(), 1);
        return kLocale;
    }();
    return name;
}
