#pragma once

#include "CallLog.h"

#include <HostConnection.h>

#include <QByteArray>
#include <algorithm>
#include <utility>

// A connection that records what it is given; capacity limits how much one
// send call takes (negative: everything), failWith makes every send fail.
class RecordingConnection : public HostConnection
{
public:
    explicit RecordingConnection(CallLog& log) : m_log(log) {}
    int send(const char* data, int length) override
    {
        const int n = capacity < 0 ? length : std::min(length, capacity);
        sent.append(data, n);
        ++sendCalls;
        return failWith ? failWith : n;
    }
    void setHold(bool hold) override { m_log.add(hold ? "hold 1" : "hold 0"); }
    void dropLine() override { m_log.add("drop"); }

    // What was sent since the last take.
    QByteArray take() { return std::exchange(sent, QByteArray()); }

    QByteArray sent;
    int capacity = -1;
    int failWith = 0;
    int sendCalls = 0;

private:
    CallLog& m_log;
};
