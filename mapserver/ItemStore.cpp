/*
 * Keeps items, map descriptions and groups in an SQLite database and holds items it has fetched or
 * stored in memory as well. Open must succeed before the other calls. Item bytes are read in Get,
 * which GetVersion also uses; Put writes the database first and the memory after it. A commit
 * through another connection shows up as a new data_version, on which Get drops its memory.
 */
#include "ItemStore.h"

#include "ContainedFiles.h"

#include <sqlite3.h>

namespace {

// One prepared statement for one call.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql)
    {
        // A failed prepare leaves a null statement: bind then has no effect, step and run return
        // false, and finalize accepts null.
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    bool ok() const { return m_stmt != nullptr; }
    Statement& bind(int i, int v)
    {
        sqlite3_bind_int(m_stmt, i, v);
        return *this;
    }
    Statement& bind(int i, const QByteArray& v)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so v may go away before the step.
        // constData is not null even for an empty array, which is therefore stored as a
        // zero-length blob and passes NOT NULL.
        sqlite3_bind_blob(m_stmt, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // An error gives false just as the end of the rows does, so callers see a failed read as a
    // missing row.
    bool step() { return m_stmt && sqlite3_step(m_stmt) == SQLITE_ROW; }
    bool run() { return m_stmt && sqlite3_step(m_stmt) == SQLITE_DONE; }
    int integer(int col) { return sqlite3_column_int(m_stmt, col); }
    QByteArray blob(int col)
    {
        // The pointer lasts only until the next step or finalize, so the bytes are copied. A
        // zero-length blob gives a null pointer with size 0, which makes an empty array.
        const void* p = sqlite3_column_blob(m_stmt, col);
        return QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(m_stmt, col));
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// Runs at every Open, so each statement must leave existing data alone. The CHECK holds counter to
// a single row, and INSERT OR IGNORE keeps the number it has reached.
constexpr char kSchema[] =
    "CREATE TABLE IF NOT EXISTS items (type INTEGER NOT NULL, name BLOB NOT NULL,"
    " version INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY (type, name));"
    "CREATE TABLE IF NOT EXISTS descriptions (name BLOB PRIMARY KEY, text BLOB, appcode BLOB,"
    " custcode BLOB, torv INTEGER);"
    "CREATE TABLE IF NOT EXISTS groups (line BLOB PRIMARY KEY);"
    "CREATE TABLE IF NOT EXISTS counter (id INTEGER PRIMARY KEY CHECK (id = 1), last INTEGER);"
    "INSERT OR IGNORE INTO counter VALUES (1, 0);";

} // namespace

ItemStore::ItemStore() = default;

ItemStore::~ItemStore()
{
    sqlite3_close(m_db);
}

bool ItemStore::exec(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool ItemStore::Open(const QString& path, QString* error)
{
    // Items and security files are for the server alone: a new database,
    // and so its journal files, is the owner's only.
    if (!ContainedFiles::CreateOwnerOnly(path, error))
        return false;
    if (sqlite3_open(path.toLocal8Bit().constData(), &m_db) != SQLITE_OK || !exec(kSchema)) {
        *error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return false;
    }
    sqlite3_busy_timeout(m_db, 5000);
    // Readers go on while another connection writes.
    exec("PRAGMA journal_mode=WAL");
    return true;
}

std::optional<ItemStore::Item> ItemStore::Get(int type, const QByteArray& name)
{
    // Another process (an import) may have changed the database.
    Statement changed(m_db, "PRAGMA data_version");
    // data_version does not move for this connection's own commits, which is why Put updates the
    // memory itself. Starting from -1, the first call finds a difference and clears a map that is
    // still empty.
    if (changed.step() && changed.integer(0) != m_dataVersion) {
        m_dataVersion = changed.integer(0);
        m_memory.clear();
    }
    const auto key = qMakePair(type, name);
    if (auto it = m_memory.constFind(key); it != m_memory.constEnd())
        return *it;
    Statement st(m_db, "SELECT version, data FROM items WHERE type = ?1 AND name = ?2");
    st.bind(1, type).bind(2, name);
    if (!st.step())
        return std::nullopt;
    Item item{st.integer(0), st.blob(1)};
    m_memory.insert(key, item);
    return item;
}

std::int32_t ItemStore::GetVersion(int type, const QByteArray& name)
{
    const std::optional<Item> item = Get(type, name);
    return item ? item->version : 0;
}

std::int32_t ItemStore::Put(int type, const QByteArray& name, const QByteArray& data)
{
    // Taking the write lock before the counter is read keeps two connections from drawing the same
    // version.
    if (!exec("BEGIN IMMEDIATE"))
        return 0;
    // One counter for all items: every upload gets a version no item had;
    // after 0x7FFFFFFF it starts again at 1, never 0.
    Statement bump(m_db, "UPDATE counter SET last = CASE WHEN last >= 2147483647 THEN 1"
                         " ELSE last + 1 END WHERE id = 1");
    Statement read(m_db, "SELECT last FROM counter WHERE id = 1");
    std::int32_t version = 0;
    if (bump.run() && read.step())
        version = read.integer(0);
    Statement put(m_db, "INSERT OR REPLACE INTO items (type, name, version, data) VALUES (?1, ?2, ?3, ?4)");
    put.bind(1, type).bind(2, name).bind(3, version).bind(4, data);
    // Version 0 here means the counter step failed. The rollback also takes back the counter's
    // increase.
    if (version == 0 || !put.run() || !exec("COMMIT")) {
        exec("ROLLBACK");
        return 0;
    }
    // Comes after the commit, so that memory does not hold bytes the database refused.
    m_memory.insert(qMakePair(type, name), Item{version, data});
    return version;
}

bool ItemStore::PutDescription(const QByteArray& name, const Description& d)
{
    // The values go by column position, so their order must follow kSchema.
    Statement st(m_db, "INSERT OR REPLACE INTO descriptions VALUES (?1, ?2, ?3, ?4, ?5)");
    st.bind(1, name).bind(2, d.text).bind(3, d.appcode).bind(4, d.custcode).bind(5, d.torv ? 1 : 0);
    return st.run();
}

std::optional<ItemStore::Description> ItemStore::GetDescription(const QByteArray& name)
{
    Statement st(m_db, "SELECT text, appcode, custcode, torv FROM descriptions WHERE name = ?1");
    st.bind(1, name);
    if (!st.step())
        return std::nullopt;
    return Description{st.blob(0), st.blob(1), st.blob(2), st.integer(3) != 0};
}

QByteArrayList ItemStore::Names(int type)
{
    Statement st(m_db, "SELECT name FROM items WHERE type = ?1 ORDER BY name");
    st.bind(1, type);
    QByteArrayList names;
    while (st.step())
        names.append(st.blob(0));
    return names;
}

QByteArrayList ItemStore::DescriptionNames()
{
    Statement st(m_db, "SELECT name FROM descriptions ORDER BY name");
    QByteArrayList names;
    while (st.step())
        names.append(st.blob(0));
    return names;
}

QByteArrayList ItemStore::Groups()
{
    Statement st(m_db, "SELECT line FROM groups ORDER BY line");
    QByteArrayList lines;
    while (st.step())
        lines.append(st.blob(0));
    return lines;
}

bool ItemStore::AddGroup(const QByteArray& line)
{
    // A line already there is ignored and still counts as success.
    Statement st(m_db, "INSERT OR IGNORE INTO groups VALUES (?1)");
    st.bind(1, line);
    return st.run();
}
