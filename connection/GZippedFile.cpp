/*
 * Lets a transfer send a file gzip-compressed and expand a received one on the fly, each with a
 * worker thread beside the transfer. For sending, the worker compresses into a temporary file, and
 * reads wait until enough of it is written. For receiving, writes go into a socket pair from which
 * the worker expands into a QSaveFile. OpenSend and OpenReceive hand out an object only once its
 * worker runs; finish joins the worker before it closes or commits the files, and the destructors
 * join it if finish was not called.
 */
#include "GZippedFile.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

namespace {

constexpr int Piece = 4096;
constexpr int PipeBytes = 16384;
const QByteArray OpenErrorText = "Error opening file: ";
const QByteArray ExpandErrorText = "Error expanding compressed file: ";

// Compresses the real file into a temporary file on the worker; the
// transfer reads the temporary file as far as the worker has written it.
class CompressingFile : public TransferFile
{
public:
    explicit CompressingFile(const QByteArray& path)
        : m_path(path), m_source(QString::fromLocal8Bit(path)),
          m_temp(QDir::temp().filePath(QStringLiteral("PCRXXXXXXX")))
    {
    }
    // The join is needed here as well: destroying a std::thread that is still joinable ends the
    // program.
    ~CompressingFile() override { Stop(); }

    bool open()
    {
        if (!m_source.open(QIODevice::ReadOnly) || !m_temp.open())
            return false;
        // Read without a buffer of our own: the worker's writes show at once.
        m_reader.setFileName(m_temp.fileName());
        if (!m_reader.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return false;
        // This is the uncompressed size, which normally differs from the number of bytes that read
        // delivers. That is why boundedByLength says no: the reader must go on to the end of the
        // data and not stop at length().
        m_length = m_source.size();
        // Started last, since the worker uses the source and the temporary file at once.
        m_worker = std::thread([this] { Compress(); });
        return true;
    }

    // Blocks until the worker has written that far; a position beyond the end of the compressed
    // data gives false.
    bool seek(qint64 position) override
    {
        return WaitFor(position) && m_reader.seek(position);
    }
    qint64 read(char* buffer, qint64 length) override
    {
        // Waits for the full piece or the end of the worker, so that a short read means the end of
        // the data and not a slow worker. At position 8192 with length 1024 it waits for 9216
        // bytes; if the file ends at 9000, it returns 808.
        WaitFor(m_reader.pos() + length);
        if (m_failed)
            return -1;
        return m_reader.read(buffer, length);
    }
    bool write(const char*, qint64) override { return false; }
    qint64 length() const override { return m_length; }
    bool boundedByLength() const override { return false; }
    bool finish(bool, QByteArray*) override
    {
        // The worker has to end before the files close, because it still reads the source and
        // writes the temporary file. Nothing is kept afterwards, so the arguments do not matter.
        Stop();
        m_source.close();
        m_reader.close();
        m_temp.close();
        m_temp.remove();
        return true;
    }
    QByteArray errorText() const override { return OpenErrorText + m_path; }

private:
    // Waits until the compressed data reaches end or the worker is done;
    // false when the data ends before end.
    bool WaitFor(qint64 end)
    {
        std::unique_lock lock(m_mutex);
        m_piece.wait(lock, [&] { return m_done || m_written >= end; });
        return !m_failed && m_written >= end;
    }

    void Compress()
    {
        // Opening with "wb" truncates the existing temporary file instead of replacing it, so
        // m_reader goes on seeing the same file.
        gzFile gz = gzopen(QFile::encodeName(m_temp.fileName()).constData(), "wb");
        bool ok = gz != nullptr;
        if (gz)
            gzsetparams(gz, 1, Z_DEFAULT_STRATEGY);
        char piece[Piece];
        while (ok && !m_stop) {
            const qint64 got = m_source.read(piece, Piece);
            if (got < 0)
                ok = false;
            if (got <= 0)
                break;
            if (gzwrite(gz, piece, unsigned(got)) != int(got))
                ok = false;
            // zlib holds output back in its own buffer, so the size on disk can stay the same over
            // several pieces. Publishing the real file size keeps the reader from going past what
            // is there.
            Published(FileSize());
        }
        if (gz && gzclose_w(gz) != Z_OK)
            ok = false;
        std::lock_guard lock(m_mutex);
        // Taken after gzclose_w, which flushes the rest and writes the trailer. The final size and
        // m_done change under one lock, so a waiter never sees the end together with an old size.
        m_written = FileSize();
        // Being stopped by the transfer does not count as a failure.
        m_failed = !ok && !m_stop;
        m_done = true;
        m_piece.notify_all();
    }

    // A new QFileInfo for each call, because an existing one may answer with a cached size.
    qint64 FileSize() const { return QFileInfo(m_temp.fileName()).size(); }

    void Published(qint64 size)
    {
        std::lock_guard lock(m_mutex);
        m_written = size;
        m_piece.notify_all();
    }

    // The worker looks at the flag between pieces, so the join waits for one piece and the closing
    // of the stream at most. A second call, or one without a worker, does nothing more.
    void Stop()
    {
        m_stop = true;
        if (m_worker.joinable())
            m_worker.join();
    }

    QByteArray m_path;
    QFile m_source;
    QTemporaryFile m_temp;
    QFile m_reader;
    qint64 m_length = 0;
    std::thread m_worker;
    std::mutex m_mutex;
    std::condition_variable m_piece;
    std::atomic<qint64> m_written{0};
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_stop{false};
};

// Hands the received bytes through a bounded pipe to the worker, which
// expands them into the real file (kept under its name only when the gzip
// stream ended whole).
class ExpandingFile : public TransferFile
{
public:
    explicit ExpandingFile(const QByteArray& path) : m_path(path), m_target(QString::fromLocal8Bit(path)) {}
    ~ExpandingFile() override { EndExpanding(); }

