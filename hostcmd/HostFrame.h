#pragma once

#include <QByteArray>

class CHalvaneDoc;
class QWidget;

// What host commands ask of the main frame, the terminal view and the map
// shown in the session window. The application implements it; tests record
// the calls.
class HostFrame
{
public:
    virtual ~HostFrame() = default;

    virtual QWidget* mainWindow() const = 0;
    virtual void bringToForeground() = 0;

    virtual void onSystemDashboard() = 0;
    virtual void setDashboardTarget(const QByteArray& target) = 0;
    // The physicians' web target, built from an address; rebuilt from the
    // current target after a new window id.
    virtual void buildPhysiciansWebUrl(const QByteArray& address) = 0;
    virtual QByteArray physiciansWebUrl() const = 0;
    virtual void setMapSecurityAllowed(int allowed) = 0;

    // The map document shown in this document's window (doc.mapDoc).
    virtual void setMapGroupList(CHalvaneDoc& doc, const QByteArray& text) = 0;
    // The shared map settings' new-maps switch.
    virtual bool newMapsEnabled() const = 0;

    // The document's terminal view.
    virtual void clearProportionalText(CHalvaneDoc& doc) = 0;
    virtual void reloadBackground(CHalvaneDoc& doc) = 0;
    virtual void useWallpaperMap(CHalvaneDoc& doc) = 0;
    virtual bool useWindowsControls(const CHalvaneDoc& doc) const = 0;
};
