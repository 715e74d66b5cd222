#pragma once

#include <QByteArray>

// The watch on the host's output while a map is shown: the last characters
// are kept, and a failure message of the host program ("COBOL error",
// "killed by user", ...) among them is found once.
class MapOutputWatch
{
public:
    // Adds one character; true when it completes a failure message (the
    // kept characters then start anew).
    bool Feed(char c);
    void Clear() { m_recentOutput.clear(); }
    const QByteArray& recentOutput() const { return m_recentOutput; }

private:
    QByteArray m_recentOutput;
};
