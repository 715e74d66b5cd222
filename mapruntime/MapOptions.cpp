/*
 * Keeps the map settings in one memory block shared by the running instances, beside a cache list
 * that each instance holds for itself. CreateSharedSettings has to run first, as it opens the
 * channel and the block and enters this instance in the window list. From then on the accessors of
 * shared settings lock the block for each read or write at a fixed offset. Cache changes travel as
 * messages instead: the instance that stores or removes a file tells the others in the window
 * list, whose OnCopyData repeats the change. Host and login data and the checked paths stay in
 * this object.
 */
#include "MapOptions.h"

#include "IniFile.h"
#include "SystemSettings.h"

#include <QtEndian>
#include <cstring>

using namespace SharedMapOptions;

namespace {

constexpr char kSection[] = "Maps";

// Numbers lie in the block in little-endian order whatever the machine. These helpers take no
// lock; the caller holds it.
std::int32_t getInt(const char* block, int offset)
{
    return qFromLittleEndian<std::int32_t>(block + offset);
}

void putInt(char* block, int offset, std::int32_t value)
{
    qToLittleEndian(value, block + offset);
}

QByteArray getText(const char* block, int offset, int field)
{
    // The length is bounded by the field, so a text without an ending zero does not read on into
    // the next field.
    return QByteArray(block + offset, qstrnlen(block + offset, uint(field)));
}

void putText(char* block, int offset, const QByteArray& text, int maxBytes)
{
    // The field must have room for maxBytes + 1 bytes because of the ending zero. With maxBytes 4,
    // "mapserver" is stored as "maps" and a zero in the fifth byte.
    const int n = int(qMin<qsizetype>(text.size(), maxBytes));
    std::memcpy(block + offset, text.constData(), size_t(n));
    block[offset + n] = '\0';
}

std::uint32_t slot(const char* block, int index)
{
    return qFromLittleEndian<std::uint32_t>(block + kWindowList + 4 * index);
}

void setSlot(char* block, int index, std::uint32_t id)
{
    qToLittleEndian(id, block + kWindowList + 4 * index);
}

} // namespace

CMapOptions::CMapOptions(QObject* parent) : QObject(parent)
{
    connect(&m_channel, &InstanceChannel::received, this, &CMapOptions::OnCopyData);
}

CMapOptions::~CMapOptions() = default;

bool CMapOptions::CreateSharedSettings(const QString& iniPath, const SharedMapOptions::Names& names)
{
    // The other instances send to the ids in the window list, so the channel listens before its id
    // is entered there.
    if (!m_channel.listen())
        return false;
    const bool opened = m_block.open(names.block, names.lock, kSize, [&](char* block, int) {
        loadInto(block, iniPath);
    });
    if (!opened)
        return false;
    {
        // The inner scope releases the lock before GetWindowList, which takes it again for itself.
        SharedBlock::Locker lock(m_block);
        m_registered = appendWindow(m_block.data(), m_channel.id());
    }
    // A full list is not a failure of the call: the settings still work and IsRegistered tells the
    // difference. An unregistered instance misses the cache changes that others broadcast.
    if (!m_registered) {
        // Ended instances may still hold slots; drop them and try once more.
        GetWindowList();
        SharedBlock::Locker lock(m_block);
        m_registered = appendWindow(m_block.data(), m_channel.id());
    }
    RebuildCacheList();
    return true;
}

void CMapOptions::loadInto(char* block, const QString& iniPath)
{
    // Runs inside SharedBlock::open and writes through the pointer it is given, without locking
    // here. A missing key takes the default beside it; with ServerOption defaulting to 1,
    // GetMapServer prefers the login server to the stored name.
    const IniFile ini(iniPath);
    putInt(block, kServerOption, ini.readInt(kSection, "ServerOption", 1));
    putText(block, kServer,
            ini.readString(kSection, "Server", SystemSettings::value("DefaultMapServer", "mapserver")),
            kServerLength);
    putText(block, kCacheDir, ini.readString(kSection, "Cache Dir", "./cache"), kCacheDirLength);
    putInt(block, kPort, ini.readInt(kSection, "Port", 2004));
    putInt(block, kCache, ini.readInt(kSection, "Cache", 1));
    putInt(block, kCacheSize, ini.readInt(kSection, "Cache Size", 10240));
    putInt(block, kCheckVersion, ini.readInt(kSection, "Check Version", 0));
    putInt(block, kNewMapsEnabled, ini.readInt(kSection, "New Maps Enabled", 1));
}

