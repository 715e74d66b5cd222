#include "LocalEditFrame.h"

#include <HalvaneView.h>

void LocalEditFrame::clearProportionalText(CHalvaneDoc&)
{
    m_view.SetProportionalText(false);
}

void LocalEditFrame::reloadBackground(CHalvaneDoc&)
{
    m_view.SetBackgroundMode(m_view.GetBackgroundMode());
}

void LocalEditFrame::useWallpaperMap(CHalvaneDoc&)
{
    m_view.UseWallpaperMap();
}

bool LocalEditFrame::useWindowsControls(const CHalvaneDoc&) const
{
    return m_view.overlays().useWindowsControls();
}
