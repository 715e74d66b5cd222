#pragma once

#include <MapRuntime.h>
#include <MapSecurityApplication.h>

#include <QByteArrayList>
#include <QObject>
#include <functional>

class CSessionWindow;
class SessionWindowTable;
class SignOffController;

// Map security as the session sees it: the signed-on user's security
// groups, the host's permission to set map security, the permission of the
// last access answer, whether the shown map is in security set-up mode, and
// the "Set Map Security" menu item of the primary frame. While it lives it
// is what the map objects and map security ask of the application.
class MapSecurityState : public QObject, public IMapApplication, public IMapSecurityApplication
{
    Q_OBJECT

public:
    // primaryWindow: the primary session window (none: null).
    MapSecurityState(const SignOffController& signOff, const SessionWindowTable& windows,
                     std::function<CSessionWindow*()> primaryWindow);
    ~MapSecurityState() override;

    // The host's ";"-separated list of the user's security groups.
    void SetSecurityGroups(const QByteArray& list);
    // Host command 0xA8: setting map security is allowed or not.
    void SetMapSecurityAllowed(bool allowed) { m_allowed = allowed; }
    int GetMapSecurityTarget() const { return m_target; }
    // The "Set Map Security" item: the shown map enters or leaves security
    // set-up mode.
    void OnSetMapSecurity();

    // IMapApplication
    bool IsSettingSecurity() const override { return m_settingSecurity; }
    bool IsSessionLocked() const override;
    bool HasSecurityGroups() const override { return !m_groups.isEmpty(); }

    // IMapSecurityApplication
    QByteArrayList CurrentSecurityGroups() const override { return m_groups; }
    void SetMapSecurityTarget(int permission) override { m_target = permission; }
    void UpdateMapSecurityMenu(bool show) override;
    void SetSettingSecurity(bool on) override { m_settingSecurity = on; }
    bool IsMapSecurityAllowed() const override { return m_allowed; }
    bool HasSeveralSessionWindows() const override;

private:
    const SignOffController& m_signOff;
    const SessionWindowTable& m_windows;
    std::function<CSessionWindow*()> m_primaryWindow;
    QByteArrayList m_groups;
    bool m_allowed = false;
    int m_target = 0;
    bool m_settingSecurity = false;
};
