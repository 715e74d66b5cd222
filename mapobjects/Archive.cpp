#include "Archive.h"

#include "Cp1252.h"

#include <QIODevice>
#include <cstring>

// The archive layout, as the class library writes it:
//
// - Integers are little-endian; a word is 16 bits, a dword 32.
// - A string is its length prefix, then its characters without terminator:
//   a byte below 0xFF; else 0xFF and a word below 0xFFFF; else 0xFF, 0xFFFF
//   and a dword below 0xFFFFFFFF; else 0xFF, 0xFFFF, 0xFFFFFFFF and a
//   64-bit length. Writers use the word form for lengths below 0xFFFE, so
//   0xFFFE itself goes to the dword form. A wide string starts with 0xFF and
//   the word 0xFFFE, then a length prefix as above counting UTF-16 units.
// - A count (CObList and the like) is a word below 0xFFFF, else 0xFFFF and a
//   dword.
// - Object references: tag 0 is a null object. The new-class tag 0xFFFF is
//   followed by the schema word, the class name's length as a word and its
//   ASCII characters (fewer than 64), then the object's data. A known class
//   is 0x8000 | index, then the object's data; an object written before is
//   its index alone. Classes and objects share one running index from 1, a
//   class taking its index before its first object. An index of 0x7FFF or
//   more is the tag 0x7FFF and a dword, with 0x80000000 set for a class.
//   A stored schema other than the class's own is refused.
// - Map records add block markers: 4 bytes holding the absolute position of
//   the block's end, patched in when the block is closed.

namespace {

constexpr std::uint16_t kNullTag = 0;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000;
constexpr std::uint16_t kWideMarker = 0xFFFE;
constexpr int kMaxClassNameLength = 64;

} // namespace

const char* CArchiveException::what() const noexcept
{
    switch (m_cause) {
    case endOfFile: return "unexpected end of archive";
    case badIndex: return "bad object index in archive";
    case badClass: return "unknown class in archive";
    case badSchema: return "unexpected class schema in archive";
    case corruptBlock: return "block end outside the archive data";
    case generic: break;
    }
    return "archive error";
}

Archive::Archive(QIODevice& device, Mode mode, ArchiveFactory factory)
    : m_device(device), m_mode(mode), m_factory(factory)
{
    m_loadArray.append(LoadEntry{}); // index 0: the null object
}

qint64 Archive::GetPosition() const
{
    return m_device.pos();
}

qint64 Archive::BytesLeft() const
{
    const qint64 left = m_device.size() - m_device.pos();
    return left > 0 ? left : 0;
}

void Archive::readRaw(char* data, qint64 count)
{
    if (count > BytesLeft() || m_device.read(data, count) != count)
        throw CArchiveException(CArchiveException::endOfFile);
}

void Archive::writeRaw(const char* data, qint64 count)
{
    if (m_device.write(data, count) != count)
        throw CArchiveException(CArchiveException::generic);
}

void Archive::seekTo(qint64 position)
{
    if (!m_device.seek(position))
        throw CArchiveException(CArchiveException::generic);
}

std::uint8_t Archive::ReadByte()
{
    char c;
    readRaw(&c, 1);
    return static_cast<std::uint8_t>(c);
}

std::uint16_t Archive::ReadWord()
{
    unsigned char b[2];
    readRaw(reinterpret_cast<char*>(b), 2);
    return std::uint16_t(b[0] | b[1] << 8);
}

std::uint32_t Archive::ReadDword()
{
    unsigned char b[4];
    readRaw(reinterpret_cast<char*>(b), 4);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16
        | std::uint32_t(b[3]) << 24;
}

std::int32_t Archive::ReadInt()
{
    return static_cast<std::int32_t>(ReadDword());
}

QByteArray Archive::ReadBytes(qint64 count)
{
    if (count < 0 || count > BytesLeft())
        throw CArchiveException(CArchiveException::endOfFile);
    QByteArray bytes(count, Qt::Uninitialized);
    readRaw(bytes.data(), count);
    return bytes;
}

