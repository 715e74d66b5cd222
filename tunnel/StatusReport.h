#pragma once

#include "NamedPipe.h"

#include <QByteArray>

// Where a helper program's reports go: the client's status pipe when one was
// named, and standard error in every case.
class StatusReport
{
public:
    // pipe 0: standard error only. False when the named pipe cannot be reached.
    bool open(qint64 pipe);
    void send(const QByteArray& message);

private:
    NamedPipeClient m_pipe;
    bool m_usePipe = false;
};
