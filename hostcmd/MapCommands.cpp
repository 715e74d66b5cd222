/*
 * Carries out the host's commands for maps, web pages, secondary windows and session frames. run
 * picks the handler by code; the handlers act through the map display and, where there is one, the
 * session window manager, and answer the host through the document. Replies that cannot go out at
 * once collect in m_queuedReplies, and ReleaseQueuedOutput sends them one line at a time. A
 * nonzero result from run stops the processor and comes only from the frame commands.
 */
#include "MapCommands.h"

#include "HostCommandCodes.h"
#include "HostCommandLog.h"
#include "HostMapDisplay.h"
#include "HostSessionWindows.h"

#include <HalvaneDoc.h>
#include <MessageBox.h>
#include <ShellOpen.h>

#include <cstdlib>
#include <utility>

namespace Code = HostCommandCodes;

namespace {

constexpr int kMapView = 2;
constexpr int kReusedMapView = 3;
constexpr int kBrowserView = 7;

QByteArray TrimRight(QByteArray text)
{
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                               text.back() == '\n'))
        text.chop(1);
    return text;
}

QByteArray Acknowledgement(const QByteArray& name)
{
    return '\r' + name + '\r';
}

// Number(3), title(40), map name, then optionally '|', one character, x(4)
// and, after an 'R', y(4).
struct WindowArgument
{
    int number = 0;
    QByteArray title;
    QByteArray mapName;
    int x = 0;
    int y = 0;
};

// The columns are fixed up to the map name: number at 0 to 2, title at 3 to 42, name from 43 to
// the bar or the end. A missing position leaves x and y at 0, which callers take as no move.
WindowArgument ParseWindowArgument(const QByteArray& argument)
{
    WindowArgument parsed;
    parsed.number = std::atoi(argument.left(3).constData());
    parsed.title = TrimRight(argument.mid(3, 40));
    // Searching from column 43 keeps a bar inside the title from ending the map name.
    const int bar = argument.indexOf('|', 43);
    parsed.mapName = TrimRight(argument.mid(43, bar < 0 ? -1 : bar - 43));
    if (bar >= 0) {
        const QByteArray position = argument.mid(bar + 1);
        // The character after the bar is skipped, both here and in the search for 'R'. With
        // "C0010R0020" after the bar, x is 10, the 'R' is found at 5 and y is 20.
        parsed.x = std::atoi(position.mid(1, 4).constData());
        if (const int r = position.indexOf('R', 1); r >= 0)
            parsed.y = std::atoi(position.mid(r + 1, 4).constData());
    }
    return parsed;
}

// What sets one window code apart from another. A pending window is closed again right after
// opening, and an acknowledged one is answered with the map name.
struct WindowFlags
{
    unsigned char code;
    bool borderless;
    bool viaHost;
    bool pending;
    bool child;
    bool acknowledged;
};

constexpr WindowFlags kWindowFlags[] = {
    {Code::OverlappedWindow, false, false, false, false, true},
    {Code::BorderlessHostMapWindow, true, true, false, true, true},
    {Code::BorderlessPendingMapWindow, true, true, true, true, false},
    {Code::PopupHostMapWindow, false, true, false, true, true},
    {Code::PopupPendingMapWindow, false, true, true, true, false},
    {Code::BorderlessWindow, true, false, false, true, true},
    {Code::PopupWindow, false, false, false, true, true},
    {Code::QuietPopupWindow, false, false, false, true, false},
};

const WindowFlags* FlagsOfWindowCode(unsigned char code)
{
    for (const WindowFlags& flags : kWindowFlags)
        if (flags.code == code)
            return &flags;
    // An unlisted code gets the overlapped window's flags, so the result is not null and callers
    // use it unchecked.
    return &kWindowFlags[0];
}

} // namespace

