/*
 * Carries a record of an unreadable class through loading and storing without understanding it. On
 * loading, SerializeData notes where the class parts begin and Serialize then takes the bytes from
 * there on. On storing, the bytes go out again, with their block ends adjusted if they land at
 * another position.
 */
#include "LvUnknown.h"

#include <QtEndian>

CLvUnknown::CLvUnknown()
{
    ID = 1;
    kindText = "unknown object";
    hastext = 1;
    text = "Unknown Object";
    // No class part is read, so the placeholder brings its own look: black
    // text on an opaque white face, readable on any map background.
    transparent = 0;
    bgcolor = MakeColorRef(255, 255, 255);
    textcolor = MakeColorRef(0, 0, 0);
    savedTextColor = textcolor;
}

void CLvUnknown::KeepClass(const QByteArray& name, std::uint16_t schema)
{
    storedClass = name;
    storedSchema = schema;
}

void CLvUnknown::Serialize(Archive& ar)
{
    CLvObject::Serialize(ar);
    if (ar.IsLoading() && classPartsStart >= 0)
        classParts = ar.ReadBytesAt(classPartsStart, ar.GetPosition() - classPartsStart);
}

void CLvUnknown::SerializeData(Archive& ar)
{
    if (ar.IsLoading()) {
        classPartsStart = ar.GetPosition();
        return;
    }
    const qint64 at = ar.GetPosition();
    const std::optional<QByteArray> moved =
        classPartsStart < 0 ? std::optional<QByteArray>() : MovedClassParts(classParts, classPartsStart, at - classPartsStart);
    // Without a successful move the old bytes are written as they were, which is right at the old
    // position or when there are none.
    lastStoreIntact = moved.has_value() || at == classPartsStart || classParts.isEmpty();
    ar.WriteBytes(moved ? *moved : classParts);
}

std::optional<QByteArray> CLvUnknown::MovedClassParts(const QByteArray& parts, qint64 start, qint64 delta)
{
    QByteArray moved = parts;
    qint64 pos = 0;
    while (pos < parts.size()) {
        if (pos + 4 > parts.size())
            return std::nullopt;
        const qint64 end = qint64(qFromLittleEndian<quint32>(parts.constData() + pos)) - start;
        // With start 100 and delta 20, a stored end of 150 lies at 50 within the parts and is
        // rewritten as 170. An end must lie past its own four bytes, which also keeps the loop
        // moving, must stay within the parts and must still fit 32 bits after the move.
        if (end < pos + 4 || end > parts.size() || start + delta + end > 0xFFFFFFFFll)
            return std::nullopt;
        qToLittleEndian<quint32>(quint32(start + delta + end), moved.data() + pos);
        pos = end;
    }
    return moved;
}
