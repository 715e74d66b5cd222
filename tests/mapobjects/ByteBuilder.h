#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>

// Writes archive bytes by hand, as the layouts give them, for fixtures; it
// shares no code with the archive writer.
class ByteBuilder
{
public:
    ByteBuilder& Byte(int v)
    {
        bytes += char(v & 0xFF);
        return *this;
    }
    ByteBuilder& Word(int v) { return Byte(v).Byte(v >> 8); }
    ByteBuilder& Int(std::int64_t v) { return Word(int(v & 0xFFFF)).Word(int(v >> 16 & 0xFFFF)); }
    ByteBuilder& Ints(std::initializer_list<std::int64_t> values)
    {
        for (auto v : values)
            Int(v);
        return *this;
    }
    ByteBuilder& Raw(const QByteArray& raw)
    {
        bytes += raw;
        return *this;
    }
    // A string shorter than 255 characters: a byte length and the text.
    ByteBuilder& Str(const QByteArray& text)
    {
        return Byte(int(text.size())).Raw(text);
    }
    ByteBuilder& NewClass(const QByteArray& name, int schema = 1)
    {
        return Word(0xFFFF).Word(schema).Word(int(name.size())).Raw(name);
    }
    ByteBuilder& OldClass(int index) { return Word(0x8000 | index); }
    // LOGFONT: five ints, eight bytes, 32 bytes of face name.
    ByteBuilder& Font(int height, int weight, const QByteArray& face, int pitchAndFamily = 34,
                      int quality = 1, int italic = 0)
    {
        Ints({height, 0, 0, 0, weight});
        Byte(italic).Byte(0).Byte(0).Byte(0).Byte(3).Byte(2).Byte(quality).Byte(pitchAndFamily);
        QByteArray name = face.left(31);
        name.append(QByteArray(32 - name.size(), '\0'));
        return Raw(name);
    }
    // A block marker whose end Close fills in.
    ByteBuilder& Open()
    {
        m_open.append(int(bytes.size()));
        return Int(0);
    }
    ByteBuilder& Close()
    {
        const int at = m_open.takeLast();
        const std::uint32_t end = std::uint32_t(bytes.size());
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char(end >> (8 * i) & 0xFF);
        return *this;
    }

    QByteArray bytes;

private:
    QList<int> m_open;
};
