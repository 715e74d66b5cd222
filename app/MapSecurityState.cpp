/*
 * Answers what the map objects and map security ask of the application, partly from its own fields
 * and partly from the sign-off controller and the window table. It registers itself for both
 * interfaces on construction. The controller and the table are held by reference and must outlive
 * it.
 */
#include "MapSecurityState.h"

#include "AppOptions.h"
#include "FrameIds.h"
#include "MainFrame.h"
#include "SessionWindow.h"
#include "SessionWindowTable.h"
#include "SignOffController.h"
#include "TemporaryViews.h"

#include <LvEditView.h>

#include <QAction>

MapSecurityState::MapSecurityState(const SignOffController& signOff, const SessionWindowTable& windows,
                                   std::function<CSessionWindow*()> primaryWindow)
    : m_signOff(signOff), m_windows(windows), m_primaryWindow(std::move(primaryWindow))
{
    SetMapApplication(this);
    SetMapSecurityApplication(this);
}

// Each registration is taken back only while it still points here, so an object registered later
// stays in place.
MapSecurityState::~MapSecurityState()
{
    if (GetMapApplication() == this)
        SetMapApplication(nullptr);
    if (GetMapSecurityApplication() == this)
        SetMapSecurityApplication(nullptr);
}

void MapSecurityState::SetSecurityGroups(const QByteArray& list)
{
    m_groups = SplitSecurityGroups(list);
}

bool MapSecurityState::IsSessionLocked() const
{
    return m_signOff.IsSessionLocked();
}

bool MapSecurityState::HasSeveralSessionWindows() const
{
    return m_windows.count() >= 2;
}

void MapSecurityState::UpdateMapSecurityMenu(bool show)
{
    CSessionWindow* window = m_primaryWindow();
    if (!window)
        return;
    CMainFrame& frame = window->frame();
    frame.ShowMapSecurityItem(show);
    // This can run many times for the same item. Without the unique connection one click would
    // toggle the set-up mode several times, and two toggles cancel out.
    if (QAction* item = frame.FindCommand(FrameId::SetMapSecurity))
        connect(item, &QAction::triggered, this, &MapSecurityState::OnSetMapSecurity, Qt::UniqueConnection);
}

void MapSecurityState::OnSetMapSecurity()
{
    // The window and its map are looked up at each click; without either, nothing happens.
    if (CSessionWindow* window = m_primaryWindow())
        if (CLvEditView* map = window->temporaryViews().GetMapView())
            map->security().ToggleSecuritySetupMode();
}