void CMapOptions::SaveMapSettings(const QString& iniPath)
{
    IniFile ini(iniPath);
    // One lock covers all the reads, so the saved values belong together even while another
    // instance is changing settings.
    SharedBlock::Locker lock(m_block);
    const char* b = m_block.data();
    ini.writeString(kSection, "Server", getText(b, kServer, kServerLength + 1));
    ini.writeString(kSection, "Cache Dir", getText(b, kCacheDir, kCacheDirLength + 1));
    ini.writeInt(kSection, "Port", getInt(b, kPort));
    ini.writeInt(kSection, "Cache", getInt(b, kCache));
    ini.writeInt(kSection, "Cache Size", getInt(b, kCacheSize));
    ini.writeInt(kSection, "Check Version", getInt(b, kCheckVersion));
    ini.writeInt(kSection, "New Maps Enabled", getInt(b, kNewMapsEnabled));
    ini.writeInt(kSection, "ServerOption", getInt(b, kServerOption));
}

bool CMapOptions::appendWindow(char* block, std::uint32_t id)
{
    // The last slot is kept for the ending 0, so at most 256 instances.
    for (int i = 0; i < kWindowSlots - 1; ++i) {
        // The first 0 ends the list, so the new id replaces it and the ending moves one slot on.
        // The caller holds the lock, or two instances could take the same slot.
        if (slot(block, i) == 0) {
            setSlot(block, i, id);
            setSlot(block, i + 1, 0);
            return true;
        }
    }
    return false;
}

QList<std::uint32_t> CMapOptions::GetWindowList()
{
    QList<std::uint32_t> ids;
    {
        SharedBlock::Locker lock(m_block);
        char* b = m_block.data();
        int kept = 0;
        // Compacts the list in place while reading it: live ids move down over ended ones and keep
        // their order. With B ended, A B C becomes A C. kept never passes i, so no unread slot is
        // overwritten.
        for (int i = 0; i < kWindowSlots && slot(b, i) != 0; ++i) {
            const std::uint32_t id = slot(b, i);
            if (id == m_channel.id() || InstanceChannel::isAlive(id)) {
                setSlot(b, kept++, id);
                ids.append(id);
            }
        }
        // Clearing the whole tail restores the ending 0 and removes the old copies of ids that
        // moved down.
        for (int i = kept; i < kWindowSlots; ++i)
            setSlot(b, i, 0);
    }
    return ids;
}

int CMapOptions::readInt(int offset)
{
    // The lock covers this one read. A caller that reads a value, changes it and writes it back
    // takes the lock twice, and another instance may write in between.
    SharedBlock::Locker lock(m_block);
    return getInt(m_block.data(), offset);
}

void CMapOptions::writeInt(int offset, int value)
{
    SharedBlock::Locker lock(m_block);
    putInt(m_block.data(), offset, value);
}

QByteArray CMapOptions::readText(int offset)
{
    SharedBlock::Locker lock(m_block);
    return getText(m_block.data(), offset, 261);
}

void CMapOptions::writeText(int offset, const QByteArray& text, int maxBytes)
{
    SharedBlock::Locker lock(m_block);
    putText(m_block.data(), offset, text, maxBytes);
}

int CMapOptions::GetServerOption() { return readInt(kServerOption); }
void CMapOptions::SetServerOption(int value) { writeInt(kServerOption, value); }
QByteArray CMapOptions::GetServer() { return readText(kServer); }
void CMapOptions::SetServer(const QByteArray& name) { writeText(kServer, name, kServerLength); }
QByteArray CMapOptions::GetCacheDir() { return readText(kCacheDir); }
void CMapOptions::SetCacheDir(const QByteArray& dir) { writeText(kCacheDir, dir, kCacheDirLength); }
int CMapOptions::GetPort() { return readInt(kPort); }
void CMapOptions::SetPort(int port) { writeInt(kPort, port); }
void CMapOptions::SetCacheEnabled(int on) { writeInt(kCache, on); }
int CMapOptions::GetCacheSize() { return readInt(kCacheSize); }
void CMapOptions::SetCacheSize(int kilobytes) { writeInt(kCacheSize, kilobytes); }
int CMapOptions::GetCheckVersion() { return readInt(kCheckVersion); }
void CMapOptions::SetCheckVersion(int policy) { writeInt(kCheckVersion, policy); }
int CMapOptions::GetNewMapsEnabled() { return readInt(kNewMapsEnabled); }
void CMapOptions::SetNewMapsEnabled(int on) { writeInt(kNewMapsEnabled, on); }

QByteArray CMapOptions::GetMapServer()
{
    // A server given by the host wins over everything. Otherwise option 1 means the login server,
    // even when that name is empty, and other options mean the shared name. Option and name are
    // read under one lock so that they match.
    if (!m_hostServer.isEmpty())
        return m_hostServer;
    SharedBlock::Locker lock(m_block);
    if (getInt(m_block.data(), kServerOption) == 1)
        return m_loginServer;
    return getText(m_block.data(), kServer, kServerLength + 1);
}

