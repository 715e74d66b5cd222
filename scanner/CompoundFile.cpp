/*
 * Extracts one named stream from a compound file held in memory. The reader loads the header, the
 * allocation table and the directory in that order, since each gives the sizes or chains the next
 * one needs, then finds the entry and follows its sector chain. Streams below the cutoff lie in
 * the mini stream, whose content and table are loaded only when such a stream is asked for. Sector
 * numbers are checked before they are followed, and a failure puts a reason in error and returns
 * nothing.
 */
#include "CompoundFile.h"

#include "CsdFile.h"

#include <QSet>
#include <QtEndian>

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kHeaderSize = 512;
constexpr int kDirectoryEntrySize = 128;
constexpr int kHeaderFatEntries = 109;
constexpr quint8 kStreamObject = 2;

// Serves a single stream call, because its tables are appended to and not cleared. It holds a
// reference to the file's bytes, which must outlive it.
class CompoundReader
{
public:
    explicit CompoundReader(const QByteArray& file) : m_file(file) {}

    std::optional<QByteArray> stream(const QString& name, QString* error);

private:
    // Reads without a bounds check; it is used on header offsets once readHeader has confirmed 512
    // bytes.
    quint32 u32(qsizetype at) const { return qFromLittleEndian<quint32>(m_file.constData() + at); }
    quint16 u16(qsizetype at) const { return qFromLittleEndian<quint16>(m_file.constData() + at); }

    // error must not be null. Returning false lets the bool methods report and leave in one
    // statement.
    static bool fail(QString* error, const QString& reason)
    {
        *error = reason;
        return false;
    }
    qsizetype sectorCount() const { return (m_file.size() - kHeaderSize) >> m_shift; }
    // sectorCount rounds down, so a partial sector at the end of the file is not valid and a valid
    // number yields a full-size block.
    bool validSector(quint32 sector) const { return sector < quint64(sectorCount()); }
    QByteArray sector(quint32 s) const
    {
        return m_file.mid(kHeaderSize + (qsizetype(s) << m_shift), qsizetype(1) << m_shift);
    }
    const char* entry(qsizetype i) const { return m_entries.constData() + i * kDirectoryEntrySize; }
    quint32 entry32(qsizetype i, int at) const { return qFromLittleEndian<quint32>(entry(i) + at); }
    qsizetype entryCount() const { return m_entries.size() / kDirectoryEntrySize; }

    bool readHeader(QString* error);
    bool readFat(QString* error);
    bool readDirectory(QString* error);
    // The directory index of the root storage's stream of that name; -1 for none.
    qsizetype findStream(const QString& name) const;
    bool readMiniStream(QString* error);
    // The first limit bytes of a chain of sectors (or of mini sectors).
    std::optional<QByteArray> chain(const std::vector<quint32>& table, quint32 start, qint64 limit,
                                    bool mini, QString* error);

    const QByteArray& m_file;
    int m_shift = 9;
    int m_miniShift = 6;
    quint32 m_miniCutoff = 4096;
    std::vector<quint32> m_fat;
    QByteArray m_entries;
    std::vector<quint32> m_miniFat;
    QByteArray m_miniStream;
};

bool CompoundReader::readHeader(QString* error)
{
    if (m_file.size() < kHeaderSize || !isCompoundFile(m_file))
        return fail(error, QStringLiteral("the compound file header is missing"));
    m_shift = u16(0x1E);
    m_miniShift = u16(0x20);
    m_miniCutoff = u32(0x38);
    // The shifts mean sectors of 512 or 4096 bytes and mini sectors of 64. They are checked before
    // the other methods shift by them, since sector counts and positions rest on them.
    if ((m_shift != 9 && m_shift != 12) || m_miniShift != 6 || u16(0x1C) != 0xFFFE)
        return fail(error, QStringLiteral("the compound file header is not valid"));
    return true;
}

