#pragma once

#include "GrouperLibrary.h"

#include <QByteArray>
#include <array>
#include <vector>

// One call of process_record_v201 for one record. The four output buffers
// are far larger than the contract's sizes (a 6, b 19, c 6, d 6 bytes) and
// are zero-filled before every call, so a library that writes past its
// sizes or leaves out the terminator neither overruns memory nor leaves an
// earlier record's bytes behind. Each text is read back up to its first zero
// byte and at most its contract size.
class GrouperCall
{
public:
    enum Buffer { A, B, C, D };
    static constexpr std::array<int, 4> kContractSize = {6, 19, 6, 6};
    static constexpr int kCapacity = 4096;

    GrouperCall();

    void Run(GrouperLibrary::RecordFunction function, const QByteArray& record);
    QByteArray Text(Buffer buffer) const;
    // True when the last call wrote a text longer than its contract size
    // (the part beyond it is left out of Text()).
    bool Overlong() const;

    // The output line: the line number in six digits, then a, c, b and d.
    QByteArray OutputLine(int lineNumber) const;

private:
    std::array<std::vector<char>, 4> m_buffers;
    std::vector<char> m_line;
};
