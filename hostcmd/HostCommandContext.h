#pragma once

class CHalvaneDoc;
class CHalvaneView;
class CHostCommandDispatcher;
class HostApplication;
class HostDialogs;
class HostFrame;
class HostPrograms;
class HostWindows;
class IniFile;
class StationConnection;

// What the command handlers of one session document work with. The view
// and the connection may be null (a document without window or line).
struct HostCommandContext
{
    CHalvaneDoc& doc;
    HostApplication& app;
    HostFrame& frame;
    CHostCommandDispatcher& dispatcher;
    HostDialogs& dialogs;
    HostPrograms& programs;
    HostWindows& windows;
    IniFile& ini;
    CHalvaneView* view = nullptr;
    const StationConnection* connection = nullptr;
};
