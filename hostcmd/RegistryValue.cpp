/*
 * Turns the stored text of a registry value into a typed value, and holds the process's one system
 * registry object, which is created at first use or replaced when another file is set.
 */
#include "RegistryValue.h"

#include <Registry.h>

#include <memory>

RegistryValue RegistryValue::FromStored(const QByteArray& stored)
{
    RegistryValue v;
    const QByteArray lower = stored.toLower();
    if (lower.startsWith("dword:")) {
        bool ok = false;
        // The digits are hexadecimal: "dword:0000000a" gives 10 and "dword:ffffffff" becomes -1 as
        // a qint32. Digits that do not parse leave the whole string a text value.
        const quint32 n = stored.mid(6).trimmed().toUInt(&ok, 16);
        if (ok) {
            v.type = Dword;
            v.number = qint32(n);
            return v;
        }
    } else if (lower.startsWith("hex(")) {
        const qsizetype close = lower.indexOf("):");
        bool ok = false;
        const int type = close > 4 ? lower.mid(4, close - 4).toInt(&ok, 16) : 0;
        if (ok) {
            v.type = type;
            return v;
        }
    } else if (lower.startsWith("hex:")) {
        v.type = Binary;
        return v;
    }
    v.text = stored;
    return v;
}

namespace {

std::unique_ptr<Registry>& systemRegistry()
{
    static std::unique_ptr<Registry> registry;
    return registry;
}

} // namespace

Registry& SystemRegistry()
{
    auto& r = systemRegistry();
    if (!r) {
        QString file = qEnvironmentVariable("BRINDLEPAX_SYSTEM_REGISTRY");
        if (file.isEmpty())
            file = QStringLiteral("/etc/brindlepax/registry.ini");
        r = std::make_unique<Registry>(file);
    }
    return *r;
}

void SetSystemRegistryFile(const QString& file)
{
    // The old object is destroyed here, so a reference taken earlier from SystemRegistry() must
    // not be used afterwards.
    systemRegistry() = std::make_unique<Registry>(file);
}
