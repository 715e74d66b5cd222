/*
 * Counts connections per peer address under one mutex; each TryAdd that returns true needs one
 * matching Remove.
 */
#include "ServingLimits.h"

bool AddressCount::TryAdd(const QHostAddress& address)
{
    const QMutexLocker lock(&m_mutex);
    int& open = m_open[address];
    if (open >= m_limit)
        return false;
    ++open;
    return true;
}

void AddressCount::Remove(const QHostAddress& address)
{
    const QMutexLocker lock(&m_mutex);
    auto it = m_open.find(address);
    // Erasing the entry at zero keeps the hash from growing with addresses that have left.
    if (it != m_open.end() && --*it <= 0)
        m_open.erase(it);
}
