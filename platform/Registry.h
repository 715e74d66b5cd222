#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <optional>

// The registry as a per-user file. A key is its full path with backslashes
// ("HKEY_CLASSES_ROOT\\.pdf"); names match without regard to case, like the
// Windows registry. The empty value name is the key's default value.
class Registry
{
public:
    explicit Registry(QString file);

    bool keyExists(const QByteArray& key) const;
    std::optional<QByteArray> value(const QByteArray& key, const QByteArray& name) const;
    QByteArrayList valueNames(const QByteArray& key) const;

    bool createKey(const QByteArray& key);
    bool setValue(const QByteArray& key, const QByteArray& name, const QByteArray& data);
    bool deleteValue(const QByteArray& key, const QByteArray& name);
    bool deleteKey(const QByteArray& key);

    // The user's registry: $BRINDLEPAX_REGISTRY (as it is at each call),
    // else ~/.config/brindlepax/registry.ini.
    static Registry& user();
    // The system registry, which holds the site-wide HKEY_LOCAL_MACHINE
    // values: "registry.ini" in the system configuration folder.
    static Registry machine();

private:
    QString m_file;
};
