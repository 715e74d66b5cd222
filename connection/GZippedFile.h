#pragma once

#include "TransferFile.h"

#include <QByteArray>
#include <memory>

// The files of compressed transfers, with the gzip work on a worker thread.
// A send compresses the file (level 1, 4096-byte pieces) into a private
// temporary file and sends what the worker has written; a receive hands the
// received bytes through a bounded pipe to the worker, which expands them
// into the real file. The worker never waits for the transfer's thread, so
// neither can block the other for good.
class CGZippedFile
{
public:
    static std::unique_ptr<TransferFile> OpenSend(const QByteArray& path, QByteArray* error);
    static std::unique_ptr<TransferFile> OpenReceive(const QByteArray& path, QByteArray* error);
};