int MapCommands::run(CHalvaneDoc&, unsigned char code, const QByteArray& argument)
{
    switch (code) {
    case Code::ShowHostMap: case Code::ReplaceWithHostMap: case Code::ShowWebPage:
    case Code::ShowMapReused: case Code::ShowMap: case Code::ShowMapQuietly:
        OnHostCmdDisplayMap(code, argument);
        return 0;
    case Code::OverlappedWindow: case Code::BorderlessHostMapWindow:
    case Code::BorderlessPendingMapWindow: case Code::PopupHostMapWindow:
    case Code::PopupPendingMapWindow: case Code::BorderlessWindow: case Code::PopupWindow:
    case Code::QuietPopupWindow:
        OnHostCmdWindow(code, argument);
        return 0;
    case Code::FrameReplying: case Code::Frame:
        return OnHostCmdFrame(code, argument);
    case Code::MapObject:
        OnHostCmdMapObject(argument);
        return 0;
    case Code::MapLevel:
        OnHostCmdMapLevel(argument);
        return 0;
    case Code::MapRequest:
        OnHostCmdMapRequest(argument);
        return 0;
    case Code::MapServerPort:
        m_display.SetMapServerPort(std::atoi(argument.constData()));
        return 0;
    case Code::MapServerHost:
        m_display.SetMapServerHost(TrimRight(argument));
        return 0;
    default:
        return 0;
    }
}

// The code doubles as the mark for the answer: whatever has become ShowMap by the end is
// acknowledged with the name. ShowHostMap and ShowMapQuietly keep their codes and so send no
// acknowledgement here.
void MapCommands::OnHostCmdDisplayMap(unsigned char code, const QByteArray& argument)
{
    CHalvaneDoc& doc = m_context.doc;
    const QByteArray name = TrimRight(argument);
    doc.outputWatch().Clear();
    int viewType = kMapView;
    if (code == Code::ShowMapReused || code == Code::ShowWebPage) {
        viewType = code == Code::ShowMapReused ? kReusedMapView : kBrowserView;
        code = Code::ShowMap;
    }
    // An empty name closes the temporary view. ReplaceWithHostMap is then not rewritten to
    // ShowMap, so it closes the view without an acknowledgement.
    if (name.isEmpty()) {
        m_display.CloseTemporaryView();
    } else {
        bool viaHost = false;
        bool pending = false;
        if (code == Code::ReplaceWithHostMap) {
            m_display.CloseTemporaryView();
            viaHost = true;
            code = Code::ShowMap;
        } else if (code == Code::ShowHostMap) {
            viaHost = pending = true;
        }
        if (viewType == kBrowserView) {
            // Leaving here skips the acknowledgement, so the host gets no answer for a page that
            // was not shown.
            if (!ShowBrowserPage(name))
                return;
        } else {
            doc.terminal().ClearAll();
            m_display.SwitchView(viewType, name, viaHost, pending);
        }
    }
    if (code == Code::ShowMap)
        doc.Send(Acknowledgement(name), true);
}

// True means the page is in the frame or the desktop's browser took it. The terminal is cleared
// only in the first case, because otherwise the frame keeps its present view.
bool MapCommands::ShowBrowserPage(const QByteArray& address)
{
    if (m_display.CanShowBrowserPage()) {
        m_context.doc.terminal().ClearAll();
        m_display.SwitchView(kBrowserView, address, false, false);
        return true;
    }
    // Another view holds the frame: the desktop's browser shows the page.
    if (OpenWebLinkAndConfirm(address))
        return true;
    qCWarning(lcHostCommand) << "host command 0xAB: the page was not shown, nothing is acknowledged:" << address;
    return false;
}

