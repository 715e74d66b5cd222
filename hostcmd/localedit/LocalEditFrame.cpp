/*
 * Sends the display requests of host commands to the editor's own view, set at construction; the
 * document argument is therefore not consulted.
 */
#include "LocalEditFrame.h"

#include <HalvaneView.h>

void LocalEditFrame::clearProportionalText(CHalvaneDoc&)
{
    m_view.painter().SetProportionalText(false);
}

void LocalEditFrame::reloadBackground(CHalvaneDoc&)
{
    m_view.screenPictures().SetBackgroundMode(m_view.screenPictures().GetBackgroundMode());
}

void LocalEditFrame::useWallpaperMap(CHalvaneDoc&)
{
    m_view.screenPictures().UseWallpaperMap();
}

bool LocalEditFrame::useWindowsControls(const CHalvaneDoc&) const
{
    return m_view.overlays().useWindowsControls();
}
