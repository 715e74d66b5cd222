#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reads one stream of the root storage of a compound file (structured
// storage: a 512-byte header, sector chains in the allocation table,
// directory entries, small streams in the mini stream). Every sector
// number, chain and size is checked against the file; a bad file gives
// nothing and a reason in error.
std::optional<QByteArray> compoundFileStream(const QByteArray& file, const QString& streamName,
                                             QString* error);

// The stream that holds a document saved into a container's storage.
inline const char* const kDocumentStreamName = "Contents";
