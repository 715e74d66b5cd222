/*
 * Puts another map's objects into the current one at this object's place. A name arrives through
 * SetText, which Create also calls when autoload is set, and goes either to the host first or
 * straight to Merge. In a host transfer awaitingHostMap spreads the work over two calls: one asks
 * the host and returns, the next merges. Merged maps can hold maps themselves, so all CLvMap
 * objects share one chain of names that Merge checks before adding its own.
 */
#include "LvMap.h"

#include "ItemNames.h"
#include "ObjectPropertyTables.h"

#include <QByteArrayList>
#include <QDebug>

namespace {

// The maps being merged right now, outermost first.
QByteArrayList& mergeChain()
{
    static QByteArrayList chain;
    return chain;
}

} // namespace

CLvMap::CLvMap()
{
    kindText = "map object";
    ID = 1;
    focusable = 1;
    securityexempt = 1;
}

void CLvMap::SerializeData(Archive& ar)
{
    CLvRect::SerializeData(ar);
    const qint64 block = ar.OpenBlock();
    if (ar.IsStoring()) {
        ar.WriteInt(kLvMapVersion);
        ar.WriteInt(autoload);
        ar.WriteString(mapname);
        ar.CloseBlock(block);
        return;
    }
    if (ar.ReadInt() >= 1) {
        autoload = ar.ReadInt();
        mapname = ar.ReadString();
    }
    ar.CloseBlock(block);
}

int CLvMap::Create(IMapView* newView, int visibleState)
{
    CLvObject::Create(newView, visibleState);
    if (autoload && !mapname.isEmpty())
        SetText(mapname, 0);
    return 1;
}

int CLvMap::SetText(const QByteArray& name, int)
{
    IMapDocument* doc = view ? view->GetDocument() : nullptr;
    const bool viaHost = view && view->IsInitialized() && doc && doc->IsHostTransfer();
    if (viaHost) {
        doc->SetHostTransfer(true, !awaitingHostMap);
        // Flips on each call that takes the host path: 0 to 1 sends the request below, 1 to 0
        // falls through to Merge.
        awaitingHostMap = !awaitingHostMap;
        doc->SetBusy(awaitingHostMap);
    }
    if (!mapname.isEmpty() && doc)
        doc->RemoveMapSecurity(mapname);
    mapname = name;
    if (viaHost && awaitingHostMap) {
        view->SetEventHold(0, true);
        // Hold 1 is forced on just while the request goes out and then gets its former value back;
        // hold 0 is still on at the return.
        const bool second = view->GetEventHold(1);
        view->SetEventHold(1, true);
        if (doc->GetBusyCount() < 2)
            view->SendToHost(MapEventText(ID, 136, mapname, "\r\n"));
        else
            view->QueueHeldEvent("get\n" + QByteArray::number(ID).rightJustified(5, '0') + mapname + "\r\n");
        view->SetEventHold(1, second);
        return 0;
    }
    Merge();
    return 0;
}

void CLvMap::Merge()
{
    IMapDocument* doc = view ? view->GetDocument() : nullptr;
    const QByteArray name = ConfinedItemName(mapname);
    if (!doc || name.isEmpty())
        return;
    QByteArrayList& chain = mergeChain();
    if (chain.contains(name)) {
        qWarning().noquote() << "The map" << name << "contains itself; it is shown once.";
        return;
    }
    if (chain.size() >= kMaxMapNesting) {
        qWarning().noquote() << "Maps nest deeper than" << kMaxMapNesting << "levels; the map" << name
                             << "is not shown.";
        return;
    }
    // The name stays in the chain until both calls below are done, so a map merged by them sees
    // it; a ninth nested name is refused.
    chain.append(name);
    const int added = doc->MergeSubMap(name, rect.Normalized());
    view->InvalidateObject(this, true);
    if (added > 0)
        view->ShowMergedObjects(added, QPoint(rect.Normalized().left, rect.Normalized().top));
    chain.removeLast();
}

QByteArray CLvMap::GetXmlAttributes() const
{
    QByteArray out = CLvRect::GetXmlAttributes() + " ";
    AppendXmlAttributes(out, MapPropertyTable(), *this);
    return out;
}
