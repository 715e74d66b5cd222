#pragma once

#include "HostCommandCodes.h"
#include "HostCommandContext.h"
#include "HostCommandRoutine.h"

#include <CellRect.h>

#include <QByteArray>

// The host's screen decorations: label-line texts (0x98), the status
// window (0xC0), help targets (0xD5, 0xF3), format rectangles (0xD9),
// text-size zones (0xEF), hot spots and their help texts (0xFF, 0xFB),
// pictures and the background (0xFD, 0xFE), the image window (0xE4) and the
// named default colours (0xB2).
class ScreenCommands : public HostCommandRoutine
{
public:
    static constexpr unsigned char Codes[] = {
        HostCommandCodes::StatusLineTexts, HostCommandCodes::ScreenColors,
        HostCommandCodes::StatusDialog,    HostCommandCodes::HelpText,
        HostCommandCodes::AddViewRect,     HostCommandCodes::ShowImage,
        HostCommandCodes::TextSizeZone,    HostCommandCodes::HelpPage,
        HostCommandCodes::HelpHotSpot,     HostCommandCodes::Image,
        HostCommandCodes::Background,      HostCommandCodes::HotSpot};
    static constexpr int HelpPrefixParameter = 10;

    explicit ScreenCommands(HostCommandContext context) : m_context(context) {}

    int run(CHalvaneDoc& doc, unsigned char code, const QByteArray& argument) override;

    // The rectangle at the start of an argument: top (2), left (3), bottom
    // (2), right (3).
    static CellRect ScreenRect(const QByteArray& argument);
    // The format of 0xEF's option letters.
    static int TextSizeFormat(const QByteArray& letters);

    void OnHostCmdSetStatusLineTexts(const QByteArray& argument);
    void OnHostCmdStatusDialog(const QByteArray& argument);
    void OnHostCmdSetHelpText(const QByteArray& argument);
    void OnHostCmdSetHelpPage(const QByteArray& argument);
    void OnHostCmdAddViewRect(const QByteArray& argument);
    void OnHostCmdTextSizeZone(const QByteArray& argument);
    void OnHostCmdHelpHotSpot(const QByteArray& argument);
    void OnHostCmdHotSpot(const QByteArray& argument);
    void OnHostCmdImage(const QByteArray& argument);
    void OnHostCmdBackground(const QByteArray& argument);
    void OnHostCmdShowImage(const QByteArray& argument);
    void OnHostCmdSetColors(const QByteArray& argument);

private:
    // One row more in 25th-line mode, where row 0 is the label line.
    int RowShift() const;

    HostCommandContext m_context;
};
