#pragma once

#include "CallLog.h"

#include <ProgramWindows.h>

// Desktop windows for tests: while installed, every running program shows
// one window (its id is the program's pid) unless windowsShown is cleared;
// raising and closing are logged.
class FakeProgramWindows : public ProgramWindows
{
public:
    FakeProgramWindows() { setProgramWindows(this); }
    ~FakeProgramWindows() override { setProgramWindows(nullptr); }

    quint32 FindTopLevelWindow(qint64 pid) const override { return windowsShown ? quint32(pid) : 0; }
    bool BringToFront(quint32 window) override
    {
        log.add("front " + QByteArray::number(window));
        return true;
    }
    bool Close(quint32 window) override
    {
        log.add("close " + QByteArray::number(window));
        return true;
    }

    bool windowsShown = true;
    CallLog log;
};