qint64 Archive::readStringLength(bool* wide)
{
    *wide = false;
    std::uint8_t b = ReadByte();
    if (b < 0xFF)
        return b;
    std::uint16_t w = ReadWord();
    if (w == kWideMarker) {
        *wide = true;
        b = ReadByte();
        if (b < 0xFF)
            return b;
        w = ReadWord();
    }
    if (w < 0xFFFF)
        return w;
    const std::uint32_t d = ReadDword();
    if (d < 0xFFFFFFFFu)
        return d;
    const std::uint64_t low = ReadDword();
    const std::uint64_t high = ReadDword();
    const std::uint64_t q = low | high << 32;
    // Anything this long cannot be in the data; the read below fails.
    return q > std::uint64_t(BytesLeft()) ? BytesLeft() + 1 : qint64(q);
}

QByteArray Archive::ReadString()
{
    bool wide = false;
    const qint64 length = readStringLength(&wide);
    if (!wide)
        return ReadBytes(length);
    if (length > BytesLeft() / 2)
        throw CArchiveException(CArchiveException::endOfFile);
    const QByteArray raw = ReadBytes(length * 2);
    QString text(length, Qt::Uninitialized);
    for (qint64 i = 0; i < length; ++i)
        text[i] = QChar(char16_t(static_cast<unsigned char>(raw[2 * i])
                                 | static_cast<unsigned char>(raw[2 * i + 1]) << 8));
    return ToCp1252(text);
}

std::uint32_t Archive::ReadCount()
{
    const std::uint16_t w = ReadWord();
    if (w != 0xFFFF)
        return w;
    return ReadDword();
}

LogFont Archive::ReadLogFont()
{
    LogFont f;
    f.height = ReadInt();
    f.width = ReadInt();
    f.escapement = ReadInt();
    f.orientation = ReadInt();
    f.weight = ReadInt();
    f.italic = ReadByte();
    f.underline = ReadByte();
    f.strikeOut = ReadByte();
    f.charSet = ReadByte();
    f.outPrecision = ReadByte();
    f.clipPrecision = ReadByte();
    f.quality = ReadByte();
    f.pitchAndFamily = ReadByte();
    readRaw(f.faceName, sizeof f.faceName);
    return f;
}

void Archive::WriteByte(std::uint8_t value)
{
    const char c = static_cast<char>(value);
    writeRaw(&c, 1);
}

void Archive::WriteWord(std::uint16_t value)
{
    const char b[2] = {char(value & 0xFF), char(value >> 8)};
    writeRaw(b, 2);
}

void Archive::WriteDword(std::uint32_t value)
{
    const char b[4] = {char(value & 0xFF), char(value >> 8 & 0xFF), char(value >> 16 & 0xFF),
                       char(value >> 24)};
    writeRaw(b, 4);
}

void Archive::WriteInt(std::int32_t value)
{
    WriteDword(static_cast<std::uint32_t>(value));
}

void Archive::WriteBytes(const QByteArray& bytes)
{
    writeRaw(bytes.constData(), bytes.size());
}

void Archive::WriteString(const QByteArray& text)
{
    const qint64 length = text.size();
    if (length < 0xFF) {
        WriteByte(std::uint8_t(length));
    } else if (length < 0xFFFE) {
        WriteByte(0xFF);
        WriteWord(std::uint16_t(length));
    } else {
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteDword(std::uint32_t(length));
    }
    WriteBytes(text);
}

void Archive::WriteCount(std::uint32_t count)
{
    if (count < 0xFFFF) {
        WriteWord(std::uint16_t(count));
    } else {
        WriteWord(0xFFFF);
        WriteDword(count);
    }
}

void Archive::WriteLogFont(const LogFont& f)
{
    WriteInt(f.height);
    WriteInt(f.width);
    WriteInt(f.escapement);
    WriteInt(f.orientation);
    WriteInt(f.weight);
    WriteByte(f.italic);
    WriteByte(f.underline);
    WriteByte(f.strikeOut);
    WriteByte(f.charSet);
    WriteByte(f.outPrecision);
    WriteByte(f.clipPrecision);
    WriteByte(f.quality);
    WriteByte(f.pitchAndFamily);
    writeRaw(f.faceName, sizeof f.faceName);
}

qint64 Archive::OpenBlock()
{
    if (IsLoading())
        return ReadDword();
    const qint64 marker = GetPosition();
    WriteDword(0);
    return marker;
}

