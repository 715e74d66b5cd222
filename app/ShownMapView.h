#pragma once

#include <QByteArray>

class QObject;

// The map view a session frame shows, as the application reaches it. The
// map view registers itself while it shows (SessionWindowList::SetShownMapView)
// and withdraws before it goes.
class ShownMapView
{
public:
    virtual ~ShownMapView() = default;

    // A map event: the object and event numbers in FormatMapEvent's form.
    virtual void SendMapEvent(const QByteArray& eventText) = 0;
    // Escape typed for target while the map shows: true when the map took
    // it; false leaves the key to its target (a key inside the map, an open
    // list or a dialog).
    virtual bool OnEscapeKey(QObject* target) = 0;
};
