#include "MapCommandDispatcher.h"

#include "LvBrowser.h"
#include "LvEditDoc.h"
#include "LvObject.h"
#include "LvEditCtrl.h"
#include "LvListCtrl.h"
#include "LvRect.h"
#include "LvXListCtrl.h"
#include "MapCommandView.h"
#include "MapEvent.h"
#include "MapEventChannel.h"
#include "MapReference.h"
#include "MapSession.h"
#include "TrafficLog.h"

#include <FrameCommands.h>
#include <MessageBox.h>

#include <QLoggingCategory>
#include <cstdio>
#include <cstdlib>
#include <utility>

Q_LOGGING_CATEGORY(lcMapCommand, "bp.mapcommand")

namespace {

constexpr int kCommandLength = 10;

int Number(const QByteArray& text)
{
    return std::atoi(text.constData());
}

// The digits at [from, from + width) of data; the caller checked the length.
int NumberAt(const QByteArray& data, int from, int width)
{
    return Number(data.mid(from, width));
}

// The main-frame commands that map-level codes run: online help, the
// physicians' web page and the system dashboard.
int FrameCommandOf(int code)
{
    switch (code) {
    case 124: return FrameCommand::OnlineHelp;
    case 133: return FrameCommand::PhysiciansWeb;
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
    if (text.size() < kCommandLength) {
        MessageBox::show(QStringLiteral("Incomplete command: ") + QString::fromLatin1(text));
        return false;
    }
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
    if (text.size() >= kCommandLength)
        m_events.ShowInStatus(text);
    Parsed c;
    if (!parse(text, c))
        return;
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
    case 102:
        if (m_view)
            m_view->PrintPage();
        return true;
    case 103: case 105:
        if (m_view)
            m_view->StartPrintJob(c.code == 105 ? 1 : 0);
        return true;
    case 104:
        if (m_view)
            m_view->EndPrintJob();
        return true;
    case 117:
        if (m_view)
            m_view->MoveFrameToOrigin();
        return true;
    case 123:
        if (IMapSession* session = m_events.Session())
            session->SignOffNow();
        return true;
    case 124: case 133: case 149:
        if (m_view)
            m_view->PostFrameCommand(FrameCommandOf(c.code));
        return true;
    case 131:
        m_doc.LoadAllSecurity();
        return true;
    case 141:
        m_doc.SetGroupList(c.data);
        return true;
    case 145:
        m_doc.AnswerSecurityQuery(c.data, {});
        return true;
    case 152:
        if (m_view)
            m_view->SetRedraw(Number(c.data) == 0);
        return true;
    default:
        return false;
    }
}

void MapCommandDispatcher::executeOnObject(CLvObject& o, const Parsed& c)
{
    const QByteArray& data = c.data;
    const QByteArray trimmed = MapEvent::TrimTrailing(data);
    auto* rectObject = dynamic_cast<CLvRect*>(&o);
    switch (c.code) {
    case 1: case 2:
        o.SetText(data, 0);
        refresh(o);
        break;
    case 106:
        o.SetText(data, 1);
        refresh(o);
        break;
    case 107:
        o.SetText(data, 2);
        refresh(o);
        break;
    case 3: case 4:
        o.Enable(c.code == 3);
        refresh(o);
        break;
    case 5: {
        const int size = data.size() > 2 ? NumberAt(data, 0, 3) : 0;
        const int weight = data.size() > 5 ? NumberAt(data, 3, 3) : 0;
        const int style = data.size() > 8 ? NumberAt(data, 6, 3) : 0;
        const QByteArray face = data.size() > 9 ? data.mid(9) : QByteArray();
        o.SetFontFromHost(size, weight, style, face);
        refresh(o);
        break;
    }
    case 6:
        if (data.size() < 30) {
            qCWarning(lcMapCommand, "map command 6 for object %d: colours too short", c.id);
            break;
        }
        if (o.SetColors(ParseColor(data.mid(0, 9)), ParseColor(data.mid(9, 9)),
                        ParseColor(data.mid(18, 9)), NumberAt(data, 27, 3)))
            refresh(o);
        break;
    case 11: {
        if (data.size() < 9) {
            qCWarning(lcMapCommand, "map command 11 for object %d: colour too short", c.id);
            break;
        }
        const int textChanged = o.SetText(data.mid(9), 0);
        const int colorChanged = o.SetColors(ParseColor(data.left(9)), 0, 0, 0);
        if (textChanged || colorChanged)
            refresh(o);
        break;
    }
    case 7:
        o.SelectString(trimmed);
        refresh(o);
        break;
    case 8: case 9:
        o.SelectItem(trimmed, c.code == 8);
        refresh(o);
        break;
    case 10:
        o.SetSel(-1, 0);
        break;
    case 100: case 101:
        o.SetCurSel(c.code == 100);
        break;
    case 108: case 109:
        if (data.size() < 5) {
            qCWarning(lcMapCommand, "map command %d for object %d: item too short", c.code, c.id);
            break;
        }
        if (c.code == 108) {
            o.AddItem(NumberAt(data, 0, 5) - 1, data.mid(5));
        } else {
            o.DeleteItem(NumberAt(data, 0, 5) - 1, data.mid(5));
            refresh(o);
        }
        break;
    case 110: case 120: case 153:
        if (o.window && m_view)
            m_view->FocusObject(&o, c.code != 153 && dynamic_cast<CLvEditCtrl*>(&o));
        break;
    case 12:
        if (m_view)
            m_view->MakeDefaultButton(c.id);
        break;
    case 114:
        if (rectObject) {
            rectObject->SetOption(data);
            refresh(o);
        }
        break;
    case 115:
        o.ScrollIntoView();
        refresh(o);
        break;
    case 116:
        if (auto* browser = dynamic_cast<CLvBrowser*>(&o)) {
            browser->Navigate(data);
            refresh(o);
        }
        break;
    case 121:
        if (auto* list = dynamic_cast<CLvListCtrl*>(&o)) {
            list->SetColumns(data);
            refresh(o);
        }
        break;
    case 128:
        if (auto* xlist = dynamic_cast<CLvXListCtrl*>(&o)) {
            if (data.size() < 2) {
                qCWarning(lcMapCommand, "map command 128 for object %d: no column", c.id);
                break;
            }
            xlist->SetColumnComboItems(NumberAt(data, 0, 2), data.mid(2));
        }
        break;
    case 118:
        if (rectObject) {
            o.SetHelpText(trimmed);
            refresh(o);
        }
        break;
    case 122:
        o.ScrollToBottom();
        refresh(o);
        break;
    case 125:
        o.SetCellText(data);
        refresh(o);
        break;
    case 127:
        o.Show(Number(data), 0);
        refresh(o);
        break;
    case 129:
        o.SetCellColors(data);
        refresh(o);
        break;
    case 130:
        o.SetDrawSuspended(Number(data));
        break;
    case 132:
        o.SetInputMask(data);
        refresh(o);
        break;
    case 142:
        o.SetCellAttribute(data);
        refresh(o);
        break;
    case 144:
        if (data.isEmpty()) {
            qCWarning(lcMapCommand, "map command 144 for object %d: no mode", c.id);
            break;
        }
        o.SetHtml(NumberAt(data, 0, 1), data.mid(1));
        refresh(o);
        break;
    case 148:
        if (o.window) {
            o.SetCellCombo(trimmed);
            refresh(o);
        }
        break;
    case 150:
        if (data.isEmpty()) {
            qCWarning(lcMapCommand, "map command 150 for object %d: no flag", c.id);
            break;
        }
        o.SetModified(NumberAt(data, 0, 1));
        break;
    case 151:
        answerValueQuery(o, data);
        break;
    case 154:
        o.SetReadOnly(Number(data));
        break;
    default:
        break;
    }
}

void MapCommandDispatcher::answerValueQuery(CLvObject& o, const QByteArray& data)
{
    const int savedHold = m_events.GetHoldMode();
    m_events.SetHoldMode(0);
    m_events.SetEventOutstanding(0);
    QByteArray answer;
    switch (Number(MapEvent::TrimTrailing(data))) {
    case 0: answer = o.GetValue(); break;
    case 1: answer = QByteArray::number(o.IsEnabled()); break;
    case 2: answer = QByteArray::number(o.IsVisible()); break;
    default: break;
    }
    m_events.SendToHost(answer + '\r');
    m_events.SetHoldMode(savedHold);
}

void MapCommandDispatcher::unknownObject(const Parsed& c)
{
    if (m_doc.IsHostTransferPending()) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%05d%05d", c.code, c.id);
        m_queued.append(prefix + MapEvent::TrimTrailing(c.data));
        return;
    }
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
    case 111:
        m_events.HoldEvents();
        break;
    case 112:
        if (m_view)
            m_view->SetRedraw(true);
        if (m_doc.IsHostTransferPending())
            m_events.MarkSendNext();
        else
            m_events.SendNextHeldEvent();
        break;
    case 113:
        zoom(c.id);
        break;
    case 119:
        m_events.DiscardHeldEvents(m_doc.IsHostTransferPending());
        break;
    case 134:
        m_doc.LoadMapFromHost(c.data);
        break;
    case 143:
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
    const QByteArrayList commands = std::exchange(m_queued, {});
    for (const QByteArray& command : commands)
        ExecuteObjectCommand(command);
    if (m_events.TakeDiscardMark())
        m_events.DiscardHeldEvents(false);
    if (m_events.TakeSendNextMark())
        m_events.SendNextHeldEvent();
}