void Archive::CloseBlock(qint64 marker)
{
    if (IsLoading()) {
        // The end of a block lies between what was read of it and the end of
        // the data; anything else is a damaged record, not a place to go.
        if (marker < GetPosition() || marker > m_device.size())
            throw CArchiveException(CArchiveException::corruptBlock);
        seekTo(marker);
        return;
    }
    const qint64 end = GetPosition();
    if (end > 0xFFFFFFFFll)
        throw CArchiveException(CArchiveException::generic);
    seekTo(marker);
    WriteDword(std::uint32_t(end));
    seekTo(end);
}

int Archive::readNewClass()
{
    const std::uint16_t schema = ReadWord();
    const std::uint16_t length = ReadWord();
    if (length == 0 || length >= kMaxClassNameLength)
        throw CArchiveException(CArchiveException::badClass);
    m_loadArray.append(LoadEntry{ReadBytes(length), schema});
    return int(m_loadArray.size() - 1);
}

int Archive::knownClass(std::uint32_t index) const
{
    if (index == 0 || index >= std::uint32_t(m_loadArray.size())
        || m_loadArray[index].className.isEmpty())
        throw CArchiveException(CArchiveException::badIndex);
    return int(index);
}

std::unique_ptr<ArchiveObject> Archive::ReadObject()
{
    m_failed = FailedRecord{};
    const std::uint16_t tag = ReadWord();
    if (tag == kNullTag)
        return nullptr;
    int classIndex;
    if (tag == kNewClassTag) {
        classIndex = readNewClass();
    } else {
        std::uint32_t full = tag;
        if (tag == kBigObjectTag)
            full = ReadDword();
        else if (tag & kClassTag)
            full = kBigClassTag | (tag & ~kClassTag);
        if (!(full & kBigClassTag)) {
            if (full == 0)
                return nullptr;
            throw CArchiveException(CArchiveException::badIndex);
        }
        classIndex = knownClass(full & ~kBigClassTag);
    }

    m_loadArray.append(LoadEntry{});
    m_failed.classIndex = classIndex;
    m_failed.recordStart = GetPosition();

    const LoadEntry cls = m_loadArray[classIndex];
    std::unique_ptr<ArchiveObject> object = m_factory ? m_factory(cls.className) : nullptr;
    if (!object || object->GetSchema() != cls.schema) {
        m_failed.classUnknown = true;
        throw CArchiveException(object ? CArchiveException::badSchema
                                       : CArchiveException::badClass);
    }
    object->Serialize(*this);
    m_failed = FailedRecord{};
    return object;
}

void Archive::ReadInPlaceOfFailed(ArchiveObject& placeholder)
{
    if (!HasFailedRecord())
        throw CArchiveException(CArchiveException::generic);
    const FailedRecord failed = m_failed;
    m_failed = FailedRecord{};
    seekTo(failed.recordStart);
    placeholder.Serialize(*this);
}

QByteArray Archive::ReadBytesAt(qint64 position, qint64 count)
{
    const qint64 back = GetPosition();
    seekTo(position);
    QByteArray bytes = ReadBytes(count);
    seekTo(back);
    return bytes;
}

void Archive::writeIndexTag(std::uint32_t index, bool isClass)
{
    if (index < kBigObjectTag) {
        WriteWord(std::uint16_t(isClass ? (kClassTag | index) : index));
    } else {
        WriteWord(kBigObjectTag);
        WriteDword(isClass ? (kBigClassTag | index) : index);
    }
}

void Archive::writeClass(const QByteArray& name, std::uint16_t schema)
{
    const auto known = m_storedClasses.constFind(name);
    if (known != m_storedClasses.cend()) {
        writeIndexTag(*known, true);
        return;
    }
    WriteWord(kNewClassTag);
    WriteWord(schema);
    WriteWord(std::uint16_t(name.size()));
    WriteBytes(name);
    m_storedClasses.insert(name, m_storeCount++);
}

void Archive::WriteObject(const ArchiveObject* object)
{
    if (!object) {
        WriteWord(kNullTag);
        return;
    }
    const auto known = m_storedObjects.constFind(object);
    if (known != m_storedObjects.cend()) {
        writeIndexTag(*known, false);
        return;
    }
    writeClass(object->GetClassName(), object->GetSchema());
    m_storedObjects.insert(object, m_storeCount++);
    // Serialize is a storing operation and leaves the object as it is.
    const_cast<ArchiveObject*>(object)->Serialize(*this);
}
