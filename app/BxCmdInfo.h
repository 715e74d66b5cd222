#pragma once

#include <QByteArray>
#include <QStringList>

// halvanex's command line: "-x" (normal start, given by the launcher), "-tc"
// (a scheduled time-clock run), "-w=<window id>" and the name of the session
// profile to open. Switches begin with '-' or '/' and match exactly.
class CBxCmdInfo
{
public:
    void Parse(const QStringList& arguments); // without the program name

    bool timeClock = false;
    bool normalStart = false;
    bool hasWindowId = false;
    QByteArray windowId;   // at most 10 characters
    QByteArray profileName; // the first plain parameter

    // "-x" or "-tc" was given.
    bool HasStartSwitch() const { return timeClock || normalStart; }
};
