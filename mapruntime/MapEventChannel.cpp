/*
 * Sends map texts to the session and keeps track of whether one is outstanding. In hold mode, a
 * text that meets an outstanding one joins the queue, and SendNextHeldEvent later sends the
 * oldest. The session is asked for on each call, since there may be none.
 */
#include "MapEventChannel.h"

#include "MapEvent.h"
#include "MapSession.h"
#include "TrafficLog.h"

#include <utility>

MapEventChannel::MapEventChannel(TrafficLog& log, std::function<IMapSession*()> session)
    : m_log(log), m_session(std::move(session))
{
}

void MapEventChannel::sendNow(IMapSession& session, const QByteArray& text)
{
    m_log.LogTraffic(TrafficLog::Out, MapEvent::CodeOf(text), MapEvent::IdOf(text), text.mid(10));
    session.Send(text);
    m_outstanding = 1;
}

void MapEventChannel::SendToHost(const QByteArray& text)
{
    IMapSession* session = m_session();
    if (!session)
        return;
    if (m_holdMode && m_outstanding) {
        m_queue.append(text);
        return;
    }
    if (session->IsShowMapEvents())
        session->SetStatusText(text);
    sendNow(*session, text);
}

void MapEventChannel::ShowInStatus(const QByteArray& text)
{
    IMapSession* session = m_session();
    if (session && session->IsShowMapEvents())
        session->SetStatusText(text);
}

// Turns hold mode on for this one call: the text queues behind an outstanding event, or goes out
// at once when there is none.
void MapEventChannel::SendHeld(const QByteArray& text)
{
    const int saved = m_holdMode;
    m_holdMode = 1;
    SendToHost(text);
    m_holdMode = saved;
}

void MapEventChannel::HoldEvents()
{
    m_holdMode = 1;
    m_outstanding = 1;
}

void MapEventChannel::SendNextHeldEvent()
{
    if (m_queue.isEmpty()) {
        // Nothing is left to send, so the next text may go out directly.
        m_outstanding = 0;
        return;
    }
    IMapSession* session = m_session();
    // The session is checked before the queue is touched, so no held text is lost without one.
    if (!session)
        return;
    sendNow(*session, m_queue.takeFirst());
}

void MapEventChannel::DiscardHeldEvents(bool transferPending)
{
    if (m_session() && !m_queue.isEmpty()) {
        if (transferPending) {
            // The events stay queued until the replay takes the mark.
            m_discardMark = true;
        } else {
            m_queue.clear();
            m_discardMark = false;
        }
    }
    m_outstanding = 1;
}

bool MapEventChannel::TakeDiscardMark()
{
    return std::exchange(m_discardMark, false);
}

bool MapEventChannel::TakeSendNextMark()
{
    return std::exchange(m_sendNextMark, false);
}
