#pragma once

#include <optional>

#include "LvText.h"

// The placeholder for a record whose class cannot be read: a text area
// showing "Unknown Object" in the unknown object's rectangle. It reads the
// common part of the record and keeps the class parts after it as they
// were, so that storing the map writes the record back under its own class
// with its own data.
class CLvUnknown : public CLvText
{
public:
    CLvUnknown();

    // The class and schema the record was stored under.
    void KeepClass(const QByteArray& name, std::uint16_t schema);
    const QByteArray& StoredClass() const { return storedClass; }

    const char* GetClassName() const override
    {
        return storedClass.isEmpty() ? "CLvUnknown" : storedClass.constData();
    }
    std::uint16_t GetSchema() const override { return storedSchema; }
    void Serialize(Archive& ar) override;
    void SerializeData(Archive& ar) override;
    void SetFont(const LogFont* from) override { CLvObject::SetFont(from); }
    QByteArray GetTypeName() const override { return "UnknownControl"; }
    QByteArray GetXmlAttributes() const override { return {}; }

    // Whether the last store wrote the class parts so that their block ends
    // still point where they belong: always at the place they were read
    // from, elsewhere only when the parts are a chain of blocks that can be
    // moved.
    bool LastStoreIntact() const { return lastStoreIntact; }

    // The class parts moved by delta bytes in the stream, read from start:
    // each part is a block whose first four bytes hold its absolute end, the
    // next part starting there, the last one ending at the record's end.
    // Empty when the parts are no such chain.
    static std::optional<QByteArray> MovedClassParts(const QByteArray& parts, qint64 start, qint64 delta);

private:
    QByteArray storedClass;
    std::uint16_t storedSchema = 1;
    QByteArray classParts;
    qint64 classPartsStart = -1;
    bool lastStoreIntact = true;
};
