/*
 * Parses a map's security file into a record and matches the group codes in its lists against the
 * user's groups. The map's own level is worked out before the objects are visited, because an
 * object may fall back to it while the answer is built up.
 */
#include "SecurityRules.h"

#include <MapSecurity.h>

namespace {

// The user's groups go through GroupCode here but the list entries do not, so the list must
// already hold trimmed codes, as Codes leaves them.
bool Member(const QByteArrayList& list, const QByteArrayList& groups)
{
    for (const QByteArray& g : groups)
        if (list.contains(GroupCode(g.trimmed())))
            return true;
    return false;
}

int Level(const QByteArrayList& full, const QByteArrayList& readOnly, const QByteArrayList& groups)
{
    // Full access is tested first, so a user found in both lists gets full access.
    return Member(full, groups) ? FullAccess : Member(readOnly, groups) ? ReadOnlyAccess : NoAccess;
}

QByteArrayList Codes(const QByteArrayList& entries)
{
    QByteArrayList codes;
    for (const QByteArray& e : entries)
        codes.append(e.trimmed());
    return codes;
}

QByteArrayList List(const CMapSecuritySetting& record, int type)
{
    QByteArrayList list;
    record.GetList(type, &list);
    return Codes(list);
}

QByteArrayList List(const CSecuritySetting& setting, int type)
{
    QByteArrayList list;
    setting.GetList(type, &list);
    return Codes(list);
}

} // namespace

QByteArray EvaluateSecurity(const QByteArray& securityFile, const QByteArrayList& groups)
{
    CMapSecuritySetting record(0, {}, {});
    MapSecurity::ParseSecurityFile(securityFile, &record, true);
    if (!record.GetEnabled())
        return "nosec\n";
    const int mapLevel = Level(List(record, FullAccessList), List(record, ReadOnlyList), groups);
    QByteArray answer = QByteArray::number(Member(List(record, SetSecurityList), groups) ? 1 : 0) + '\n';
    for (const CSecuritySetting& s : record.Settings()) {
        const QByteArrayList full = List(s, FullAccessList);
        const QByteArrayList readOnly = List(s, ReadOnlyList);
        // One non-empty list is enough to cut an object off from the map's level: a user in
        // neither of its lists gets NoAccess there, even with full access to the map.
        const int level = full.isEmpty() && readOnly.isEmpty() ? mapLevel : Level(full, readOnly, groups);
        answer += QByteArray::number(s.GetId()) + '\n' + QByteArray::number(level) + '\n';
    }
    return answer;
}
