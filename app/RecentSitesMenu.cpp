/*
 * Translates menu command ids into positions in the recent list and acts on the chosen entry.
 */
#include "RecentSitesMenu.h"

RecentSitesMenu::RecentSitesMenu(std::function<bool(const QByteArray&)> open) : m_open(std::move(open))
{
}

void RecentSitesMenu::FillMenu(QMenu& menu, QAction& placeholder)
{
    m_sites.UpdateMenu(menu, placeholder, FirstCommand);
}

bool RecentSitesMenu::IsEntryCommand(int id) const
{
    return id >= FirstCommand && id < FirstCommand + m_sites.GetSize();
}

void RecentSitesMenu::OnOpenRecentSite(int id)
{
    QByteArray name;
    if (!m_sites.GetDisplayName(id - FirstCommand, name))
        return;
    // Removed by name, not by position, so a list reordered during m_open still loses the right
    // entry.
    if (!m_open(name))
        m_sites.RemoveSite(name);
}
