/*
 * Reads and writes list columns through an Archive, with both directions in one function, so the
 * field order of the two branches must match. SerializeColumnList puts a count ahead of the
 * elements and leaves each to its own Serialize.
 */
#include "ColumnHeaders.h"

#include "Archive.h"

void CColumnHeaders::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteString(title);
        ar.WriteInt(width);
        return;
    }
    title = ar.ReadString();
    width = ar.ReadInt();
}

void CColumnHeaders2::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        // Storing writes 1 whatever storedVersion holds; loading keeps the number read and takes
        // the same three fields for any value.
        ar.WriteInt(1);
        ar.WriteString(title);
        ar.WriteInt(pixels);
        ar.WriteInt(datefield);
        return;
    }
    storedVersion = ar.ReadInt();
    title = ar.ReadString();
    pixels = ar.ReadInt();
    datefield = ar.ReadInt();
}

template <class T>
void SerializeColumnList(Archive& ar, QList<T>& list)
{
    if (ar.IsStoring()) {
        ar.WriteCount(std::uint32_t(list.size()));
        for (T& column : list)
            column.Serialize(ar);
        return;
    }
    // Columns held before do not mix with loaded ones; an exception midway leaves those read so
    // far.
    list.clear();
    for (std::uint32_t n = ar.ReadCount(); n > 0; --n) {
        T column;
        column.Serialize(ar); // a short record ends the reading with an exception
        list.append(column);
    }
}

template void SerializeColumnList(Archive&, QList<CColumnHeaders>&);
template void SerializeColumnList(Archive&, QList<CColumnHeaders2>&);
