/*
 * Looks a setting up in the environment first, where an empty variable counts as unset, then in
 * the ini file.
 */
#include "SystemSettings.h"

#include "Folders.h"
#include "IniFile.h"

QByteArray SystemSettings::value(const QByteArray& key, const QByteArray& defaultValue)
{
    const QByteArray env = qgetenv("BRINDLEPAX_" + key.toUpper());
    if (!env.isEmpty())
        return env;
    IniFile file(Folders::systemConfig() + QStringLiteral("/brindlepax.ini"));
    return file.readString("Settings", key, defaultValue);
}
