/*
 * Reads and writes settings as byte strings in the user's registry, numbers in decimal and text in
 * code page 1252, with a default for a missing value.
 */
#include "ScanSettings.h"

#include <Cp1252.h>
#include <Registry.h>

namespace ScanSettings {

QByteArray sectionKey(const char* section)
{
    return QByteArray("HKEY_CURRENT_USER\\Software\\Local AppWizard-Generated Applications\\LumaGrab\\")
        + section;
}

int readInt(const char* section, const char* key, int defaultValue)
{
    const std::optional<QByteArray> stored = Registry::user().value(sectionKey(section), key);
    bool ok = false;
    // A missing or non-numeric value leaves ok false and yields the default; " 42 " reads as 42,
    // and a stored 0 counts as 0.
    const int value = stored ? stored->trimmed().toInt(&ok) : 0;
    return ok ? value : defaultValue;
}

void writeInt(const char* section, const char* key, int value)
{
    Registry::user().setValue(sectionKey(section), key, QByteArray::number(value));
}

QString readString(const char* section, const char* key, const QString& defaultValue)
{
    const std::optional<QByteArray> stored = Registry::user().value(sectionKey(section), key);
    return stored ? FromCp1252(*stored) : defaultValue;
}

void writeString(const char* section, const char* key, const QString& value)
{
    Registry::user().setValue(sectionKey(section), key, ToCp1252(value));
}

void resetPrintSelection()
{
    // Without the key nothing is written, so it is not created just to hold a 0.
    if (Registry::user().keyExists(sectionKey("View")))
        writeInt("View", "Print Selection", 0);
}

} // namespace ScanSettings
