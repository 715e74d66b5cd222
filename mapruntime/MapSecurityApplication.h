#pragma once

#include <QByteArrayList>

// What map security asks of the application: the signed-on user's security
// groups, and where the user's set-security permission goes.
class IMapSecurityApplication
{
public:
    virtual ~IMapSecurityApplication() = default;
    virtual QByteArrayList CurrentSecurityGroups() const = 0;
    // The permission of the last access answer; non-zero lets the user set
    // map security.
    virtual void SetMapSecurityTarget(int permission) = 0;
    // The "Set Map Security" menu item is offered (show) or withdrawn.
    virtual void UpdateMapSecurityMenu(bool show) = 0;
    // The map view entered or left security set-up mode.
    virtual void SetSettingSecurity(bool on) = 0;
    // The host allows setting map security whatever the access answer said.
    virtual bool IsMapSecurityAllowed() const = 0;
    // Two or more session windows are open (the set-up title then names no
    // document).
    virtual bool HasSeveralSessionWindows() const = 0;
};

// None set: no groups, the permission goes nowhere.
void SetMapSecurityApplication(IMapSecurityApplication* application);
IMapSecurityApplication* GetMapSecurityApplication();
