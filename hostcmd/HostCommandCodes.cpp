/*
 * Maps command codes and private bytes to readable names for log lines. Two constant tables hold
 * the pairs, and both public functions search their own table through the shared Find template.
 * Nothing here calls a handler: the tables are text only, so routing is not affected by a change
 * to them.
 */
#include "HostCommandCodes.h"

#include <PrivateBytes.h>

#include <utility>

namespace HostCommandCodes {

namespace {

using Entry = std::pair<unsigned char, const char*>;

// Several codes may share one name, as 0xF4 and 0xFA both give OnHostCmdEditControl, so a name
// does not tell which code came in. The names are plain strings that the compiler does not check
// against the methods; renaming a handler means editing its rows here. A code left out on purpose,
// such as ResumeHostTimer, has no row and is reported as nullptr.
constexpr Entry BlockHandlers[] = {
    {OverlappedWindow, "OnHostCmdWindow"},
    {Sha1, "OnHostCmdSha1"},
    {StatusLineTexts, "OnHostCmdSetStatusLineTexts"},
    {Notifications, "OnHostCmdNotifications"},
    {SecureCopy, "OnHostCmdSecureCopy"},
    {SignOffWithLogin, "OnHostCmdBiometricSignOff"},
    {BorderlessHostMapWindow, "OnHostCmdWindow"},
    {BorderlessPendingMapWindow, "OnHostCmdWindow"},
    {PopupHostMapWindow, "OnHostCmdWindow"},
    {PopupPendingMapWindow, "OnHostCmdWindow"},
    {ShowHostMap, "OnHostCmdDisplayMap"},
    {MapRequest, "OnHostCmdMapRequest"},
    {ReplaceWithHostMap, "OnHostCmdDisplayMap"},
    {SetFileTime, "OnHostCmdSetFileTime"},
    {ShowWebPage, "OnHostCmdDisplayMap"},
    {InstallNewFile, "OnHostCmdInstallNewFile"},
    {GetFileTime, "OnHostCmdGetFileTime"},
    {SelectFiles, "OnHostCmdSelectFiles"},
    {ScreenColors, "OnHostCmdSetColors"},
    {BorderlessWindow, "OnHostCmdWindow"},
    {ReadRegistry, "OnHostCmdReadRegistry"},
    {MapLevel, "OnHostCmdMapLevel"},
    {FrameReplying, "OnHostCmdFrame"},
    {SignOffConfig, "OnHostCmdBiometricSignOff"},
    {BiometricValidate, "OnHostCmdBiometricValidate"},
    {StatusDialog, "OnHostCmdStatusDialog"},
    {MapServerPort, "OnHostCmdSetMapServerPort"},
    {WorkstationVariable1, "SetWorkstationVariable"},
    {WorkstationVariable2, "SetWorkstationVariable"},
    {WorkstationVariable3, "SetWorkstationVariable"},
    {SendMail, "OnHostCmdSendMail"},
    {EditorType, "OnHostCmdEditorType"},
    {MapServerHost, "OnHostCmdSetMapServerHost"},
    {ShowMapReused, "OnHostCmdDisplayMap"},
    {HelpText, "OnHostCmdSetHelpText"},
    {WorkstationReport, "WorkstationReport"},
    {AddViewRect, "OnHostCmdAddViewRect"},
    {PopupWindow, "OnHostCmdWindow"},
    {ShowMap, "OnHostCmdDisplayMap"},
    {QuietPopupWindow, "OnHostCmdWindow"},
    {RunEis, "OnHostCmdRunEis"},
    {Word, "OnHostCmdWord"},
    {MapObject, "OnHostCmdMapObject"},
    {ShowMapQuietly, "OnHostCmdDisplayMap"},
    {ShowImage, "OnHostCmdShowImage"},
    {CheckLocalRuntime, "OnHostCmdCheckLocalRuntime"},
    {ShellOpen, "OnHostCmdShellOpen"},
    {BrowserControl, "OnHostCmdBrowserControl"},
    {Frame, "OnHostCmdFrame"},
    {TextSizeZone, "OnHostCmdTextSizeZone"},
    {TouchCalibration, "RunTouchCalibration"},
    {HelpPage, "OnHostCmdSetHelpPage"},
    {ReportingEditControl, "OnHostCmdEditControl"},
    {ListControl, "OnHostCmdListControl"},
    {ComboItems, "OnHostCmdSetComboItems"},
    {ComboControl, "OnHostCmdComboControl"},
    {CheckControl, "OnHostCmdCheckControl"},
    {EditControl, "OnHostCmdEditControl"},
    {HelpHotSpot, "OnHostCmdHelpHotSpot"},
    {SimpleEditControl, "OnHostCmdSimpleEditControl"},
    {Image, "OnHostCmdImage"},
    {Background, "OnHostCmdBackground"},
    {HotSpot, "OnHostCmdHotSpot"},
};

// Private bytes are numbered apart from block codes, so the two tables must not be merged: 0xE2 is
// Excel automation as a private byte but TransferMemFile inside a block. The PrivateBytes
// qualifier is needed as well, because a bare Word here would mean the block code of that name.
// These texts describe the work instead of naming a method.
constexpr Entry PrivateByteHandlers[] = {
    {PrivateBytes::PrintDc2, "pass-through printing"},
    {PrivateBytes::PrintCan, "pass-through printing"},
    {PrivateBytes::RunLocalCommand, "run local command"},
    {PrivateBytes::EditorTypeQuery, "word-processor type"},
    {PrivateBytes::LocalScreenEditor, "local screen editor"},
    {PrivateBytes::Lab, "lab interface"},
    {PrivateBytes::Word, "Word automation"},
    {PrivateBytes::HostTextEditor, "host text editor"},
    {PrivateBytes::Access, "Access automation"},
    {PrivateBytes::Excel, "Excel automation"},
    {PrivateBytes::StationIdentity, "station identity"},
    {PrivateBytes::EditorTypeQueryAlso, "word-processor type"},
    {PrivateBytes::Lab2, "lab interface"},
    {PrivateBytes::Lab3, "lab interface"},
    {PrivateBytes::Lab4, "lab interface"},
    {PrivateBytes::Lab5, "lab interface"},
    {PrivateBytes::Lab6, "lab interface"},
    {PrivateBytes::TouchModeOn, "touch mode"},
    {PrivateBytes::StoredScreen, "stored screen"},
    {PrivateBytes::RunLocalCommandAlso, "run local command"},
    {PrivateBytes::ReceiveFile, "file transfer (receive)"},
    {PrivateBytes::SendFile, "file transfer (send)"},
};

// N is deduced from the array, so a new row needs no count to be kept in step. The search is
// linear and the first match wins; a second row for the same code would never be found.
template <std::size_t N>
const char* Find(const Entry (&table)[N], unsigned char code)
{
    for (const Entry& e : table)
        if (e.first == code)
            return e.second;
    // No match is a normal result, not an error.
    return nullptr;
}

} // namespace

const char* HandlerName(unsigned char code)
{
    // For 0xF5 this gives "OnHostCmdListControl"; for 0x90 it gives nullptr, so a caller must test
    // the result before printing it. The returned text is a string literal: it stays valid for the
    // whole run and must not be freed.
    return Find(BlockHandlers, code);
}

const char* PrivateByteHandlerName(unsigned char lead)
{
    // The same null rule and lifetime hold here. A private byte without a row, like the block lead
    // 0xEB, gives nullptr.
    return Find(PrivateByteHandlers, lead);
}

} // namespace HostCommandCodes
