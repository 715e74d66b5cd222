/*
 * Answers two host queries: a registry value, sent as one "VALUE:" line, and the SHA-1 digest of a
 * short text in hex. A registry request is split into hive, key and name, looked up, and turned
 * into a reply by value type.
 */
#include "RegistryCommands.h"

#include "HostCommandCodes.h"

#include <Digest.h>
#include <HalvaneDoc.h>
#include <Registry.h>

namespace Code = HostCommandCodes;

namespace {

constexpr const char* Hives[] = {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER", "HKEY_CLASSES_ROOT",
                                 "HKEY_USERS", "HKEY_CURRENT_CONFIG"};

QByteArray KnownHive(const QByteArray& name)
{
    for (const char* hive : Hives)
        if (name == hive)
            return name;
    // The first entry is the fallback, and ReadRegistryValue also compares against it, so
    // HKEY_LOCAL_MACHINE must stay first.
    return Hives[0];
}

std::optional<RegistryValue> ValueIn(const Registry& registry, const QByteArray& path,
                                     const QByteArray& name)
{
    if (!registry.keyExists(path))
        return std::nullopt;
    const std::optional<QByteArray> stored = registry.value(path, name);
    if (!stored)
        return std::nullopt;
    return RegistryValue::FromStored(*stored);
}

} // namespace

std::optional<RegistryValue> ReadRegistryValue(const QByteArray& hive, const QByteArray& key,
                                               const QByteArray& name)
{
    const QByteArray root = KnownHive(hive);
    const QByteArray path = key.isEmpty() ? root : root + '\\' + key;
    // For the machine hive the system registry wins and the user registry fills in what it lacks;
    // other hives are looked up in the user registry alone.
    if (root == Hives[0])
        if (std::optional<RegistryValue> v = ValueIn(SystemRegistry(), path, name))
            return v;
    return ValueIn(Registry::user(), path, name);
}

int RegistryCommands::run(CHalvaneDoc&, unsigned char code, const QByteArray& argument)
{
    if (code == Code::ReadRegistry)
        OnHostCmdReadRegistry(argument);
    else
        OnHostCmdSha1(argument);
    return 0;
}

QByteArray RegistryCommands::RegistryReply(const QByteArray& argument)
{
    const qsizetype first = argument.indexOf('|');
    const qsizetype last = argument.lastIndexOf('|');
    const QByteArray hive = first < 0 ? argument : argument.left(first);
    const QByteArray name = last < 0 ? QByteArray() : argument.mid(last + 1);
    // Splitting at the first and last bar lets a key contain bars itself. With a single bar the
    // key is empty, and with none the name is empty too.
    const QByteArray key = first < last ? argument.mid(first + 1, last - first - 1) : QByteArray();
    const std::optional<RegistryValue> value = ReadRegistryValue(hive, key, name);
    if (!value)
        return "VALUE:missing";
    switch (value->type) {
    case RegistryValue::Text:
        // The buffer of 260 bytes includes the NUL, so 259 bytes is the longest text returned;
        // longer ones are reported as missing.
        if (value->text.size() >= ValueBufferBytes)
            return "VALUE:missing";
        return "VALUE:" + value->text;
    case RegistryValue::Dword:
        return "VALUE:" + QByteArray::number(value->number);
    default:
        return "VALUE:invalid regtype: " + QByteArray::number(value->type);
    }
}

void RegistryCommands::OnHostCmdReadRegistry(const QByteArray& argument)
{
    m_context.doc.Send(RegistryReply(argument) + '\n', true);
}

void RegistryCommands::OnHostCmdSha1(const QByteArray& text)
{
    QByteArray digested = text;
    // The text ends at its first NUL, and at most its first 20 bytes enter the digest.
    const qsizetype nul = digested.indexOf('\0');
    if (nul >= 0)
        digested.truncate(nul);
    m_context.doc.Send(Sha1Hex(digested.left(20)), false);
}
