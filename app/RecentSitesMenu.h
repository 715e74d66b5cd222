#pragma once

#include <FrameCommands.h>
#include <RecentSiteList.h>

#include <QByteArray>
#include <functional>

class IniFile;
class QAction;
class QMenu;

// The File menu's list of the session profiles opened last (profile section
// "Recent Site List"): each opened profile goes to its top, and an entry
// that no longer opens is forgotten.
class RecentSitesMenu
{
public:
    static constexpr int FirstCommand = FrameCommand::RecentSite;

    // open: opens the named session profile; false when it did not open.
    explicit RecentSitesMenu(std::function<bool(const QByteArray&)> open);

    void Read(const IniFile& ini) { m_sites.ReadList(ini); }
    void Write(IniFile& ini) const { m_sites.WriteList(ini); }
    void Add(const QByteArray& name) { m_sites.Add(name); }
    void Remove(const QByteArray& name) { m_sites.RemoveSite(name); }
    // The menu's entries, from the placeholder item on.
    void FillMenu(QMenu& menu, QAction& placeholder);
    // The command of one of the listed entries.
    bool IsEntryCommand(int id) const;
    // A recent-site command: opens that entry, and forgets it when it does
    // not open.
    void OnOpenRecentSite(int id);

private:
    CRecentSiteList m_sites{0, "Recent Site List", "Site%d", 8, 30};
    std::function<bool(const QByteArray&)> m_open;
};
