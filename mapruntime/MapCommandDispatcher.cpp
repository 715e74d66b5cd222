/*
 * Splits each host text into code, ID and data and runs it. Object texts are tried as map-level
 * codes first, then looked up by ID and run through the row table for their code. Texts whose
 * object is not found are queued while a host transfer is pending, and the replay sends them
 * through the same entry again. Map texts work on the event channel, the document and the zoom.
 * Without a view, the steps that need one are skipped, but the command still counts as handled.
 */
#include "MapCommandDispatcher.h"

#include "LvEditDoc.h"
#include "LvObject.h"
#include "MapCommandCodes.h"
#include "MapCommandView.h"
#include "MapEvent.h"
#include "MapEventChannel.h"
#include "MapObjectCommands.h"
#include "MapSession.h"
#include "TrafficLog.h"

#include <FrameCommands.h>
#include <MessageBox.h>

#include <cstdio>
#include <utility>

namespace Code = MapCommandCode;
using MapCommandCode::Number;
using MapCommandCode::NumberAt;

namespace {

constexpr int kCommandLength = 10;

// The main-frame commands that map-level codes run: online help, the
// physicians' web page and the system dashboard.
int FrameCommandOf(int code)
{
    switch (code) {
    case Code::OnlineHelp: return FrameCommand::OnlineHelp;
    case Code::PhysiciansWeb: return FrameCommand::PhysiciansWeb;
    // Stands for SystemDashboard, as the caller passes only the three codes of its case line; a
    // code added there needs its own case here.
    default: return FrameCommand::SystemDashboard;
    }
}

} // namespace

MapCommandDispatcher::MapCommandDispatcher(CLvEditDoc& doc, MapEventChannel& events, TrafficLog& log)
    : m_doc(doc), m_events(events), m_log(log)
{
}

bool MapCommandDispatcher::parse(const QByteArray& text, Parsed& out)
{
    // A text of exactly ten characters is complete and has empty data.
    if (text.size() < kCommandLength) {
        MessageBox::show(QStringLiteral("Incomplete command: ") + QString::fromLatin1(text));
        return false;
    }
    // "0000100042Total" gives code 1, ID 42 and data "Total".
    out.code = NumberAt(text, 0, 5);
    out.id = NumberAt(text, 5, 5);
    out.data = text.mid(kCommandLength);
    m_log.LogTraffic(TrafficLog::In, out.code, out.id, out.data);
    return true;
}

void MapCommandDispatcher::refresh(CLvObject& object)
{
    if (m_view)
        m_view->RefreshObject(&object);
}

void MapCommandDispatcher::ExecuteObjectCommand(const QByteArray& text)
{
    // Too short a text stays out of the status pane; parse reports it in a message instead.
    if (text.size() >= kCommandLength)
        m_events.ShowInStatus(text);
    Parsed c;
    if (!parse(text, c))
        return;
    // Map-level codes must be taken out before the lookup: their ID need not match an object, and
    // a miss would end in unknownObject, which can delete the cached map.
    if (executeMapLevel(c))
        return;
    if (CLvObject* object = m_doc.FindObject(c.id))
        executeOnObject(*object, c);
    else
        unknownObject(c);
}

bool MapCommandDispatcher::executeMapLevel(const Parsed& c)
{
    switch (c.code) {
    case Code::PrintPage:
        if (m_view)
            m_view->PrintPage();
        return true;
    case Code::StartPrintJob: case Code::StartDuplexPrintJob:
        if (m_view)
            m_view->StartPrintJob(c.code == Code::StartDuplexPrintJob ? 1 : 0);
        return true;
    case Code::EndPrintJob:
        if (m_view)
            m_view->EndPrintJob();
        return true;
    case Code::MoveFrameToOrigin:
        if (m_view)
            m_view->MoveFrameToOrigin();
        return true;
    case Code::SignOffNow:
        if (IMapSession* session = m_events.Session())
            session->SignOffNow();
        return true;
    case Code::OnlineHelp: case Code::PhysiciansWeb: case Code::SystemDashboard:
        if (m_view)
            m_view->PostFrameCommand(FrameCommandOf(c.code));
        return true;
    case Code::LoadAllSecurity:
        m_doc.LoadAllSecurity();
        return true;
    case Code::SetGroupList:
        m_doc.SetGroupList(c.data);
        return true;
    case Code::SecurityAnswer:
        m_doc.AnswerSecurityQuery(c.data, {});
        return true;
    case Code::RedrawSwitch:
        // The data is inverted: "0" turns redrawing on, "1" turns it off. Empty data reads as 0
        // and so turns it on too.
        if (m_view)
            m_view->SetRedraw(Number(c.data) == 0);
        return true;
    default:
        return false;
    }
}

