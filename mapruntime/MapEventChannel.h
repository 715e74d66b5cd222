#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <functional>

class IMapSession;
class TrafficLog;

// The one way map texts leave for the host, with the hold queue: in hold
// mode each text waits until the host has acknowledged the one before.
class MapEventChannel
{
public:
    // session gives the primary session, or none (texts are then lost).
    MapEventChannel(TrafficLog& log, std::function<IMapSession*()> session);

    void SendToHost(const QByteArray& text);
    // The primary session, or none.
    IMapSession* Session() const { return m_session(); }
    // Shows the text in the session's status pane when it shows map events.
    void ShowInStatus(const QByteArray& text);
    // Host map code 111.
    void HoldEvents();
    // Host map code 112.
    void SendNextHeldEvent();
    // Host map code 119; while a host-session transfer is pending only the
    // discard is remembered.
    void DiscardHeldEvents(bool transferPending);
    // Sends text behind an outstanding event, whatever the hold mode.
    void SendHeld(const QByteArray& text);

    int GetHoldMode() const { return m_holdMode; }
    void SetHoldMode(int on) { m_holdMode = on; }
    int GetEventOutstanding() const { return m_outstanding; }
    void SetEventOutstanding(int on) { m_outstanding = on; }
    const QByteArrayList& HeldEvents() const { return m_queue; }
    void AppendHeld(const QByteArray& text) { m_queue.append(text); }

    // Marks of a discard and a send-next that came while a transfer was
    // pending; replay clears them.
    bool TakeDiscardMark();
    bool TakeSendNextMark();
    void MarkSendNext() { m_sendNextMark = true; }

private:
    void sendNow(IMapSession& session, const QByteArray& text);

    TrafficLog& m_log;
    std::function<IMapSession*()> m_session;
    int m_holdMode = 0;
    int m_outstanding = 1;
    QByteArrayList m_queue;
    bool m_discardMark = false;
    bool m_sendNextMark = false;
};
