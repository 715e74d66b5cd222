#include "HostCommandCodes.h"

#include <utility>

namespace HostCommandCodes {

namespace {

using Entry = std::pair<unsigned char, const char*>;

constexpr Entry BlockHandlers[] = {
    {0x95, "OnHostCmdWindow"},
    {0x97, "OnHostCmdSha1"},
    {0x98, "OnHostCmdSetStatusLineTexts"},
    {0x99, "OnHostCmdNotifications"},
    {0x9A, "OnHostCmdSecureCopy"},
    {0x9C, "OnHostCmdBiometricSignOff"},
    {0x9D, "OnHostCmdWindow"},
    {0x9E, "OnHostCmdWindow"},
    {0x9F, "OnHostCmdWindow"},
    {0xA0, "OnHostCmdWindow"},
    {0xA1, "OnHostCmdDisplayMap"},
    {0xA2, "OnHostCmdMapRequest"},
    {0xA5, "OnHostCmdDisplayMap"},
    {0xA9, "OnHostCmdSetFileTime"},
    {0xAB, "OnHostCmdDisplayMap"},
    {0xAC, "OnHostCmdInstallNewFile"},
    {0xAE, "OnHostCmdGetFileTime"},
    {0xAF, "OnHostCmdSelectFiles"},
    {0xB2, "OnHostCmdSetColors"},
    {0xB3, "OnHostCmdWindow"},
    {0xB4, "OnHostCmdReadRegistry"},
    {0xB7, "OnHostCmdMapLevel"},
    {0xB8, "OnHostCmdFrame"},
    {0xB9, "OnHostCmdBiometricSignOff"},
    {0xBE, "OnHostCmdBiometricValidate"},
    {0xC0, "OnHostCmdStatusDialog"},
    {0xC2, "OnHostCmdSetMapServerPort"},
    {0xC6, "SetWorkstationVariable"},
    {0xC7, "SetWorkstationVariable"},
    {0xC8, "SetWorkstationVariable"},
    {0xCB, "OnHostCmdSendMail"},
    {0xCD, "OnHostCmdEditorType"},
    {0xD3, "OnHostCmdSetMapServerHost"},
    {0xD4, "OnHostCmdDisplayMap"},
    {0xD5, "OnHostCmdSetHelpText"},
    {0xD6, "WorkstationReport"},
    {0xD9, "OnHostCmdAddViewRect"},
    {0xDB, "OnHostCmdWindow"},
    {0xDC, "OnHostCmdDisplayMap"},
    {0xDD, "OnHostCmdWindow"},
    {0xDE, "OnHostCmdRunEis"},
    {0xDF, "OnHostCmdWord"},
    {0xE0, "OnHostCmdMapObject"},
    {0xE3, "OnHostCmdDisplayMap"},
    {0xE4, "OnHostCmdShowImage"},
    {0xE9, "OnHostCmdCheckLocalRuntime"},
    {0xEA, "OnHostCmdShellOpen"},
    {0xEC, "OnHostCmdBrowserControl"},
    {0xED, "OnHostCmdFrame"},
    {0xEF, "OnHostCmdTextSizeZone"},
    {0xF2, "RunTouchCalibration"},
    {0xF3, "OnHostCmdSetHelpPage"},
    {0xF4, "OnHostCmdEditControl"},
    {0xF5, "OnHostCmdListControl"},
    {0xF6, "OnHostCmdSetComboItems"},
    {0xF7, "OnHostCmdComboControl"},
    {0xF8, "OnHostCmdCheckControl"},
    {0xFA, "OnHostCmdEditControl"},
    {0xFB, "OnHostCmdHelpHotSpot"},
    {0xFC, "OnHostCmdSimpleEditControl"},
    {0xFD, "OnHostCmdImage"},
    {0xFE, "OnHostCmdBackground"},
    {0xFF, "OnHostCmdHotSpot"},
};

constexpr Entry PrivateByteHandlers[] = {
    {0x12, "pass-through printing"},
    {0x18, "pass-through printing"},
    {0xD8, "run local command"},
    {0xD9, "word-processor type"},
    {0xDA, "local screen editor"},
    {0xDB, "lab interface"},
    {0xDE, "Word automation"},
    {0xDF, "host text editor"},
    {0xE1, "Access automation"},
    {0xE2, "Excel automation"},
    {0xE3, "station identity"},
    {0xE8, "word-processor type"},
    {0xED, "lab interface"},
    {0xEF, "lab interface"},
    {0xF0, "lab interface"},
    {0xF1, "lab interface"},
    {0xF2, "lab interface"},
    {0xF9, "touch mode"},
    {0xFA, "stored screen"},
    {0xFB, "run local command"},
    {0xFD, "file transfer (receive)"},
    {0xFE, "file transfer (send)"},
};

template <std::size_t N>
const char* Find(const Entry (&table)[N], unsigned char code)
{
    for (const Entry& e : table)
        if (e.first == code)
            return e.second;
    return nullptr;
}

} // namespace

const char* HandlerName(unsigned char code)
{
    return Find(BlockHandlers, code);
}

const char* PrivateByteHandlerName(unsigned char lead)
{
    return Find(PrivateByteHandlers, lead);
}

} // namespace HostCommandCodes
