/*
 * Moves the recent list between memory and numbered profile entries, with Read and Write sharing
 * one key scheme that counts from 1.
 */
#include "RecentMaps.h"

#include <algorithm>

#include "EditorProfile.h"

namespace {

constexpr char kSection[] = "Recent Maps";

QByteArray KeyOf(int index)
{
    return "Map" + QByteArray::number(index + 1);
}

} // namespace

CRecentMapList::CRecentMapList(int size)
    : CRecentSiteList(0, kSection, "Map%d", std::clamp(size, 0, kMaxSize), 30)
{
}

void CRecentMapList::Read(const EditorProfile& profile)
{
    // Added from the last to the first, so that the first ends on top.
    for (int i = GetSize() - 1; i >= 0; --i) {
        const QByteArray name = profile.GetString(kSection, KeyOf(i));
        if (!name.isEmpty())
            Add(name);
    }
}

void CRecentMapList::Write(EditorProfile& profile) const
{
    // Clearing first keeps old entries with higher numbers from surviving when the list has become
    // shorter.
    profile.ClearSection(kSection);
    // Counts written names, not slots, so the keys have no gaps: names in slots 0 and 2 become
    // Map1 and Map2.
    int number = 0;
    for (int i = 0; i < GetSize(); ++i)
        if (!(*this)[i].isEmpty())
            profile.WriteString(kSection, KeyOf(number++), (*this)[i]);
}
