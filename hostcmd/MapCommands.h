#pragma once

#include "HostCommandCodes.h"
#include "HostCommandContext.h"
#include "HostCommandRoutine.h"

#include <QByteArray>

class HostConnection;
class HostMapDisplay;
class HostSessionWindows;

// The host's map commands: showing a map (or a browser page) in place of
// the terminal screen and closing it (0xA1, 0xA5, 0xAB, 0xD4, 0xDC, 0xE3),
// object and map commands for the shown map (0xE0, 0xB7), cached-version
// queries (0xA2), the map server's name and port (0xD3, 0xC2), and the
// further session windows (0x95, 0x9D-0xA0, 0xB3, 0xDB, 0xDD, 0xB8, 0xED).
class MapCommands : public HostCommandRoutine
{
public:
    static constexpr unsigned char Codes[] = {HostCommandCodes::OverlappedWindow,
                                              HostCommandCodes::BorderlessHostMapWindow,
                                              HostCommandCodes::BorderlessPendingMapWindow,
                                              HostCommandCodes::PopupHostMapWindow,
                                              HostCommandCodes::PopupPendingMapWindow,
                                              HostCommandCodes::ShowHostMap,
                                              HostCommandCodes::MapRequest,
                                              HostCommandCodes::ReplaceWithHostMap,
                                              HostCommandCodes::ShowWebPage,
                                              HostCommandCodes::BorderlessWindow,
                                              HostCommandCodes::MapLevel,
                                              HostCommandCodes::FrameReplying,
                                              HostCommandCodes::MapServerPort,
                                              HostCommandCodes::MapServerHost,
                                              HostCommandCodes::ShowMapReused,
                                              HostCommandCodes::PopupWindow,
                                              HostCommandCodes::ShowMap,
                                              HostCommandCodes::QuietPopupWindow,
                                              HostCommandCodes::MapObject,
                                              HostCommandCodes::ShowMapQuietly,
                                              HostCommandCodes::Frame};

    // windows: the application's window table (none: window commands are
    // acknowledged and logged only).
    MapCommands(HostCommandContext context, HostMapDisplay& display, HostSessionWindows* windows)
        : m_context(context), m_display(display), m_windows(windows)
    {
    }

    int run(CHalvaneDoc& doc, unsigned char code, const QByteArray& argument) override;

    void OnHostCmdDisplayMap(unsigned char code, const QByteArray& name);
    void OnHostCmdWindow(unsigned char code, const QByteArray& argument);
    int OnHostCmdFrame(unsigned char code, const QByteArray& argument);
    void OnHostCmdMapObject(const QByteArray& text);
    void OnHostCmdMapLevel(const QByteArray& text);
    void OnHostCmdMapRequest(const QByteArray& text);
    // Hold set: the session's output is captured from now on. Hold cleared:
    // mode 0 sends what was captured, mode 1 the next queued reply line.
    void ReleaseQueuedOutput(int hold, int mode);

    const QByteArray& QueuedReplies() const { return m_queuedReplies; }

private:
    // The host's web page (0xAB) in the browser view, or, while another
    // view holds the frame, in the desktop's browser. True when it shows.
    bool ShowBrowserPage(const QByteArray& address);
    // The host's window number as a key of the window table.
    qintptr WindowKey(int number) const;
    // 1 (stop the host-data processor) when the document no longer has the
    // connection it had before.
    int ConnectionMoved(const HostConnection* before) const;

    HostCommandContext m_context;
    HostMapDisplay& m_display;
    HostSessionWindows* m_windows;
    // Replies held back, each ended by LF.
    QByteArray m_queuedReplies;
};
