/*
 * Writes each message to standard error, then to the pipe; a failed connect leaves m_usePipe set.
 */
#include "StatusReport.h"

#include <cstdio>

bool StatusReport::open(qint64 pipe)
{
    m_usePipe = pipe != 0;
    return !m_usePipe || m_pipe.connectTo(pipe);
}

void StatusReport::send(const QByteArray& message)
{
    std::fprintf(stderr, "%s\n", message.constData());
    std::fflush(stderr);
    if (m_usePipe)
        m_pipe.send(message);
}
