#pragma once

#include "HostCommandCodes.h"
#include "HostCommandContext.h"
#include "HostCommandRoutine.h"
#include "RegistryValue.h"

#include <QByteArray>
#include <optional>

// A value of hive\key as the host names them; none when the key or value
// is missing. An unknown hive name means HKEY_LOCAL_MACHINE.
std::optional<RegistryValue> ReadRegistryValue(const QByteArray& hive, const QByteArray& key,
                                               const QByteArray& name);

// 0xB4 registry read and 0x97 digest: the host's queries.
class RegistryCommands : public HostCommandRoutine
{
public:
    static constexpr unsigned char Codes[] = {HostCommandCodes::Sha1,
                                              HostCommandCodes::ReadRegistry};
    // The value buffer, its terminating NUL included.
    static constexpr int ValueBufferBytes = 260;

    explicit RegistryCommands(HostCommandContext context) : m_context(context) {}

    int run(CHalvaneDoc& doc, unsigned char code, const QByteArray& argument) override;

    // The one "VALUE:" line (without its LF) for hive|key|name.
    static QByteArray RegistryReply(const QByteArray& argument);
    void OnHostCmdReadRegistry(const QByteArray& argument);
    void OnHostCmdSha1(const QByteArray& text);

private:
    HostCommandContext m_context;
};
