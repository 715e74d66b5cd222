/*
 * Works out each folder at every call; for the configuration folder an override set in the process
 * beats the environment, and an empty value in either counts as unset.
 */
#include "Folders.h"

#include <QCoreApplication>

#include <QDir>

namespace {
QString& configOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString Folders::systemConfig()
{
    if (!configOverride().isEmpty())
        return configOverride();
    const QString fromEnv = qEnvironmentVariable("BRINDLEPAX_CONFIG_DIR");
    return fromEnv.isEmpty() ? QStringLiteral("/etc/brindlepax") : fromEnv;
}

void Folders::setSystemConfig(const QString& folder)
{
    configOverride() = folder;
}

QString Folders::temp()
{
    return QDir::tempPath();
}

QString Folders::suiteProgram(const QString& name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}
