#include "OfficeProbes.h"

#include <Registry.h>

namespace {

int InstalledOfficeVersion(const Registry& registry, const char* program)
{
    for (int version = 12; version >= 8; --version) {
        const QByteArray key = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Office\\"
                               + QByteArray::number(version) + ".0\\" + program;
        if (registry.keyExists(key))
            return version;
    }
    return 0;
}

} // namespace

int GetInstalledWordVersion(const Registry& registry)
{
    return InstalledOfficeVersion(registry, "Word");
}

int GetInstalledAccessVersion(const Registry& registry)
{
    return InstalledOfficeVersion(registry, "Access");
}
