#pragma once

#include <QByteArray>
#include <QByteArrayList>

class CLvEditDoc;
class CLvObject;
class IMapCommandView;
class MapEventChannel;
class TrafficLog;

// The host's commands to a shown map: object commands (one object, or the
// map as a whole) and map commands (hold queue, zoom, replay). A command is
// five digits of code, five of object ID (the percent for a zoom), then the
// data. Commands for objects not loaded yet wait while a host-session
// transfer is pending.
class MapCommandDispatcher
{
public:
    MapCommandDispatcher(CLvEditDoc& doc, MapEventChannel& events, TrafficLog& log);

    // The view that shows the map; none while no view is attached.
    void SetView(IMapCommandView* view) { m_view = view; }

    void ExecuteObjectCommand(const QByteArray& text);
    void ExecuteMapCommand(const QByteArray& text);
    void ReplayQueuedCommands();

    const QByteArrayList& QueuedCommands() const { return m_queued; }
    int GetZoomPercent() const { return m_zoomPercent; }

private:
    struct Parsed
    {
        int code = 0;
        int id = 0;
        QByteArray data;
    };
    // Null and a message for a text shorter than a command.
    bool parse(const QByteArray& text, Parsed& out);
    bool executeMapLevel(const Parsed& c);
    void executeOnObject(CLvObject& object, const Parsed& c);
    void unknownObject(const Parsed& c);
    void zoom(int percent);
    void refresh(CLvObject& object);

    CLvEditDoc& m_doc;
    MapEventChannel& m_events;
    TrafficLog& m_log;
    IMapCommandView* m_view = nullptr;
    QByteArrayList m_queued;
    int m_zoomPercent = 100;
};
