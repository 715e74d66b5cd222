/*
 * Keeps registry keys as sections of an INI file and their values as prefixed entries. Every
 * operation builds its own IniFile on the current path and passes key and name through normalKey
 * and storedName, so readers and writers agree on the spelling. Registry itself holds nothing but
 * the path.
 */
#include "Registry.h"

#include "Folders.h"

#include "IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Value names are stored with a prefix so that the default value (empty
// name) and names with blanks survive the INI form.
QByteArray storedName(const QByteArray& name)
{
    // The default value is stored as "@", a value Path as "@Path".
    return "@" + name;
}

QByteArray normalKey(const QByteArray& key)
{
    // Both slash styles name the same section: "A/B//" becomes "A\B\\" and then "A\B". A key of
    // slashes alone ends up empty.
    QByteArray k = key;
    k.replace('/', '\\');
    while (k.endsWith('\\'))
        k.chop(1);
    return k;
}

QString userFile()
{
    const QString fromEnv = qEnvironmentVariable("BRINDLEPAX_REGISTRY");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QDir::homePath() + QStringLiteral("/.config/brindlepax/registry.ini");
}

} // namespace

Registry::Registry(QString file) : m_file(std::move(file)) {}

bool Registry::keyExists(const QByteArray& key) const
{
    return IniFile(m_file).hasSection(normalKey(key));
}

std::optional<QByteArray> Registry::value(const QByteArray& key, const QByteArray& name) const
{
    IniFile ini(m_file);
    // Asked first so that a missing value gives nullopt while a value stored empty gives an empty
    // array.
    if (!ini.hasKey(normalKey(key), storedName(name)))
        return std::nullopt;
    return ini.readString(normalKey(key), storedName(name));
}

QByteArrayList Registry::valueNames(const QByteArray& key) const
{
    QByteArrayList names;
    // Entries without the prefix are not values and are skipped; the default value comes back as
    // an empty name.
    for (const QByteArray& k : IniFile(m_file).keys(normalKey(key)))
        if (k.startsWith('@'))
            names.append(k.mid(1));
    return names;
}

bool Registry::createKey(const QByteArray& key)
{
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    IniFile ini(m_file);
    // Set before the write below, which is what may create the file.
    ini.setOwnerOnly(true);
    return ini.addSection(normalKey(key));
}

bool Registry::setValue(const QByteArray& key, const QByteArray& name, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    IniFile ini(m_file);
    ini.setOwnerOnly(true);
    return ini.writeString(normalKey(key), storedName(name), data);
}

bool Registry::deleteValue(const QByteArray& key, const QByteArray& name)
{
    return IniFile(m_file).deleteKey(normalKey(key), storedName(name));
}

bool Registry::deleteKey(const QByteArray& key)
{
    return IniFile(m_file).deleteSection(normalKey(key));
}

Registry& Registry::user()
{
    // One object for all callers: when the variable changes, the next call redirects the
    // references handed out earlier too.
    static Registry registry{QString()};
    // The object stays the same for its holders; its file follows the
    // variable.
    const QString file = userFile();
    if (registry.m_file != file)
        registry.m_file = file;
    return registry;
}

Registry Registry::machine()
{
    return Registry(QDir(Folders::systemConfig()).filePath(QStringLiteral("registry.ini")));
}
