/*
 * Keeps one QBuffer in a function-local static slot: creating replaces and deletes the previous
 * buffer, taking empties the slot.
 */
#include "TransferMemFile.h"

#include <QBuffer>
#include <memory>

namespace {
std::unique_ptr<QBuffer>& Slot()
{
    static std::unique_ptr<QBuffer> memory;
    return memory;
}
} // namespace

QBuffer* theTransferMemFile()
{
    return Slot().get();
}

void CreateTransferMemFile()
{
    Slot() = std::make_unique<QBuffer>();
    Slot()->open(QIODevice::ReadWrite);
}

QBuffer* TakeTransferMemFile()
{
    return Slot().release();
}
