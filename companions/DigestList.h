#pragma once

#include <QByteArray>
#include <QHash>

// The digest list that an update set carries: lines as sha256sum writes
// them, "<64 hex digits>  <file name>" (or " *<file name>"). Blank lines and
// lines starting with '#' are skipped; malformed lines name no file.
class DigestList
{
public:
    static DigestList Parse(const QByteArray& text);

    // The 32-byte digest listed for the file name; empty when none is.
    QByteArray Digest(const QByteArray& fileName) const { return m_digests.value(fileName); }

private:
    QHash<QByteArray, QByteArray> m_digests;
};
