/*
 * Reads the input one character at a time and cuts it into records, normalising line ends as it
 * goes.
 */
#include "RecordReader.h"

#include <QIODevice>

bool RecordReader::Next(QByteArray& record)
{
    record.clear();
    char c = 0;
    while (record.size() < kMaxLineLength && m_input.getChar(&c)) {
        // The pair counts as one character, so 1498 characters and "\r\n" still fit in one record.
        // A lone "\r" is kept as text.
        if (c == '\r') {
            char next = 0;
            if (m_input.getChar(&next)) {
                if (next == '\n')
                    c = '\n';
                else
                    m_input.ungetChar(next);
            }
        }
        record.append(c);
        if (c == '\n')
            break;
    }
    return !record.isEmpty();
}

bool RecordReader::AtEnd() const
{
    char c = 0;
    return m_input.peek(&c, 1) <= 0;
}
