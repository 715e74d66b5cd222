/*
 * Calls the library for one record and turns its four output buffers into one output line. Run()
 * has to come first; Text(), Overlong() and OutputLine() then read the same buffers, which the
 * next Run() clears.
 */
#include "GrouperCall.h"

#include <algorithm>
#include <cstring>

GrouperCall::GrouperCall()
{
    for (std::vector<char>& buffer : m_buffers)
        buffer.assign(kCapacity, '\0');
}

void GrouperCall::Run(GrouperLibrary::RecordFunction function, const QByteArray& record)
{
    for (std::vector<char>& buffer : m_buffers)
        std::fill(buffer.begin(), buffer.end(), '\0');
    // A copy the library may scribble on; zero-terminated.
    m_line.assign(record.begin(), record.end());
    m_line.push_back('\0');
    function(m_buffers[A].data(), m_line.data(), m_buffers[B].data(), m_buffers[C].data(),
             m_buffers[D].data());
    // However far the library wrote, every buffer ends in a zero byte.
    for (std::vector<char>& buffer : m_buffers)
        buffer.back() = '\0';
}

QByteArray GrouperCall::Text(Buffer buffer) const
{
    const char* data = m_buffers[buffer].data();
    return QByteArray(data, int(strnlen(data, size_t(kContractSize[buffer]))));
}

bool GrouperCall::Overlong() const
{
    // The search goes through the whole buffer, so a text of 7 bytes where 6 are allowed is
    // noticed although Text() returns only 6.
    for (int i = 0; i < 4; ++i) {
        if (strnlen(m_buffers[i].data(), size_t(kCapacity)) > size_t(kContractSize[i]))
            return true;
    }
    return false;
}

QByteArray GrouperCall::OutputLine(int lineNumber) const
{
    return QByteArray::number(lineNumber).rightJustified(6, '0') + Text(A) + Text(C) + Text(B)
           + Text(D) + '\n';
}
