#pragma once

#include <HostFrame.h>

class CHalvaneView;

// The frame as the editor's own host commands see it: what a command asks
// of "the terminal view" goes to the editor's view, the rest to the
// session window's frame.
class LocalEditFrame : public HostFrame
{
public:
    LocalEditFrame(HostFrame& session, CHalvaneView& view) : m_session(session), m_view(view) {}

    QWidget* mainWindow() const override { return m_session.mainWindow(); }
    void bringToForeground() override { m_session.bringToForeground(); }
    void onSystemDashboard() override { m_session.onSystemDashboard(); }
    void setDashboardTarget(const QByteArray& target) override { m_session.setDashboardTarget(target); }
    void buildPhysiciansWebUrl(const QByteArray& address) override
    {
        m_session.buildPhysiciansWebUrl(address);
    }
    QByteArray physiciansWebUrl() const override { return m_session.physiciansWebUrl(); }
    void setMapSecurityAllowed(int allowed) override { m_session.setMapSecurityAllowed(allowed); }
    void setMapGroupList(CHalvaneDoc& doc, const QByteArray& text) override
    {
        m_session.setMapGroupList(doc, text);
    }
    bool newMapsEnabled() const override { return m_session.newMapsEnabled(); }

    void clearProportionalText(CHalvaneDoc& doc) override;
    void reloadBackground(CHalvaneDoc& doc) override;
    void useWallpaperMap(CHalvaneDoc& doc) override;
    bool useWindowsControls(const CHalvaneDoc& doc) const override;

private:
    HostFrame& m_session;
    CHalvaneView& m_view;
};
