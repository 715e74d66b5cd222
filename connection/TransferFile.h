#pragma once

#include <QByteArray>
#include <QtGlobal>

// The file a host transfer reads (a send) or writes (a receive): a disk
// file, the shared memory file or a compressed file.
class TransferFile
{
public:
    virtual ~TransferFile() = default;

    // Positions the data being sent; false beyond its end.
    virtual bool seek(qint64 position) = 0;
    // Up to length bytes of the data being sent from the position; 0 at its
    // end, -1 on an error.
    virtual qint64 read(char* buffer, qint64 length) = 0;
    // Appends received bytes; false when they cannot be written.
    virtual bool write(const char* data, qint64 length) = 0;
    // The length of the file itself (before compression).
    virtual qint64 length() const = 0;
    // True when the data being sent ends at length(): a plain file. A
    // compressed send ends where the compressed data ends.
    virtual bool boundedByLength() const { return true; }
    // True when the bytes received make the whole file the host announced
    // (0: it announced no size). A compressed receive is whole when its
    // stream ended properly and the size is either the bytes received or
    // the bytes they expand to, since hosts differ in which they announce;
    // it stops taking bytes.
    virtual bool isWhole(qint64 announced, qint64 received) { return announced == 0 || received == announced; }
    // The end of the transfer: a complete receive is kept under its real
    // name, anything else leaves no file there. False (with the reason in
    // error) when a complete transfer could not be kept.
    virtual bool finish(bool complete, QByteArray* error) = 0;
    // What went wrong with the last read or write, for the user.
    virtual QByteArray errorText() const = 0;
};
