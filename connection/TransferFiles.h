#pragma once

#include "TransferFile.h"

#include <QByteArray>
#include <memory>

class QBuffer;

// The files of host transfers.
namespace TransferFiles {

// The host's file name as a path in the current folder: '\' becomes '/';
// empty when the name is absolute, climbs out with "..", or is empty.
QByteArray ConfinedPath(const QByteArray& hostName);

// Opens the file a transfer reads (receiving false) or writes (receiving
// true), compressed with gzip or not. A received file is written under a
// temporary name in the same folder and takes its real name only when the
// transfer completes. Null when it cannot be opened (error says why).
std::unique_ptr<TransferFile> Open(const QByteArray& path, bool receiving, bool compressed,
                                   QByteArray* error);

// The shared memory file as the transfer's file. A send takes it over and
// frees it at the end; a receive fills it and leaves it, at its start, to its
// owner (emptied when the receive did not complete).
std::unique_ptr<TransferFile> OpenMemory(QBuffer* memory, bool receiving);

} // namespace TransferFiles