bool CompoundReader::readFat(QString* error)
{
    // The allocation table's sectors: 109 in the header, then chained
    // sectors that each list more and end with the next one's number.
    std::vector<quint32> fatSectors;
    const quint32 fatCount = u32(0x2C);
    // Limits the count before it drives the loops and the size of the lists below.
    if (fatCount > quint64(sectorCount()))
        return fail(error, QStringLiteral("the compound file's allocation table is larger than the file"));
    for (int i = 0; i < kHeaderFatEntries && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(u32(0x4C + 4 * i));
    quint32 next = u32(0x44);
    const int perSector = (1 << m_shift) / 4;
    QSet<quint32> seen;
    while (fatSectors.size() < fatCount) {
        if (!validSector(next) || seen.contains(next))
            return fail(error, QStringLiteral("the compound file's allocation table is cut short"));
        seen.insert(next);
        const QByteArray s = sector(next);
        // A 512-byte sector holds 128 numbers: up to 127 table sectors and, last, the next list
        // sector.
        for (int i = 0; i < perSector - 1 && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(qFromLittleEndian<quint32>(s.constData() + 4 * i));
        next = qFromLittleEndian<quint32>(s.constData() + 4 * (perSector - 1));
    }
    // The order of fatSectors matters: m_fat[n] is the successor of sector n, so with 512-byte
    // sectors the second table sector covers 128 to 255.
    for (quint32 s : fatSectors) {
        if (!validSector(s))
            return fail(error, QStringLiteral("the compound file's allocation table is cut short"));
        const QByteArray bytes = sector(s);
        for (int i = 0; i < perSector; ++i)
            m_fat.push_back(qFromLittleEndian<quint32>(bytes.constData() + 4 * i));
    }
    return true;
}

std::optional<QByteArray> CompoundReader::chain(const std::vector<quint32>& table, quint32 start, qint64 limit,
                                                bool mini, QString* error)
{
    // The same walk serves both kinds. For a mini chain, m_miniStream and the mini table must
    // already be loaded.
    const int shift = mini ? m_miniShift : m_shift;
    const qsizetype available = mini ? (m_miniStream.size() >> shift) : sectorCount();
    QByteArray out;
    quint32 current = start;
    QSet<quint32> visited;
    // Stops once limit bytes are gathered, even if the chain goes on; a limit of 0 returns empty
    // bytes without looking at start.
    while (current != kEndOfChain && out.size() < limit) {
        // Both limits are needed: the sector must exist in the data and must have a table entry
        // that names its successor.
        if (current >= quint64(available) || current >= table.size()) {
            fail(error, QStringLiteral("a stream of the compound file runs past the end of the file"));
            return std::nullopt;
        }
        if (visited.contains(current)) {
            fail(error, QStringLiteral("a stream of the compound file loops"));
            return std::nullopt;
        }
        visited.insert(current);
        out += mini ? m_miniStream.mid(qsizetype(current) << shift, qsizetype(1) << shift) : sector(current);
        current = table[current];
    }
    if (out.size() < limit) {
        fail(error, QStringLiteral("a stream of the compound file is shorter than its size"));
        return std::nullopt;
    }
    // Whole sectors are appended, so a 100-byte mini stream gathers 128 bytes and is cut here.
    out.truncate(limit);
    return out;
}

bool CompoundReader::readDirectory(QString* error)
{
    // The directory chain is read to its end, however long it is.
    quint32 current = u32(0x30);
    QSet<quint32> seen;
    while (current != kEndOfChain) {
        if (!validSector(current) || current >= m_fat.size() || seen.contains(current))
            return fail(error, QStringLiteral("the compound file's directory is cut short"));
        seen.insert(current);
        m_entries += sector(current);
        current = m_fat[current];
    }
    // Later steps read entry 0 as the root, so at least one entry must exist.
    if (entryCount() == 0)
        return fail(error, QStringLiteral("the compound file's directory is empty"));
    return true;
}

qsizetype CompoundReader::findStream(const QString& name) const
{
    // The root storage's children form a tree through their left and right
    // siblings, starting at the root entry's child.
    std::vector<quint32> pending{entry32(0, 0x4C)};
    QSet<quint32> visited;
    while (!pending.empty()) {
        const quint32 i = pending.back();
        pending.pop_back();
        // The visited set ends the walk even if sibling links form a ring.
        if (i == kNoStream || i >= quint64(entryCount()) || visited.contains(i))
            continue;
        visited.insert(i);
        const char* e = entry(i);
        // The stored length is in bytes and includes the closing zero character: 10 bytes give 4
        // characters, and 0 gives an empty name.
        const int nameBytes = std::min<int>(qFromLittleEndian<quint16>(e + 0x40), 64);
        const QString entryName =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(e), std::max(0, nameBytes / 2 - 1));
        // A storage of the same name is passed over, and the children of storages are not
        // searched.
        if (quint8(e[0x42]) == kStreamObject && entryName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
        // Both siblings are followed without comparing names, so the search does not rely on the
        // tree being sorted.
        pending.push_back(entry32(i, 0x44));
        pending.push_back(entry32(i, 0x48));
    }
    return -1;
}

bool CompoundReader::readMiniStream(QString* error)
{
    // The root entry's stream is the mini stream; the mini table chains its
    // 64-byte sectors.
    const quint64 rootSize = entry32(0, 0x78);
    if (rootSize > quint64(m_file.size()))
        return fail(error, QStringLiteral("the compound file's mini stream is larger than the file"));
    // Chained through the main table with mini false, so m_miniStream may still be empty here.
    const std::optional<QByteArray> miniStream = chain(m_fat, entry32(0, 0x74), qint64(rootSize), false, error);
    if (!miniStream)
        return false;
    const quint32 miniFatCount = u32(0x40);
    if (miniFatCount > quint64(sectorCount()))
        return fail(error, QStringLiteral("the compound file's mini table is larger than the file"));
    const std::optional<QByteArray> miniFat = chain(m_fat, u32(0x3C), qint64(miniFatCount) << m_shift, false, error);
    if (!miniFat)
        return false;
    m_miniStream = *miniStream;
    for (qsizetype i = 0; i + 4 <= miniFat->size(); i += 4)
        m_miniFat.push_back(qFromLittleEndian<quint32>(miniFat->constData() + i));
    return true;
}

std::optional<QByteArray> CompoundReader::stream(const QString& name, QString* error)
{
    if (!readHeader(error) || !readFat(error) || !readDirectory(error))
        return std::nullopt;
    const qsizetype found = findStream(name);
    if (found < 0) {
        fail(error, QStringLiteral("the compound file holds no \"%1\" stream").arg(name));
        return std::nullopt;
    }
    const quint64 size = entry32(found, 0x78);
    if (size > quint64(m_file.size())) {
        fail(error, QStringLiteral("the \"%1\" stream is larger than the file").arg(name));
        return std::nullopt;
    }
    const quint32 start = entry32(found, 0x74);
    // With a cutoff of 4096, a stream of 4096 bytes goes through the main table and one of 4095
    // through the mini table.
    if (size >= m_miniCutoff)
        return chain(m_fat, start, qint64(size), false, error);
    if (!readMiniStream(error))
        return std::nullopt;
    return chain(m_miniFat, start, qint64(size), true, error);
}

} // namespace

std::optional<QByteArray> compoundFileStream(const QByteArray& file, const QString& streamName, QString* error)
{
    return CompoundReader(file).stream(streamName, error);
}
