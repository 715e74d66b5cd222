#pragma once

#include <QByteArray>
#include <QByteArrayList>

// The host's own lines of the workstation report: entries of a name, '='
// and a value, in the order of their last setting.
class WorkstationVariables
{
public:
    static constexpr unsigned char SetCode = 0xC6;
    static constexpr unsigned char RemoveCode = 0xC7;
    static constexpr unsigned char ConnectionCode = 0xC8;

    // Host commands 0xC6 and 0xC8 set or replace a variable and remove it
    // when the value is empty; 0xC7 only removes. An empty text does nothing.
    void Set(unsigned char code, const QByteArray& text);
    void Clear() { m_entries.clear(); }

    const QByteArrayList& entries() const { return m_entries; }
    // The report lines: each entry with '=' as "name value\r", in order.
    QByteArrayList ReportLines() const;

private:
    QByteArrayList m_entries;
};