int CMapOptions::GetMapServerPort()
{
    // 0 means that the host gave no port. The port is chosen independently of the server name, so
    // a login server is used with the shared port.
    return m_hostPort != 0 ? m_hostPort : GetPort();
}

void CMapOptions::SetHostServer(const QByteArray& name)
{
    m_hostServer = name;
    // The checks were made against the previous server, so its items must be asked for again.
    // SetHostPort clears them for the same reason.
    m_checked.clear();
}

void CMapOptions::SetHostPort(int port)
{
    m_hostPort = port;
    m_checked.clear();
}

bool CMapOptions::CheckedThisSession(const QByteArray& path)
{
    // Asking also records: the first call for a path returns false and the next ones true, until
    // the set is cleared. IsCheckedThisSession asks without recording.
    if (m_checked.contains(path))
        return true;
    m_checked.insert(path);
    return false;
}

void CMapOptions::NoteCacheFile(const QByteArray& path, bool notify)
{
    // The others are told only when NoteFile returns true. The local list is updated whatever
    // notify says.
    if (m_cache.NoteFile(path) && notify)
        BroadcastCacheChange(path, CacheFileStored);
}

void CMapOptions::RemoveCacheEntry(const QByteArray& path, bool notify)
{
    // Unlike a stored file, a removal is broadcast without regard to what the local list held.
    m_cache.Remove(path);
    if (notify)
        BroadcastCacheChange(path, CacheFileRemoved);
}

void CMapOptions::RebuildCacheList()
{
    // SetCacheDir does not rescan, so after a change of directory the list keeps its old entries
    // until this runs.
    m_cache.ClearCacheList();
    SharedBlock::Locker lock(m_block);
    m_cache.ScanCacheDirectory(getText(m_block.data(), kCacheDir, kCacheDirLength + 1));
}

void CMapOptions::BroadcastCacheChange(const QByteArray& path, int code)
{
    // The list is copied under the lock; the messages go out after it.
    for (std::uint32_t id : GetWindowList())
        if (id != m_channel.id())
            m_channel.send(id, code, path);
}

void CMapOptions::OnCopyData(std::uint32_t, int code, const QByteArray& path)
{
    // Passing false for notify keeps a received change local. With true, each receiver would send
    // it on and the instances would answer one another. Other codes are ignored.
    if (code == CacheFileStored)
        NoteCacheFile(path, false);
    else if (code == CacheFileRemoved)
        RemoveCacheEntry(path, false);
}

bool CMapOptions::FindTunnel(int localPort)
{
    SharedBlock::Locker lock(m_block);
    for (int i = 0; i < kTunnelEntries; ++i)
        if (getInt(m_block.data(), kTunnelTable + i * kTunnelEntrySize) == localPort)
            return true;
    return false;
}

bool CMapOptions::AddTunnel(int localPort, int clientPid, int tunnelPid)
{
    SharedBlock::Locker lock(m_block);
    // A local port of 0 marks a free record, so the first such record is taken and a localPort of
    // 0 would not reserve one. The search and the three writes share one lock, so two instances
    // cannot claim the same record. False means the table is full.
    for (int i = 0; i < kTunnelEntries; ++i) {
        const int at = kTunnelTable + i * kTunnelEntrySize;
        if (getInt(m_block.data(), at) == 0) {
            putInt(m_block.data(), at, localPort);
            putInt(m_block.data(), at + 4, clientPid);
            putInt(m_block.data(), at + 8, tunnelPid);
            return true;
        }
    }
    return false;
}

QList<CMapOptions::TunnelRecord> CMapOptions::Tunnels()
{
    SharedBlock::Locker lock(m_block);
    QList<TunnelRecord> records;
    for (int i = 0; i < kTunnelEntries; ++i) {
        const int at = kTunnelTable + i * kTunnelEntrySize;
        // Free records may lie between used ones, since RemoveTunnel leaves gaps, so the whole
        // table is walked.
        if (const int port = getInt(m_block.data(), at))
            records.append({port, getInt(m_block.data(), at + 4), getInt(m_block.data(), at + 8)});
    }
    return records;
}

void CMapOptions::RemoveTunnel(int localPort)
{
    SharedBlock::Locker lock(m_block);
    for (int i = 0; i < kTunnelEntries; ++i) {
        const int at = kTunnelTable + i * kTunnelEntrySize;
        // The loop goes on after a match because AddTunnel does not refuse a port that is already
        // listed. Zeroing the port is what frees the record.
        if (getInt(m_block.data(), at) == localPort)
            for (int field = 0; field < 3; ++field)
                putInt(m_block.data(), at + field * 4, 0);
    }
}
