/*
 * Collects the line's traffic in one buffer while switched on and hands the text over for the log
 * file when switched off.
 */
#include "LabLog.h"

#include <QChar>

void LabLog::LogData(Direction direction, const QByteArray& text)
{
    if (!m_on)
        return;
    if (direction != m_lastDirection) {
        m_text += direction == Received ? "\n>>>" : "\n<<<";
        m_lastDirection = direction;
    }
    m_text += text;
    // The oldest characters go first, and the direction marks count towards the limit.
    if (m_text.size() > MaxChars)
        m_text.remove(0, m_text.size() - MaxChars);
}

LabLog::Toggle LabLog::Switch(bool portOpenWithPassThrough)
{
    Toggle toggle;
    if (m_on) {
        m_on = false;
        toggle.writeFile = true;
        qsizetype start = 0;
        while (start < m_text.size() && QChar::isSpace(uchar(m_text[start])))
            ++start;
        toggle.fileText = m_text.mid(start);
        m_text.clear();
    } else {
        m_on = portOpenWithPassThrough;
    }
    // Forgetting the direction makes the next logged text start with a mark.
    m_lastDirection = None;
    toggle.enabled = m_on;
    return toggle;
}