void MapCommands::OnHostCmdWindow(unsigned char code, const QByteArray& argument)
{
    CHalvaneDoc& doc = m_context.doc;
    const WindowArgument window = ParseWindowArgument(argument);
    doc.outputWatch().Clear();
    const WindowFlags* flags = FlagsOfWindowCode(code);
    // The answer goes out before the window is opened, so the host gets it even when there is no
    // window manager or opening fails.
    if (flags->acknowledged)
        doc.Send(Acknowledgement(window.mapName), true);
    // This check must come before WindowKey and OwnerKeyOf, which use m_windows directly.
    if (!m_windows) {
        qCWarning(lcHostCommand, "host command 0x%02X: no session windows here", code);
        return;
    }
    HostSessionWindows::OpenRequest request;
    request.key = WindowKey(window.number);
    request.rows = doc.screen.statusLineMode ? 2 : 1;
    request.cols = 1;
    request.title = window.title;
    request.ownerKey = m_windows->OwnerKeyOf(doc);
    request.viewType = kMapView;
    request.mapName = window.mapName;
    request.borderless = flags->borderless;
    request.mapViaHost = flags->viaHost;
    request.transferPending = flags->pending;
    request.child = flags->child;
    const bool opened = m_windows->OpenSecondaryWindow(request);
    if (flags->pending) {
        // The map's data is already on its way through the session: the
        // window goes again and what the primary map held is passed on.
        if (!opened)
            return;
        // The held events are fetched before the window closes.
        const QByteArrayList held = m_windows->PrimaryHeldEvents();
        m_windows->CloseSessionWindow(request.key);
        // When this document is the primary one and shows a map, that map gets "done" as an event.
        // Otherwise the held events join the queued replies and wait for a map level command to
        // release them.
        if (m_windows->PrimaryDocument() == &doc && m_display.HasMap())
            m_display.QueueHeldEvent("done\n");
        else
            m_queuedReplies += held.join();
    } else if (flags->borderless && (window.x != 0 || window.y != 0)) {
        // Only borderless windows that are not pending move the frame, and only with a position
        // given: x 10 and y 20 pass 9, 19, 20 and 30.
        m_windows->MovePrimaryFrame(window.x - 1, window.y - 1, window.x + 10, window.y + 10);
    }
}

int MapCommands::OnHostCmdFrame(unsigned char code, const QByteArray& argument)
{
    CHalvaneDoc& doc = m_context.doc;
    // The reply repeats the option letter and the three digits of the window number, and it is
    // sent before the option is checked, so an unknown option is answered too.
    if (code == Code::FrameReplying)
        doc.Send("\rframecmd=" + argument.left(4) + '\r', true);
    const char letter = argument.isEmpty() ? '\0' : argument[0];
    const bool known = QByteArray("AIMSDRC").contains(letter) && letter != '\0';
    if (!known) {
        MessageBox::show(QStringLiteral("Unknown frame option."));
        return 0;
    }
    if (!m_windows) {
        qCWarning(lcHostCommand, "host command 0x%02X (frame option %c): no session windows here", code, letter);
        return 0;
    }
    const qintptr key = WindowKey(std::atoi(argument.mid(1, 3).constData()));
    switch (letter) {
    case 'A': case 'I': {
        // Nine characters are the least that hold letter, number, rows and columns. "A00524080Lab"
        // opens window 5 with 24 rows, 80 columns and the title "Lab".
        if (argument.size() < 9)
            return 0;
        HostSessionWindows::OpenRequest request;
        request.key = key;
        request.rows = std::atoi(argument.mid(4, 2).constData());
        request.cols = std::atoi(argument.mid(6, 3).constData());
        request.title = argument.mid(9);
        // With 'A' the window belongs to this document's owner; with 'I' it has no owner key.
        request.ownerKey = letter == 'A' ? m_windows->OwnerKeyOf(doc) : 0;
        request.child = true;
        m_windows->OpenSecondaryWindow(request);
        return 0;
    }
    case 'M': case 'S': {
        // The connection is noted first because activating a window may give the document another
        // one, and ConnectionMoved compares the two.
        const HostConnection* before = doc.connection();
        m_windows->ActivateSessionWindow(key);
        return ConnectionMoved(before);
    }
    case 'D': {
        // Whether the window is the document's own is settled before closing it. The processor
        // stops only if that window was really closed.
        const bool ownWindow = m_windows->WindowKeyOf(doc) == key;
        return m_windows->CloseSessionWindow(key) && ownWindow ? 1 : 0;
    }
    case 'R':
        return m_windows->ActivateWindowsOf(doc) ? 1 : 0;
    default: {
        // The host's dotted address, '.', the port.
        const QByteArray target = argument.mid(4);
        // Starting at -1 makes the first search begin at 0; the fourth dot found is the split.
        // "a.b.c.d.23" splits at 7 into host "a.b.c.d" and port 23.
        int split = -1;
        for (int dots = 0; dots < 4; ++dots)
            if ((split = target.indexOf('.', split + 1)) < 0)
                break;
        if (split < 0) {
            qCWarning(lcHostCommand, "host command 0x%02X (reconnect): no port in %s", code, target.constData());
            return 0;
        }
        const HostConnection* before = doc.connection();
        m_windows->ReconnectWindow(key, target.left(split), std::atoi(target.mid(split + 1).constData()));
        return ConnectionMoved(before);
    }
    }
}

