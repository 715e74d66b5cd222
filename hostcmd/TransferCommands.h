#pragma once

#include "HostCommandContext.h"
#include "HostCommandRoutine.h"

#include <QByteArray>

// The secure copy of command 0x9A, which goes only to the session's own
// host or to a host of the site's list ("Secure Copy", "Allowed Hosts",
// comma-separated).
class TransferCommands : public HostCommandRoutine
{
public:
    struct SecureCopyRequest
    {
        int direction = 0; // 1 host to PC, 2 PC to host
        QByteArray host;
        QByteArray remoteFile;
        QByteArray localFile;
        int hide = 0;
    };

    explicit TransferCommands(HostCommandContext context) : m_context(context) {}

    // 0x9A.
    int run(CHalvaneDoc& doc, unsigned char code, const QByteArray& argument) override;

    // Direction, separator, host|remote|local|hide; none when nothing
    // follows the first two characters.
    static std::optional<SecureCopyRequest> ParseSecureCopy(const QByteArray& argument);
    bool SecureCopyHostAllowed(const QByteArray& host) const;
    // The host is the session's host or on the site's list in ini.
    static bool SecureCopyHostAllowed(const QByteArray& host, const QByteArray& sessionHost, const IniFile& ini);
    void OnHostCmdSecureCopy(const QByteArray& argument);

private:
    HostCommandContext m_context;
};
