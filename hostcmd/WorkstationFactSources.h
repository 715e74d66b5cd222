#pragma once

#include "WorkstationReport.h"

class CHalvaneDoc;
class HostApplication;
class HostFrame;
class IniFile;
class StationConnection;
class WorkstationVariables;

// Where the workstation report's values come from. The INI file defaults to
// the process's profile; registry values come from the user's registry. A
// session without connection reports "0.0.0.0" and no secure tunnel.
struct WorkstationFactSources
{
    const CHalvaneDoc& doc;
    const HostApplication& app;
    const HostFrame& frame;
    const WorkstationVariables& variables;
    const StationConnection* connection = nullptr;
    const IniFile* ini = nullptr;
};

WorkstationFacts CollectWorkstationFacts(const WorkstationFactSources& sources);

// The station address: the "IP Address" option when it is set, else the
// connection's local address.
QByteArray StationAddress(const CHalvaneDoc& doc, const StationConnection* connection);