// A document that had no connection beforehand does not count as moved, so processing goes on.
int MapCommands::ConnectionMoved(const HostConnection* before) const
{
    // The processor stops when the document's connection went elsewhere.
    return before && m_context.doc.connection() != before ? 1 : 0;
}

// Adding the owner's key keeps the same window number apart for documents with different owner
// keys. m_windows must be set.
qintptr MapCommands::WindowKey(int number) const
{
    return number + m_windows->OwnerKeyOf(m_context.doc);
}

void MapCommands::OnHostCmdMapObject(const QByteArray& text)
{
    // An open map takes the command first, then a browser page. Only when neither does is command
    // 117 carried out here, read from the first five characters.
    if (m_display.HasMap())
        m_display.ExecuteObjectCommand(text);
    else if (m_display.SendToPage(text))
        return;
    else if (std::atoi(text.left(5).constData()) == 117)
        m_display.MoveFrameToOrigin();
}

void MapCommands::OnHostCmdMapLevel(const QByteArray& text)
{
    // Without a map, command 112 is the host asking for the next queued reply; other commands are
    // dropped.
    if (m_display.HasMap())
        m_display.ExecuteMapCommand(text);
    else if (std::atoi(text.left(5).constData()) == 112)
        ReleaseQueuedOutput(0, 1);
}

void MapCommands::OnHostCmdMapRequest(const QByteArray& text)
{
    // The first character is the kind as a digit and the rest is the map name; an empty text
    // counts as kind 0.
    const int kind = text.isEmpty() ? 0 : text[0] - '0';
    const QByteArray reply =
        QByteArray::number(m_display.ReadCachedVersion(TrimRight(text.mid(1)), kind)) + '\n';
    // With a map open the reply goes through its event queue. If replies are already waiting, this
    // one goes in front so that the next release sends it; otherwise it is sent at once.
    if (m_display.HasMap())
        m_display.QueueHeldEvent(reply);
    else if (!m_queuedReplies.isEmpty())
        m_queuedReplies.prepend(reply);
    else
        m_context.doc.Send(reply);
}

// A nonzero hold stops the output and ignores mode. Mode 0 releases the document's held output,
// and any other mode sends one queued reply.
void MapCommands::ReleaseQueuedOutput(int hold, int mode)
{
    CHalvaneDoc& doc = m_context.doc;
    if (hold) {
        doc.output().hold();
        return;
    }
    if (mode == 0) {
        doc.ReleaseHeldOutput();
        return;
    }
    doc.captureOn = 0;
    // One line goes per call: from "5\ndone\n" the host gets "5\n" and "done\n" waits. Text
    // without a line feed stays queued.
    if (const int lf = m_queuedReplies.indexOf('\n'); lf >= 0) {
        doc.Send(m_queuedReplies.left(lf + 1));
        m_queuedReplies.remove(0, lf + 1);
    }
}
