/*
 * Writes the file type's registry entries, then adds one flag to the type's key while keeping the
 * flags already stored there.
 */
#include "DocumentType.h"

#include <Registry.h>

namespace {
constexpr const char* kClasses = "HKEY_CLASSES_ROOT\\";
constexpr unsigned kEditFlagsBit = 0x10000;
} // namespace

void registerDocumentType()
{
    Registry& registry = Registry::user();
    const QByteArray classes(kClasses);
    if (!registry.setValue(classes + ".csd", "", "Lumagrab.Document")
        || !registry.setValue(classes + "Lumagrab.Document", "", "Lumagrab Document"))
        return;
    // Read back so that the flag goes to the key the extension really names.
    const std::optional<QByteArray> type = registry.value(classes + ".csd", "");
    if (!type || type->isEmpty())
        return;
    const QByteArray typeKey = classes + *type;
    bool ok = false;
    const std::optional<QByteArray> stored = registry.value(typeKey, "EditFlags");
    // The flags are kept as decimal text: "2" becomes "65538". Missing or unreadable text counts
    // as 0.
    unsigned flags = stored ? stored->toUInt(&ok) : 0;
    if (!ok)
        flags = 0;
    if (!(flags & kEditFlagsBit))
        registry.setValue(typeKey, "EditFlags", QByteArray::number(flags | kEditFlagsBit));
}
