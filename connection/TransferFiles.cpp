/*
 * Backs host transfers with a disk file, a memory buffer or a gzip file, all behind the
 * TransferFile interface. Open picks the kind and hands back an object ready for use, or null with
 * a reason; data then passes through read or write, and finish settles the outcome. For a received
 * disk file that last call decides whether the target name is touched at all. ConfinedPath stands
 * apart and turns a host's file name into a path in the current folder.
 */
#include "TransferFiles.h"

#include "ContainedFiles.h"

#include "GZippedFile.h"

#include <FileWriteback.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace TransferFiles {

namespace {

const QByteArray OpenErrorText = "Error opening file: ";
const QByteArray WriteErrorText = "Error writing file: ";

class DiskSendFile : public TransferFile
{
public:
    explicit DiskSendFile(const QByteArray& path) : m_file(QString::fromLocal8Bit(path)) {}
    bool open()
    {
        if (!m_file.open(QIODevice::ReadOnly))
            return false;
        m_length = m_file.size();
        return true;
    }

    // The length is taken once: a file being sent keeps its length.
    bool seek(qint64 position) override
    {
        // When reads follow each other the position already fits and no seek is made. position ==
        // m_length is allowed; the read after it returns 0, the normal end.
        return position <= m_length && (position == m_file.pos() || m_file.seek(position));
    }
    qint64 read(char* buffer, qint64 length) override { return m_file.read(buffer, length); }
    bool write(const char*, qint64) override { return false; }
    qint64 length() const override { return m_length; }
    bool finish(bool, QByteArray*) override
    {
        m_file.close();
        return true;
    }
    QByteArray errorText() const override { return m_file.errorString().toLocal8Bit(); }

private:
    QFile m_file;
    qint64 m_length = 0;
};

// Writes through QSaveFile, which keeps the data in a temporary file until commit renames it. An
// object destroyed without a commit leaves an existing target as it was.
class DiskReceiveFile : public TransferFile
{
public:
    explicit DiskReceiveFile(const QByteArray& path) : m_path(path), m_file(QString::fromLocal8Bit(path)) {}
    bool open() { return m_file.open(QIODevice::WriteOnly); }

    bool seek(qint64) override { return false; }
    qint64 read(char*, qint64) override { return -1; }
    bool write(const char* data, qint64 length) override
    {
        if (m_file.write(data, length) != length)
            return false;
        // The disk takes the data while more arrives, so that the sync of
        // the commit has little left to wait for.
        const qint64 written = m_file.pos();
        // With 5000000 bytes written the step of 4194304 is passed, so all 5000000 are handed on
        // and the next round comes at 9194304 or later.
        if (written - m_writtenBack >= WritebackStep) {
            StartWriteback(m_file, m_writtenBack, written - m_writtenBack);
            m_writtenBack = written;
        }
        return true;
    }
    qint64 length() const override { return m_file.size(); }
    bool finish(bool complete, QByteArray* error) override
    {
        // commit closes the file, so a call after it has nothing to keep and succeeds only for an
        // incomplete end.
        if (!m_file.isOpen())
            return !complete;
        if (!complete) {
            // After cancelWriting, commit discards the temporary file and returns false, which is
            // expected here.
            m_file.cancelWriting();
            m_file.commit();
            return true;
        }
        if (m_file.commit())
            return true;
        if (error)
            *error = WriteErrorText + m_path;
        return false;
    }
    QByteArray errorText() const override { return WriteErrorText + m_path; }

private:
    static constexpr qint64 WritebackStep = 4 * 1024 * 1024;

    QByteArray m_path;
    QSaveFile m_file;
    qint64 m_writtenBack = 0;
};

class MemoryFile : public TransferFile
{
public:
    MemoryFile(QBuffer* memory, bool receiving) : m_memory(memory), m_receiving(receiving)
    {
        if (!m_memory->isOpen())
            m_memory->open(QIODevice::ReadWrite);
        // A receive appends after what the buffer already holds; a send reads from the start.
        m_memory->seek(receiving ? m_memory->size() : 0);
    }
    ~MemoryFile() override
    {
        if (!m_receiving)
            delete m_memory;
    }

    bool seek(qint64 position) override { return position <= m_memory->size() && m_memory->seek(position); }
    qint64 read(char* buffer, qint64 length) override { return m_memory->read(buffer, length); }
    bool write(const char* data, qint64 length) override { return m_memory->write(data, length) == length; }
    qint64 length() const override { return m_memory->size(); }
    bool finish(bool complete, QByteArray*) override
    {
        if (m_receiving && !complete)
            m_memory->buffer().clear();
        // Comes after the clear, since the old position would lie past the end of an emptied
        // buffer.
        m_memory->seek(0);
        return true;
    }
    QByteArray errorText() const override { return WriteErrorText + "(memory)"; }

private:
    QBuffer* m_memory;
    bool m_receiving;
};

} // namespace

QByteArray ConfinedPath(const QByteArray& hostName)
{
    QByteArray name = hostName;
    // Done first, so that the tests below see one kind of separator: sub\a.txt becomes sub/a.txt.
    // A name such as c:a.txt is refused for its second character.
    name.replace('\\', '/');
    if (name.isEmpty() || name.startsWith('/') || (name.size() >= 2 && name[1] == ':'))
        return {};
    // Whole parts are compared, so a..b passes while a/../b does not.
    for (const QByteArray& part : name.split('/'))
        if (part == "..")
            return {};
    return QDir::current().filePath(QString::fromLocal8Bit(name)).toLocal8Bit();
}

std::unique_ptr<TransferFile> Open(const QByteArray& path, bool receiving, bool compressed, QByteArray* error)
{
    // A link in the folder must not lead a received file outside it.
    if (receiving && !ContainedFiles::PassesNoLink(QDir::currentPath(),
                                                   QFile::encodeName(QDir::current().relativeFilePath(QFile::decodeName(path))))) {
        if (error)
            *error = OpenErrorText + path;
        return nullptr;
    }
    if (compressed)
        return receiving ? CGZippedFile::OpenReceive(path, error) : CGZippedFile::OpenSend(path, error);
    if (receiving) {
        auto file = std::make_unique<DiskReceiveFile>(path);
        if (file->open())
            return file;
    } else {
        auto file = std::make_unique<DiskSendFile>(path);
        if (file->open())
            return file;
    }
    if (error)
        *error = OpenErrorText + path;
    return nullptr;
}

std::unique_ptr<TransferFile> OpenMemory(QBuffer* memory, bool receiving)
{
    return std::make_unique<MemoryFile>(memory, receiving);
}

} // namespace TransferFiles
