#pragma once

#include "RecentSiteList.h"

class EditorProfile;

// The File menu's recent maps, kept in the profile section "Recent Maps"
// as "Map1", "Map2" ... (names of at most 30 characters shown).
class CRecentMapList : public CRecentSiteList
{
public:
    static constexpr int kFirstCommand = 57616;
    static constexpr int kMaxSize = 16;

    // size: the profile's "RecentList", cut to 16.
    explicit CRecentMapList(int size);

    void Read(const EditorProfile& profile);
    // Replaces the section with the names in use.
    void Write(EditorProfile& profile) const;
};