    bool open()
    {
        if (!m_target.open(QIODevice::WriteOnly))
            return false;
        int ends[2];
        // A socket pair instead of a plain pipe lets write use MSG_NOSIGNAL: when the worker has
        // closed its end, send fails instead of raising SIGPIPE.
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
            m_target.cancelWriting();
            m_target.commit();
            return false;
        }
        const int size = PipeBytes;
        // Small buffers bound the data in flight; when the worker falls behind, send blocks and
        // slows the transfer down.
        setsockopt(ends[1], SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
        setsockopt(ends[0], SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
        m_readEnd = ends[0];
        m_writeEnd = ends[1];
        m_worker = std::thread([this] { Expand(); });
        return true;
    }

    bool seek(qint64) override { return false; }
    qint64 read(char*, qint64) override { return -1; }
    bool write(const char* data, qint64 length) override
    {
        while (length > 0 && m_writeEnd >= 0) {
            // send may take only part of the data, so the loop goes on with the rest. After
            // EndExpanding the descriptor is -1, and a write with data returns false.
            const ssize_t n = send(m_writeEnd, data, size_t(length), MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return false; // the worker gave up: it closed its end
            }
            data += n;
            length -= n;
        }
        return length == 0;
    }
    qint64 length() const override { return 0; }
    // Ends the input, so nothing can be written afterwards; m_expandedBytes may be read because
    // the worker has been joined. The announced size may be that of the compressed or the expanded
    // data: if 300 received bytes expand to 1000, then 0, 300 and 1000 pass and 500 does not.
    bool isWhole(qint64 announced, qint64 received) override
    {
        EndExpanding();
        return m_expanded && (announced == 0 || announced == received || announced == m_expandedBytes);
    }
    bool finish(bool complete, QByteArray* error) override
    {
        EndExpanding();
        // The received file takes its name only here, when the transfer is complete and the stream
        // was whole. Otherwise cancelWriting makes commit discard the data, and a file already
        // under that name stays. Dropping an incomplete transfer returns true, as that was asked
        // for; a complete one that did not expand or commit is an error.
        if (complete && m_expanded) {
            if (m_target.commit())
                return true;
        } else {
            m_target.cancelWriting();
            m_target.commit();
            if (!complete)
                return true;
        }
        if (error)
            *error = ExpandErrorText + m_path;
        return false;
    }
    QByteArray errorText() const override { return ExpandErrorText + m_path; }

private:
    void CloseInput()
    {
        if (m_writeEnd >= 0) {
            ::close(m_writeEnd);
            m_writeEnd = -1;
        }
    }
    // No more input: the worker expands what it has and ends.
    void EndExpanding()
    {
        // Closing the write end is what lets gzread see the end of the input. Joining first would
        // wait forever.
        CloseInput();
        if (m_worker.joinable())
            m_worker.join();
    }

    void Expand()
    {
        // From here gz owns the descriptor and gzclose_r closes it; only when gzdopen fails is it
        // closed by hand. Either way the closed end makes a blocked send return.
        gzFile gz = gzdopen(m_readEnd, "rb");
        bool ok = gz != nullptr;
        if (!gz)
            ::close(m_readEnd);
        char piece[Piece];
        bool first = true;
        while (ok) {
            const int got = gzread(gz, piece, Piece);
            // Data that is not gzip at all would be passed through as it is.
            if (first && gzdirect(gz))
                ok = false;
            first = false;
            if (got < 0)
                ok = false;
            if (got <= 0 || !ok)
                break;
            if (m_target.write(piece, got) != got)
                ok = false;
            m_expandedBytes += got;
        }
        if (gz) {
            int code = Z_OK;
            // gzread can return 0 for a stream that was cut off, so the end of the loop proves
            // nothing. The error code and the result of gzclose_r tell whether the stream was
            // complete.
            gzerror(gz, &code);
            if (code != Z_OK)
                ok = false;
            if (gzclose_r(gz) != Z_OK)
                ok = false;
        }
        // A stream that ends before its trailer is no whole file.
        m_expanded = ok;
    }

    QByteArray m_path;
    QSaveFile m_target;
    int m_readEnd = -1;
    int m_writeEnd = -1;
    std::thread m_worker;
    std::atomic<bool> m_expanded{false};
    qint64 m_expandedBytes = 0; // the worker's alone until it has ended
};

} // namespace

// On failure the half-opened object is destroyed and null is returned; the message is set only
// when the caller passes a place for it.
std::unique_ptr<TransferFile> CGZippedFile::OpenSend(const QByteArray& path, QByteArray* error)
{
    auto file = std::make_unique<CompressingFile>(path);
    if (file->open())
        return file;
    if (error)
        *error = OpenErrorText + path;
    return nullptr;
}

// A successful open leaves a file already under that name as it is until finish commits the new
// one.
std::unique_ptr<TransferFile> CGZippedFile::OpenReceive(const QByteArray& path, QByteArray* error)
{
    auto file = std::make_unique<ExpandingFile>(path);
    if (file->open())
        return file;
    if (error)
        *error = OpenErrorText + path;
    return nullptr;
}

