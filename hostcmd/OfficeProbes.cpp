/*
 * Reports an Office version number from one of two sources: registry keys probed in turn, or a
 * module's presence in the LibreOffice suite. Both give 0 for not found.
 */
#include "OfficeProbes.h"

#include <LibreOfficeSuite.h>
#include <Registry.h>

namespace {

constexpr int HighestVersion = 12;

int SuiteVersion(const char* module)
{
    return LibreOfficeSuite::hasModule(LibreOfficeSuite::Options::fromSettings(), QString::fromLatin1(module))
        ? HighestVersion
        : 0;
}

int InstalledOfficeVersion(const Registry& registry, const char* program)
{
    // Counts down so that the newest version wins: with 9.0 and 11.0 registered, 11 is returned
    // before 9 is tried.
    for (int version = HighestVersion; version >= 8; --version) {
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

int GetSuiteWordVersion()
{
    return SuiteVersion("writer");
}

int GetSuiteAccessVersion()
{
    return SuiteVersion("base");
}
