#pragma once

#include <QByteArray>
#include <QByteArrayList>

// One log of what the fakes were asked, in order, e.g. "command 0xEB",
// "sound 5", "program notepad.exe x".
struct CallLog
{
    QByteArrayList calls;
    void add(const QByteArray& call) { calls.append(call); }
    QByteArray take()
    {
        const QByteArray joined = calls.join(" | ");
        calls.clear();
        return joined;
    }
};
