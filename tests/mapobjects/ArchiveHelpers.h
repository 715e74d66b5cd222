#pragma once

#include <QBuffer>
#include <functional>

#include "Archive.h"

// Runs fn on a loading archive over bytes; returns how far it read.
inline qint64 WithLoadArchive(const QByteArray& bytes, const std::function<void(Archive&)>& fn,
                              ArchiveFactory factory = nullptr)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    Archive ar(buffer, Archive::Load, factory);
    fn(ar);
    return buffer.pos();
}

// The bytes fn writes on a storing archive.
inline QByteArray WithStoreArchive(const std::function<void(Archive&)>& fn)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    Archive ar(buffer, Archive::Store);
    fn(ar);
    buffer.close();
    return data;
}

// Reads one object record (no class tag) into object.
template <class T>
qint64 ReadRecord(const QByteArray& bytes, T& object)
{
    return WithLoadArchive(bytes, [&](Archive& ar) { object.Serialize(ar); });
}

template <class T>
QByteArray WriteRecord(const T& object)
{
    return WithStoreArchive([&](Archive& ar) { const_cast<T&>(object).Serialize(ar); });
}
