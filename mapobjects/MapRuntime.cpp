/*
 * Builds the text of host events and INI section names, and tells from the monitor's height
 * whether a map's screen is large.
 */
#include "MapRuntime.h"

#include "Monitors.h"

QByteArray MapEventText(int id, int code, const QByteArray& data, const char* ending)
{
    // Padding never cuts: ID 12 with code 3 gives 0001200003, but a six-digit ID takes six places.
    return QByteArray::number(id).rightJustified(5, '0') + QByteArray::number(code).rightJustified(5, '0')
        + data + ending;
}

QByteArray ProfileSectionName(const QByteArray& mapName)
{
    QByteArray name = mapName;
    name.replace('\r', "").replace('\n', "").replace(']', "");
    return name;
}

bool IsLargeScreen(IMapView* view)
{
    const CMonitor monitor = CMonitor::FromWindow(view ? view->GetObjectParent() : nullptr);
    // Without a valid monitor the height counts as 600, so the screen is not large.
    const int height = monitor.IsValid() ? monitor.GetMonitorRect().height() : 0;
    return std::max(height, 600) >= 768;
}
