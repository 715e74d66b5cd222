#include "MapCommands.h"

#include "HostCommandLog.h"
#include "HostMapDisplay.h"

#include <HalvaneDoc.h>
#include <MessageBox.h>

#include <cstdlib>
#include <utility>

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

} // namespace

int MapCommands::run(CHalvaneDoc&, unsigned char code, const QByteArray& argument)
{
    switch (code) {
    case 0xA1: case 0xA5: case 0xAB: case 0xD4: case 0xDC: case 0xE3:
        OnHostCmdDisplayMap(code, argument);
        return 0;
    case 0x95: case 0x9D: case 0x9E: case 0x9F: case 0xA0: case 0xB3: case 0xDB: case 0xDD:
        OnHostCmdWindow(code, argument);
        return 0;
    case 0xB8: case 0xED:
        return OnHostCmdFrame(code, argument);
    case 0xE0:
        OnHostCmdMapObject(argument);
        return 0;
    case 0xB7:
        OnHostCmdMapLevel(argument);
        return 0;
    case 0xA2:
        OnHostCmdMapRequest(argument);
        return 0;
    case 0xC2:
        m_display.SetMapServerPort(std::atoi(argument.constData()));
        return 0;
    case 0xD3:
        m_display.SetMapServerHost(TrimRight(argument));
        return 0;
    default:
        return 0;
    }
}

void MapCommands::OnHostCmdDisplayMap(unsigned char code, const QByteArray& argument)
{
    CHalvaneDoc& doc = m_context.doc;
    const QByteArray name = TrimRight(argument);
    doc.recentOutput.clear();
    int viewType = kMapView;
    if (code == 0xD4 || code == 0xAB) {
        viewType = code == 0xD4 ? kReusedMapView : kBrowserView;
        code = 0xDC;
    }
    if (viewType == kBrowserView) {
        qCWarning(lcHostCommand, "host command 0xAB (browser view of %s) not yet supported",
                  name.constData());
    } else if (name.isEmpty()) {
        m_display.CloseTemporaryView();
    } else {
        bool viaHost = false;
        bool pending = false;
        if (code == 0xA5) {
            m_display.CloseTemporaryView();
            viaHost = true;
            code = 0xDC;
        } else if (code == 0xA1) {
            viaHost = pending = true;
        }
        doc.ClearAll();
        m_display.SwitchView(viewType, name, viaHost, pending);
    }
    if (code == 0xDC && !name.isEmpty())
        doc.Send(Acknowledgement(name), 1);
}

void MapCommands::OnHostCmdWindow(unsigned char code, const QByteArray& argument)
{
    m_context.doc.recentOutput.clear();
    const int bar = argument.indexOf('|', 43);
    const QByteArray mapName = TrimRight(argument.mid(43, bar < 0 ? -1 : bar - 43));
    if (code == 0x95 || code == 0x9D || code == 0x9F || code == 0xB3 || code == 0xDB)
        m_context.doc.Send(Acknowledgement(mapName), 1);
    qCWarning(lcHostCommand, "host command 0x%02X (session window %s with map %s) not yet supported",
              code, argument.left(3).constData(), mapName.constData());
}

int MapCommands::OnHostCmdFrame(unsigned char code, const QByteArray& argument)
{
    if (code == 0xB8)
        m_context.doc.Send("\rframecmd=" + argument.left(4) + '\r', 1);
    const char letter = argument.isEmpty() ? '\0' : argument[0];
    switch (letter) {
    case 'A': case 'I': case 'M': case 'S': case 'D': case 'R': case 'C':
        qCWarning(lcHostCommand, "host command 0x%02X (frame option %c) not yet supported", code, letter);
        return 0;
    default:
        MessageBox::show(QStringLiteral("Unknown frame option."));
        return 0;
    }
}

void MapCommands::OnHostCmdMapObject(const QByteArray& text)
{
    if (m_display.HasMap())
        m_display.ExecuteObjectCommand(text);
    else if (std::atoi(text.left(5).constData()) == 117)
        m_display.MoveFrameToOrigin();
}

void MapCommands::OnHostCmdMapLevel(const QByteArray& text)
{
    if (m_display.HasMap())
        m_display.ExecuteMapCommand(text);
    else if (std::atoi(text.left(5).constData()) == 112)
        ReleaseQueuedOutput(0, 1);
}

void MapCommands::OnHostCmdMapRequest(const QByteArray& text)
{
    const int kind = text.isEmpty() ? 0 : text[0] - '0';
    const QByteArray reply =
        QByteArray::number(m_display.ReadCachedVersion(TrimRight(text.mid(1)), kind)) + '\n';
    if (m_display.HasMap())
        m_display.QueueHeldEvent(reply);
    else if (!m_queuedReplies.isEmpty())
        m_queuedReplies.prepend(reply);
    else
        m_context.doc.Send(reply);
}

void MapCommands::ReleaseQueuedOutput(int hold, int mode)
{
    CHalvaneDoc& doc = m_context.doc;
    doc.captureOn = hold;
    if (hold)
        return;
    if (mode == 0) {
        const QByteArray captured = std::exchange(doc.captureText, {});
        if (!captured.isEmpty())
            doc.Send(captured);
    } else if (const int lf = m_queuedReplies.indexOf('\n'); lf >= 0) {
        doc.Send(m_queuedReplies.left(lf + 1));
        m_queuedReplies.remove(0, lf + 1);
    }
}
