#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <cstdint>
#include <exception>
#include <memory>

#include "Gdi.h"

class QIODevice;
class Archive;

// What an archive read or write failed on; the names of the class library's
// archive exception causes.
class CArchiveException : public std::exception
{
public:
    enum Cause { generic, endOfFile, badIndex, badClass, badSchema, corruptBlock };

    explicit CArchiveException(Cause cause) : m_cause(cause) {}
    Cause GetCause() const { return m_cause; }
    const char* what() const noexcept override;

private:
    Cause m_cause;
};

// A class whose objects an archive can write and create again by class name.
class ArchiveObject
{
public:
    virtual ~ArchiveObject() = default;
    virtual const char* GetClassName() const = 0;
    virtual std::uint16_t GetSchema() const { return 1; }
    virtual void Serialize(Archive& ar) = 0;
};

// Creates an object of the named class, or none for a class it does not know.
using ArchiveFactory = std::unique_ptr<ArchiveObject> (*)(const QByteArray& className);

// The class library's serialisation archive over a random-access device:
// little-endian integers, length-prefixed strings, counts, persistent object
// tags and the block markers of map records. Reads throw CArchiveException;
// every length and count is checked against the bytes left before anything
// is allocated for it.
class Archive
{
public:
    enum Mode { Load, Store };

    Archive(QIODevice& device, Mode mode, ArchiveFactory factory = nullptr);

    bool IsLoading() const { return m_mode == Load; }
    bool IsStoring() const { return m_mode == Store; }
    qint64 GetPosition() const;
    qint64 BytesLeft() const;

    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    std::uint32_t ReadDword();
    std::int32_t ReadInt();
    QByteArray ReadBytes(qint64 count);
    QByteArray ReadString();
    std::uint32_t ReadCount();
    LogFont ReadLogFont();

    void WriteByte(std::uint8_t value);
    void WriteWord(std::uint16_t value);
    void WriteDword(std::uint32_t value);
    void WriteInt(std::int32_t value);
    void WriteBytes(const QByteArray& bytes);
    void WriteString(const QByteArray& text);
    void WriteCount(std::uint32_t count);
    void WriteLogFont(const LogFont& font);

    // Block markers: storing writes a 4-byte placeholder that CloseBlock fills
    // with the absolute end position; loading reads that end position and
    // CloseBlock moves there.
    qint64 OpenBlock();
    void CloseBlock(qint64 marker);

    // Persistent objects. ReadObject returns none for a null reference and
    // refuses a reference to an object read before (owned lists hold each
    // object once).
    std::unique_ptr<ArchiveObject> ReadObject();
    void WriteObject(const ArchiveObject* object);

    // After ReadObject threw: whether the failed object's record start is
    // known, the class and schema it was stored under, and reading a
    // placeholder object from there in its place. Every later object of an
    // unknown class fails the same way, so each gets a placeholder of its own.
    bool HasFailedRecord() const { return m_failed.recordStart >= 0; }
    QByteArray FailedClassName() const { return m_loadArray.value(m_failed.classIndex).className; }
    std::uint16_t FailedSchema() const { return m_loadArray.value(m_failed.classIndex).schema; }
    void ReadInPlaceOfFailed(ArchiveObject& placeholder);
    // Bytes read before, from position on; the read position stays.
    QByteArray ReadBytesAt(qint64 position, qint64 count);

private:
    void readRaw(char* data, qint64 count);
    void writeRaw(const char* data, qint64 count);
    void seekTo(qint64 position);
    qint64 readStringLength(bool* wide);
    int readNewClass();
    int knownClass(std::uint32_t index) const;
    void writeClass(const QByteArray& name, std::uint16_t schema);
    void writeIndexTag(std::uint32_t index, bool isClass);

    struct LoadEntry
    {
        QByteArray className; // empty for an object entry
        std::uint16_t schema = 0;
    };
    struct FailedRecord
    {
        qint64 recordStart = -1;
        int classIndex = 0;
        bool classUnknown = false;
    };

    QIODevice& m_device;
    Mode m_mode;
    ArchiveFactory m_factory;
    QList<LoadEntry> m_loadArray;
    QHash<QByteArray, std::uint32_t> m_storedClasses;
    QHash<const void*, std::uint32_t> m_storedObjects;
    std::uint32_t m_storeCount = 1;
    FailedRecord m_failed;
};
