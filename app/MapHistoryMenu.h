#pragma once

#include <MapHistory.h>

#include <QByteArray>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <functional>

class CAppOptions;
class CSessionWindow;


// The maps shown in this run, as the host keeps them (up to the depth it
// sets, option "Map History Depth"), and the primary frame's "Map History"
// command, offered while the depth is one or more, which shows them in one
// modeless list.
class MapHistoryMenu : public QObject
{
    Q_OBJECT

public:
    // primaryWindow: the primary session window (none: null); windowId: the
    // client's window id, handed to the editor the list opens.
    MapHistoryMenu(CAppOptions& options, std::function<CSessionWindow*()> primaryWindow,
                   std::function<QByteArray()> windowId);

    MapHistory& history() { return m_history; }
    // The primary frame is up: the depth of the options, and the command
    // offered when it is one or more.
    void ShowInFrame();
    // The host's depth, kept in the options and the profile.
    void SetDepth(int depth);
    // The "Map History" command: the list, one dialog at a time.
    void OnMapHistory();
    // The open list, if any.
    QDialog* mapList() const { return m_list; }

private:
    void UpdateMenuItem();

    CAppOptions& m_options;
    std::function<CSessionWindow*()> m_primaryWindow;
    std::function<QByteArray()> m_windowId;
    MapHistory m_history;
    QPointer<QDialog> m_list;
};
