// Map security's information dialogs: what the map's security records hold
// about a map or an object, shown on Ctrl with the right button.
#include "MapSecuritySetup.h"

#include "LvEditView.h"
#include "MapInfoDlg.h"

#include <LvEditDoc.h>
#include <LvMap.h>
#include <LvObject.h>
#include <MapSecurity.h>

#include <QMouseEvent>

// The pointer goes into the document's own vector, so changes made through it change the
// document's record, and it holds only until that vector is resized. With records A and B, an
// empty name gives A, "B" gives B and "C" falls back to B.
CMapSecuritySetting* MapSecuritySetup::securityRecordOf(const QByteArray& mapName)
{
    std::vector<CMapSecuritySetting>& records = m_doc.GetSecurityRecords();
    if (records.empty())
        return nullptr;
    if (mapName.isEmpty())
        return &records.front();
    for (CMapSecuritySetting& r : records)
        if (r.GetName() == mapName)
            return &r;
    return &records.back();
}

CLvObject* MapSecuritySetup::clickedObject(QWidget* watched, const QPoint& at, bool mapsOnly)
{
    // A click on an object's own window is a click on that object.
    if (!mapsOnly) {
        // The walk goes up from the watched widget, so a click on a child inside an object's
        // window still finds the object; it stops at the canvas.
        for (QWidget* w = watched; w && w != &m_canvas; w = w->parentWidget())
            for (const auto& o : m_doc.GetObjects())
                if (o->window == w)
                    return o.get();
    }
    // mapTo needs the canvas to be the watched widget itself or an ancestor of it, which
    // FilterEvent has checked.
    return securityObjectAt(watched->mapTo(&m_canvas, at), mapsOnly);
}

bool MapSecuritySetup::filterInfoClick(QWidget* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || !m_doc.IsSecurityEnabled())
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Exactly Ctrl and no other button held: Ctrl+Shift, or a right press while the left button is
    // down, goes on to the widget.
    if (mouse->button() != Qt::RightButton || mouse->buttons() != Qt::RightButton ||
        mouse->modifiers() != Qt::ControlModifier)
        return false;
    CLvObject* o = clickedObject(watched, mouse->position().toPoint(), false);
    if (!o)
        ShowObjectInfo({});
    else if (dynamic_cast<CLvMap*>(o))
        ShowObjectInfo(o->GetValue());
    else
        ShowObjectSecurityInfo(o);
    return true;
}

void MapSecuritySetup::ShowObjectInfo(const QByteArray& mapName)
{
    CMapObjInfo dialog(false, &m_view);
    // Without records the dialog still opens, with no name or description set.
    if (const CMapSecuritySetting* record = securityRecordOf(mapName)) {
        dialog.SetMapName(record->GetName());
        dialog.SetMapDescription(record->GetText());
    }
    dialog.exec();
}

void MapSecuritySetup::ShowObjectSecurityInfo(const CLvObject* object)
{
    if (object->IsSecurityExempt())
        return;
    CMapObjInfo dialog(true, &m_view);
    dialog.SetObjectCaptions("Object ID:", "Object Description:");
    QByteArray mapName = "Map Name Unknown";
    QByteArray mapText = "Map Description Unknown";
    QByteArray id = "Object ID Unknown";
    QByteArray description = "Object Description Unknown";
    // No break: when several records hold the object the last one supplies all four texts, and
    // when none does the "Unknown" texts stay.
    for (const CMapSecuritySetting& record : m_doc.GetSecurityRecords()) {
        const CSecuritySetting* setting = record.FindObject(object->ID);
        if (!setting)
            continue;
        id = QByteArray::number(setting->GetId());
        // A label shows "&" only when doubled.
        description = MapSecurity::ShownLine(setting->GetName()).replace("&", "&&");
        mapName = record.GetName();
        mapText = record.GetText();
    }
    dialog.SetMapName(mapName);
    dialog.SetMapDescription(mapText);
    dialog.SetObjectId(id);
    dialog.SetObjectDescription(description);
    dialog.exec();
}