void MapCommandDispatcher::executeOnObject(CLvObject& object, const Parsed& c)
{
    // A code without a row is ignored. The row's result decides whether the object is repainted.
    const MapObjectCommands::Row* row = MapObjectCommands::Find(c.code);
    if (row && row->run({object, c.code, c.id, c.data, m_view, m_events})
                   == MapObjectCommands::Then::Refresh)
        refresh(object);
}

void MapCommandDispatcher::unknownObject(const Parsed& c)
{
    // The object may still arrive with the transfer, so the command is put together again in the
    // form parse reads: code 1 and ID 42 become "0000100042". Trailing white space of the data is
    // not kept. Each number came from five characters, so the prefix fits the buffer.
    if (m_doc.IsHostTransferPending()) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%05d%05d", c.code, c.id);
        m_queued.append(prefix + MapEvent::TrimTrailing(c.data));
        return;
    }
    // For a map that did not load, a missing object gives no message and leaves the cache alone.
    if (!m_doc.GetLoadSucceeded())
        return;
    m_log.LogTraffic(TrafficLog::Out, c.code, c.id, "Object ID not found");
    MessageBox::show(QStringLiteral("Object ID %1 not found on:").arg(c.id) +
                     QStringLiteral("\n     ") + QString::fromLatin1(m_doc.GetPathName()));
    m_doc.DeleteCachedMap();
}

void MapCommandDispatcher::ExecuteMapCommand(const QByteArray& text)
{
    Parsed c;
    if (!parse(text, c))
        return;
    switch (c.code) {
    case Code::HoldEvents:
        m_events.HoldEvents();
        break;
    case Code::SendNextEvent:
        // Drawing comes back on here even if the host had turned it off with code 152.
        if (m_view)
            m_view->SetRedraw(true);
        // During a transfer only a mark is set, so that the queued commands run before the next
        // event goes out.
        if (m_doc.IsHostTransferPending())
            m_events.MarkSendNext();
        else
            m_events.SendNextHeldEvent();
        break;
    case Code::Zoom:
        zoom(c.id);
        break;
    case Code::DiscardEvents:
        m_events.DiscardHeldEvents(m_doc.IsHostTransferPending());
        break;
    case Code::LoadFromHost:
        m_doc.LoadMapFromHost(c.data);
        break;
    case Code::ReplayQueued:
        ReplayQueuedCommands();
        break;
    default:
        break;
    }
}

void MapCommandDispatcher::zoom(int percent)
{
    LogFont font = m_doc.GetZoomBaseFont();
    if (m_zoomPercent == 100 && percent != 100) {
        // Dividing by 100.0 keeps the fraction, and the cast then cuts it off: a height of 15 at
        // 150 percent gives 22.
        font.height = int(percent / 100.0 * font.height);
        font.width = int(percent / 100.0 * font.width);
    }
    m_doc.SetMapFont(font);
    m_zoomPercent = percent;
    if (m_view)
        m_view->ZoomObjects(percent);
}

void MapCommandDispatcher::ReplayQueuedCommands()
{
    // The queue is emptied before the loop because a command whose object is still missing can
    // append to it again during a pending transfer.
    const QByteArrayList commands = std::exchange(m_queued, {});
    for (const QByteArray& command : commands)
        ExecuteObjectCommand(command);
    // The discard comes before the send; the other way round, the oldest held event would go out
    // instead of being dropped. With both marks set and the queue cleared, the send only ends the
    // wait, so the next event goes out directly.
    if (m_events.TakeDiscardMark())
        m_events.DiscardHeldEvents(false);
    if (m_events.TakeSendNextMark())
        m_events.SendNextHeldEvent();
}
