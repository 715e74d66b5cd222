/*
 * Duplicates a map object by a round trip through an in-memory archive, and finds the tab page an
 * object lies on from the tab rectangles around it. AssignTabPage starts its search at the
 * object's own place in the list, so the object has to be in the list first.
 */
#include "ObjectCopy.h"

#include <QBuffer>

#include "Archive.h"
#include "LvObList.h"
#include "LvTab.h"
#include "MapObjectFactory.h"

std::unique_ptr<CLvObject> CloneObject(const CLvObject& object)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    try {
        Archive out(buffer, Archive::Store);
        out.WriteObject(&object);
        // Writing leaves the position at the end of the data, so it goes back to 0 before the
        // loading archive starts.
        buffer.seek(0);
        Archive in(buffer, Archive::Load, CreateMapObject);
        std::unique_ptr<ArchiveObject> read = in.ReadObject();
        if (auto* copy = dynamic_cast<CLvObject*>(read.get())) {
            // Ownership is given up only once the cast has succeeded; otherwise read still deletes
            // what was loaded.
            read.release();
            return std::unique_ptr<CLvObject>(copy);
        }
    } catch (const CArchiveException&) {
    }
    return nullptr;
}

namespace {

bool HoldsPoint(const MapRect& r, QPoint p)
{
    return p.x() >= r.left && p.x() < r.right && p.y() >= r.top && p.y() < r.bottom;
}

} // namespace

void AssignTabPage(const CLvObList& objects, const TabPages& pages, CLvObject& object)
{
    // Set first, so that it stands when no tab matches or the object is not listed (at stays -1
    // and the loop below does not run).
    object.SetTabPosition(0, 0);
    int at = -1;
    for (int i = 0; i < objects.GetCount(); ++i)
        if (objects.GetAt(i) == &object)
            at = i;
    const QPoint topLeft(object.rect.left, object.rect.top);
    const QPoint bottomRight(object.rect.right, object.rect.bottom);
    for (int i = at; i >= 0; --i) {
        const auto* tab = dynamic_cast<const CLvTab*>(objects.GetAt(i));
        if (tab && tab != &object && HoldsPoint(tab->rect, topLeft) &&
            HoldsPoint(tab->rect, bottomRight)) {
            object.SetTabPosition(tab->ID, pages.ShownPage(tab->ID));
            return;
        }
    }
}
