#pragma once

#include <QByteArray>

// What one status message of the copy program means, and whether the copy
// has really completed (only a final "100" says so).
class SecureCopyReplies
{
public:
    enum class Meaning { Ignored, Percent, Failed, Over };

    struct Judgement
    {
        Meaning meaning = Meaning::Ignored;
        int percent = 0; // for Percent: 0 to 99
    };

    Judgement judge(const QByteArray& message);
    bool completed() const { return m_completed; }

private:
    bool m_completed = false;
};
