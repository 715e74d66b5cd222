#pragma once

#include <QByteArray>

class QIODevice;

// Reads tivorant's input as lines of at most 1499 characters. A line keeps
// its line end ("\n"; a "\r\n" is read as "\n"); a longer line comes in
// pieces of 1499 characters, each its own record.
class RecordReader
{
public:
    static constexpr int kMaxLineLength = 1499;

    explicit RecordReader(QIODevice& input) : m_input(input) {}

    // False at the end of the input.
    bool Next(QByteArray& record);
    bool AtEnd() const;

private:
    QIODevice& m_input;
};
