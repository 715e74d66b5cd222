#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

struct sqlite3;

// The map server's items in SQLite: one row per item type and name with its
// bytes and a version that changes on every upload and is never 0; the map
// descriptions; the security groups the server offers.
class ItemStore
{
public:
    struct Item
    {
        std::int32_t version = 0;
        QByteArray data;
    };
    struct Description
    {
        QByteArray text, appcode, custcode;
        bool torv = false;
    };

    ItemStore();
    ~ItemStore();
    ItemStore(const ItemStore&) = delete;
    ItemStore& operator=(const ItemStore&) = delete;

    // Opens (creating) the database; the error text when it fails.
    bool Open(const QString& path, QString* error);

    std::optional<Item> Get(int type, const QByteArray& name);
    // Version 0 when there is no such item.
    std::int32_t GetVersion(int type, const QByteArray& name);
    // Stores the bytes under a new version and returns it (0 on failure).
    std::int32_t Put(int type, const QByteArray& name, const QByteArray& data);
    bool PutDescription(const QByteArray& name, const Description& description);
    std::optional<Description> GetDescription(const QByteArray& name);
    // Names of the type in name order.
    QByteArrayList Names(int type);
    // Names of the maps that have a description, in name order.
    QByteArrayList DescriptionNames();
    QByteArrayList Groups();
    bool AddGroup(const QByteArray& line);

private:
    bool exec(const char* sql);

    sqlite3* m_db = nullptr;
    // Items served from memory; an upload replaces its entry.
    QHash<QPair<int, QByteArray>, Item> m_memory;
    int m_dataVersion = -1;
};
