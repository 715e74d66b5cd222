#pragma once

#include <QByteArray>
#include <QString>
#include <map>

// A copy of the wy50 terminfo entry (ncurses-term) with only the
// capabilities the emulation implements and without padding, compiled with
// tic into a folder of its own.
class TrimmedWy50
{
public:
    static constexpr const char* TermName = "bpwy50";

    // Builds and compiles the entry under folder; an error text or empty.
    QString compile(const QString& folder);

    const QByteArray& entry() const { return m_entry; }
    const QString& terminfoDir() const { return m_terminfoDir; }
    // The byte sent for a character of the alternate set (acsc).
    unsigned char sentForAlternate(unsigned char c) const;

private:
    QByteArray m_entry;
    QString m_terminfoDir;
    std::map<char, char> m_acsc;
};
