/*
 * Hands out local port numbers from one shared counter.
 */
#include "LocalPortCounter.h"

int LocalPortCounter::next()
{
    const int old = m_value++;
    // Once 1024 was returned, old is 1024 and 600 follows.
    if (old > 1023)
        m_value = 600;
    else if (m_value == 623 || m_value == 664)
        ++m_value;
    return m_value;
}

LocalPortCounter& theLocalPortCounter()
{
    static LocalPortCounter counter;
    return counter;
}
