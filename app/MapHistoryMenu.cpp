/*
 * Ties the map history's depth to a menu command in the primary frame and opens the list when that
 * command is triggered. Both ways of setting the depth trim the history first and then refresh the
 * menu item. Without a primary window the refresh is skipped, and ShowInFrame applies the stored
 * depth later.
 */
#include "MapHistoryMenu.h"

#include "AppOptions.h"
#include "FrameIds.h"
#include "MainFrame.h"
#include "SessionWindow.h"

#include <IniFile.h>
#include <MapHistoryDlg.h>

#include <QAction>

MapHistoryMenu::MapHistoryMenu(CAppOptions& options, std::function<CSessionWindow*()> primaryWindow,
                               std::function<QByteArray()> windowId)
    : m_options(options), m_primaryWindow(std::move(primaryWindow)), m_windowId(std::move(windowId))
{
}

void MapHistoryMenu::ShowInFrame()
{
    m_history.SetDepth(m_options.mapHistoryDepth);
    UpdateMenuItem();
}

void MapHistoryMenu::SetDepth(int depth)
{
    m_options.mapHistoryDepth = depth;
    IniFile::profile().writeInt("Options Section", "Map History Depth", depth);
    m_history.SetDepth(depth);
    UpdateMenuItem();
}

void MapHistoryMenu::UpdateMenuItem()
{
    CSessionWindow* window = m_primaryWindow();
    if (!window)
        return;
    CMainFrame& frame = window->frame();
    frame.ShowMapHistoryItem(m_history.GetDepth() >= 1);
    // Runs at every depth change; UniqueConnection keeps one trigger from calling the slot several
    // times.
    if (QAction* command = frame.FindCommand(FrameId::MapHistory))
        connect(command, &QAction::triggered, this, &MapHistoryMenu::OnMapHistory, Qt::UniqueConnection);
}

void MapHistoryMenu::OnMapHistory()
{
    CSessionWindow* window = m_primaryWindow();
    // The QPointer turns null when the dialog is destroyed, so the next command makes a new one.
    if (!m_list)
        m_list = new CMapListDlg(m_history, m_windowId, window ? &window->frame() : nullptr);
    m_list->show();
    m_list->raise();
}
