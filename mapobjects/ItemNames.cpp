/*
 * Checks and rewrites item names as plain text, without looking at the disk.
 */
#include "ItemNames.h"

#include <QByteArrayList>

QByteArray ConfinedItemName(const QByteArray& name)
{
    QByteArray n = name;
    n.replace('\\', '/');
    if (n.startsWith('/') || (n.size() >= 2 && n.at(1) == ':'))
        return {};
    // Only whole parts count: "a/../b" is refused, "a..b" passes.
    for (const QByteArray& part : n.split('/'))
        if (part == "..")
            return {};
    return n;
}

QByteArray HighResItemName(const QByteArray& name)
{
    static const QByteArray folder = "1024/";
    return name.startsWith(folder) ? name : folder + name;
}
