#pragma once

#include <QByteArray>
#include <QByteArrayList>

// The maps shown, newest first, at most depth entries. An entry is a flag
// byte (1 or 0), the map name and, when both are known, a NUL, the
// displayed checksum, a NUL and the on-site checksum.
class MapHistory
{
public:
    static QByteArray Entry(const QByteArray& name, const QByteArray& displayedChecksum,
                            const QByteArray& onSiteChecksum, bool flag);

    // Adds the entry for a non-empty name; then trims to the depth. The
    // entry added, or empty.
    QByteArray Add(const QByteArray& name, const QByteArray& displayedChecksum = {},
                   const QByteArray& onSiteChecksum = {}, bool flag = false);
    void SetDepth(int depth);
    int depth() const { return m_depth; }
    const QByteArrayList& entries() const { return m_entries; }

private:
    void Trim();

    int m_depth = 0;
    QByteArrayList m_entries;
};
