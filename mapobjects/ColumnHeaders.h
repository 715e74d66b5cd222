#pragma once

#include <QByteArray>
#include <QList>

class Archive;

// A list column of old records: title and width in pixels.
struct CColumnHeaders
{
    QByteArray title;
    int width = 0;
    void Serialize(Archive& ar);
    bool operator==(const CColumnHeaders&) const = default;
};

// A list column: title, width in pixels and whether it holds dates.
struct CColumnHeaders2
{
    QByteArray title;
    int pixels = 0;
    int datefield = 0;
    int storedVersion = 1;
    void Serialize(Archive& ar);
    bool operator==(const CColumnHeaders2&) const = default;
};

// A typed list: a count, then each element.
template <class T>
void SerializeColumnList(Archive& ar, QList<T>& list);
