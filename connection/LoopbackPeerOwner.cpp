/*
 * Finds the user id behind the server end of a loopback connection by reading the kernel's socket
 * tables as text. Both endpoints are written in the tables' own hexadecimal form and compared with
 * each row. The tcp table comes first, and tcp6 is read only when that gives no owner; a table
 * that can't be opened counts as no match.
 */
#include "LoopbackPeerOwner.h"

#include <QFile>
#include <QList>
#include <cstring>
#include <unistd.h>

namespace {

// The kernel's text for an address: each 32-bit word of the address in
// network order, printed as a native number in hexadecimal.
QByteArray KernelHex(const QList<QByteArray>& words)
{
    QByteArray text;
    for (const QByteArray& word : words) {
        quint32 value = 0;
        std::memcpy(&value, word.constData(), 4);
        // On a little-endian machine the bytes 7f 00 00 01 become "0100007F".
        text += QByteArray::number(value, 16).rightJustified(8, '0').toUpper();
    }
    return text;
}

QByteArray Endpoint(const QByteArray& address, quint16 port)
{
    // Port 8080 is written as ":1F90", padded to four digits.
    return address + ':' + QByteArray::number(port, 16).rightJustified(4, '0').toUpper();
}

std::optional<uint> FindOwner(const QString& table, const QByteArray& local, const QByteArray& remote)
{
    QFile file(table);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    file.readLine(); // the column titles
    while (!file.atEnd()) {
        const QList<QByteArray> columns = file.readLine().simplified().split(' ');
        // sl local rem st queues timer retransmits uid ...
        if (columns.size() < 8)
            continue;
        if (columns[1].toUpper() == local && columns[2].toUpper() == remote) {
            bool ok = false;
            const uint uid = columns[7].toUInt(&ok);
            if (ok)
                return uid;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<uint> LoopbackPeerOwner(quint16 serverPort, quint16 clientPort, const QString& procNet)
{
    const QByteArray loopback("\x7f\x00\x00\x01", 4);
    const QByteArray v4 = KernelHex({loopback});
    const QByteArray v6 = KernelHex({QByteArray(4, '\0'), QByteArray(4, '\0'), QByteArray("\x00\x00\xff\xff", 4), loopback});
    if (auto owner = FindOwner(procNet + QStringLiteral("/tcp"), Endpoint(v4, serverPort), Endpoint(v4, clientPort)))
        return owner;
    return FindOwner(procNet + QStringLiteral("/tcp6"), Endpoint(v6, serverPort), Endpoint(v6, clientPort));
}

bool IsTrustedLocalOwner(uint owner)
{
    return owner == 0 || owner == uint(geteuid());
}
