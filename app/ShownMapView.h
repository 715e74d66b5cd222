#pragma once

#include <QByteArray>

// The map view a session frame shows, as the application reaches it. The
// map view registers itself while it shows (CHalvaneApp::SetShownMapView)
// and withdraws before it goes.
class ShownMapView
{
public:
    virtual ~ShownMapView() = default;

    // A map event: the object and event numbers in FormatMapEvent's form.
    virtual void SendMapEvent(const QByteArray& eventText) = 0;
    // Escape typed while the map shows: the map handles it.
    virtual void OnEscapeKey() = 0;
};
