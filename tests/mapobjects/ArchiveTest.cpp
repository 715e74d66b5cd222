/*
 * Pins down the byte format of the archive, for strings, counts, object tags and nested blocks, by
 * comparing it with bytes written by hand. Storing tests run a function on a storing archive and
 * compare the result; loading tests feed hand-made bytes to a loading archive. Broken input must
 * end in a CArchiveException with a particular cause, which loadFailure extracts. Objects come
 * from makeThing, the factory that turns a stored class name into an instance, and the archive
 * numbers classes and objects as it meets them.
 */
#include <gtest/gtest.h>

#include "ArchiveHelpers.h"
#include "ByteBuilder.h"

namespace {

// The consumed count is the buffer position after the read, which shows whether the reader stopped
// right behind the string.
QByteArray readString(const QByteArray& bytes, qint64* consumed = nullptr)
{
    QByteArray out;
    const qint64 pos = WithLoadArchive(bytes, [&](Archive& ar) { out = ar.ReadString(); });
    if (consumed)
        *consumed = pos;
    return out;
}

// If nothing is thrown, ADD_FAILURE marks the test as failed but lets the function go on to return
// generic, a cause that no test here expects.
CArchiveException::Cause loadFailure(const QByteArray& bytes,
                                     const std::function<void(Archive&)>& fn,
                                     ArchiveFactory factory = nullptr)
{
    try {
        WithLoadArchive(bytes, fn, factory);
    } catch (const CArchiveException& e) {
        return e.GetCause();
    }
    ADD_FAILURE() << "no archive exception";
    return CArchiveException::generic;
}

} // namespace

// The length prefix of each form, as written and as read back.
TEST(ArchiveStrings, LengthPrefixForms)
{
    // Lengths up to 254 take one byte; 255 is the escape to a word. The word form ends at 65533,
    // because 0xFFFE marks a wide string and 0xFFFF leads to the dword form, so 65534 already
    // needs seven prefix bytes. 70000 is 0x11170, stored low byte first as 70 11 01 00.
    const struct
    {
        int length;
        QByteArray prefix;
    } cases[] = {
        {0, QByteArray::fromHex("00")},
        {254, QByteArray::fromHex("fe")},
        {255, QByteArray::fromHex("ffff00")},
        {65533, QByteArray::fromHex("fffdff")},
        {65534, QByteArray::fromHex("ffffffFEFF0000")},
        {70000, QByteArray::fromHex("ffffff70110100")},
    };
    for (const auto& c : cases) {
        const QByteArray text(c.length, 'x');
        const QByteArray written = WithStoreArchive([&](Archive& ar) { ar.WriteString(text); });
        EXPECT_EQ(written.left(c.prefix.size()).toHex(), c.prefix.toHex()) << c.length;
        EXPECT_EQ(written.size(), c.prefix.size() + c.length) << c.length;
        qint64 consumed = 0;
        // Reading uses the hand-made prefix, not the bytes just written, so a mistake shared by
        // writer and reader cannot cancel itself out.
        EXPECT_EQ(readString(c.prefix + text, &consumed), text) << c.length;
        EXPECT_EQ(consumed, c.prefix.size() + c.length);
    }
}

TEST(ArchiveStrings, ReaderAcceptsEveryEscape)
{
    // The dword form for a short string, and the 64-bit form behind 0xFFFFFFFF.
    EXPECT_EQ(readString(QByteArray::fromHex("ffffff03000000") + "abc"), "abc");
    EXPECT_EQ(readString(QByteArray::fromHex("ffffffffffffff0300000000000000") + "abc"), "abc");
}

TEST(ArchiveStrings, WideFormBecomesAnsi)
{
    // 'A', e acute, the euro sign and a character outside the code page.
    const QByteArray wide = QByteArray::fromHex("fffeff04") + QByteArray::fromHex("4100e900ac203a04");
    EXPECT_EQ(readString(wide), QByteArray("A\xE9\x80?"));
    // The wide marker followed by the word length form.
    ByteBuilder b;
    // 300 does not fit the one-byte form, so a second 0xFF and a word follow the marker FF FE FF.
    b.Byte(0xFF).Word(0xFFFE).Byte(0xFF).Word(300);
    for (int i = 0; i < 300; ++i)
        b.Word('z');
    EXPECT_EQ(readString(b.bytes), QByteArray(300, 'z'));
}

TEST(ArchiveStrings, ShortDataFailsWithoutAllocating)
{
    auto read = [](Archive& ar) { ar.ReadString(); };
    // The prefix promises ten bytes but three follow.
    EXPECT_EQ(loadFailure(QByteArray::fromHex("0a") + "abc", read), CArchiveException::endOfFile);
    // The dword 0x7FFFFFFF claims about two gigabytes, so the length has to be held against the
    // data left before a buffer of that size is made.
    EXPECT_EQ(loadFailure(QByteArray::fromHex("ffffffffffff7f") + "abc", read),
              CArchiveException::endOfFile);
    EXPECT_EQ(loadFailure(QByteArray::fromHex("ffffffffffffffffffffffffff7f"), read),
              CArchiveException::endOfFile);
    EXPECT_EQ(loadFailure(QByteArray::fromHex("fffeffffffffffff7f") + "ab", read),
              CArchiveException::endOfFile);
    // The word length itself breaks off after one of its two bytes.
    EXPECT_EQ(loadFailure(QByteArray::fromHex("ff01"), read), CArchiveException::endOfFile);
}

TEST(ArchiveCounts, WordThenDwordEscape)
{
    // A count has no wide marker to avoid, so 0xFFFE still fits the word, unlike in a string
    // prefix. 0xFFFF is the escape and must itself go out as a dword.
    const struct
    {
        std::uint32_t count;
        QByteArray bytes;
    } cases[] = {
        {0, QByteArray::fromHex("0000")},
        {0xFFFE, QByteArray::fromHex("feff")},
        {0xFFFF, QByteArray::fromHex("ffffffff0000")},
        {0x12345678, QByteArray::fromHex("ffff78563412")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithStoreArchive([&](Archive& ar) { ar.WriteCount(c.count); }).toHex(),
                  c.bytes.toHex());
        std::uint32_t read = 0;
        WithLoadArchive(c.bytes, [&](Archive& ar) { read = ar.ReadCount(); });
        EXPECT_EQ(read, c.count);
    }
}

namespace {

// A minimal persistent class: its data is one int.
class Thing : public ArchiveObject
{
public:
    // The class name is kept as a pointer and not copied, so it must outlive the object; the
    // callers pass literals.
    explicit Thing(const char* cls = "CThing", int v = 0) : className(cls), value(v) {}
    const char* GetClassName() const override { return className; }
    void Serialize(Archive& ar) override
    {
        if (ar.IsStoring())
            ar.WriteInt(value);
        else
            value = ar.ReadInt();
    }
    const char* className;
    int value;
};

// Returning null for a name it does not know is how the factory makes the reader fail with
// badClass.
std::unique_ptr<ArchiveObject> makeThing(const QByteArray& name)
{
    if (name == "CThing")
        return std::make_unique<Thing>("CThing");
    if (name == "COther")
        return std::make_unique<Thing>("COther");
    return nullptr;
}

} // namespace

TEST(ArchiveObjects, TagsShareOneRunningIndex)
{
    Thing a("CThing", 1), b("CThing", 2), c("COther", 3), d("COther", 4);
    const QByteArray written = WithStoreArchive([&](Archive& ar) {
        ar.WriteObject(&a);
        ar.WriteObject(&b);
        ar.WriteObject(nullptr);
        ar.WriteObject(&c);
        ar.WriteObject(&d);
        ar.WriteObject(&a);
    });
    ByteBuilder expected;
    expected.NewClass("CThing").Int(1);  // class 1, object 2
    expected.OldClass(1).Int(2);         // object 3
    expected.Word(0);                    // null
    expected.NewClass("COther").Int(3);  // class 4, object 5
    expected.OldClass(4).Int(4);         // object 6
    expected.Word(2);                    // a again
    EXPECT_EQ(written.toHex(), expected.bytes.toHex());

    // Reading the hand-made bytes up to the back-reference.
    QList<int> values;
    QList<QByteArray> classes;
    int nulls = 0;
    // Five reads cover four objects and the null; the sixth tag, the reference to object 2, is
    // left for the check at the end.
    WithLoadArchive(expected.bytes, [&](Archive& ar) {
        for (int i = 0; i < 5; ++i) {
            auto object = ar.ReadObject();
            if (!object) {
                ++nulls;
                continue;
            }
            // The cast holds because makeThing creates nothing but Thing objects.
            auto* thing = static_cast<Thing*>(object.get());
            values.append(thing->value);
            classes.append(thing->GetClassName());
        }
        // An object read before cannot be owned twice.
        EXPECT_THROW(ar.ReadObject(), CArchiveException);
    }, makeThing);
    EXPECT_EQ(values, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(classes, (QList<QByteArray>{"CThing", "CThing", "COther", "COther"}));
    EXPECT_EQ(nulls, 1);
}

TEST(ArchiveObjects, BigIndexesUseTheLongForm)
{
    // 0x7FFF objects of one class fill indexes 2..0x8000; the second class
    // takes 0x8001, so its next object needs the long class tag.
    std::vector<std::unique_ptr<Thing>> things;
    for (int i = 0; i < 0x7FFF; ++i)
        things.push_back(std::make_unique<Thing>("CThing", i));
    Thing other1("COther", 7), other2("COther", 8);
    const QByteArray written = WithStoreArchive([&](Archive& ar) {
        for (const auto& t : things)
            ar.WriteObject(t.get());
        ar.WriteObject(&other1);
        ar.WriteObject(&other2);
        ar.WriteObject(&other1);
    });
    ByteBuilder tail;
    // The word 0x7FFF announces a dword tag. Its top bit marks a class, so 0x80008001 is class
    // 0x8001, while plain 0x8002 refers back to the object other1.
    tail.NewClass("COther").Int(7).Word(0x7FFF).Int(0x80008001u).Int(8).Word(0x7FFF).Int(0x8002);
    EXPECT_EQ(written.right(tail.bytes.size()).toHex(), tail.bytes.toHex());

    int last = 0;
    WithLoadArchive(written, [&](Archive& ar) {
        // The loop stops before the last tag, because reading a reference to an earlier object
        // throws. The last value is therefore the 8 of other2.
        for (int i = 0; i < 0x7FFF + 2; ++i)
            last = static_cast<Thing*>(ar.ReadObject().get())->value;
    }, makeThing);
    EXPECT_EQ(last, 8);
}

TEST(ArchiveObjects, RefusedTags)
{
    auto read = [](Archive& ar) { ar.ReadObject(); };
    ByteBuilder unknownIndex, badSchema, longName, unknownName, emptyName;
    // No class has been defined yet, so index 5 points at nothing.
    unknownIndex.OldClass(5).Int(0);
    badSchema.NewClass("CThing", 2).Int(0);
    // All 64 name bytes are present, so the refusal comes from the length of the name and not from
    // missing data.
    longName.Word(0xFFFF).Word(1).Word(64).Raw(QByteArray(64, 'C'));
    unknownName.NewClass("CNobody").Int(0);
    emptyName.Word(0xFFFF).Word(1).Word(0);
    EXPECT_EQ(loadFailure(unknownIndex.bytes, read, makeThing), CArchiveException::badIndex);
    EXPECT_EQ(loadFailure(badSchema.bytes, read, makeThing), CArchiveException::badSchema);
    EXPECT_EQ(loadFailure(longName.bytes, read, makeThing), CArchiveException::badClass);
    EXPECT_EQ(loadFailure(unknownName.bytes, read, makeThing), CArchiveException::badClass);
    EXPECT_EQ(loadFailure(emptyName.bytes, read, makeThing), CArchiveException::badClass);
    EXPECT_EQ(loadFailure(QByteArray::fromHex("ff"), read, makeThing), CArchiveException::endOfFile);
}

TEST(ArchiveObjects, EveryObjectOfAnUnknownClassGetsItsOwnPlaceholder)
{
    ByteBuilder b;
    b.NewClass("CNobody").Int(5);  // class 1, object 2
    b.OldClass(1).Int(6);          // object 3 of the same unknown class
    QList<int> values;
    WithLoadArchive(b.bytes, [&](Archive& ar) {
        for (int i = 0; i < 2; ++i) {
            // The exception leaves the archive behind the tag with the record's data still unread.
            // The data must be read into a placeholder before the next ReadObject, or that call
            // would take the int for a tag.
            EXPECT_THROW(ar.ReadObject(), CArchiveException);
            ASSERT_TRUE(ar.HasFailedRecord());
            // the class the record was stored under is still known
            EXPECT_EQ(ar.FailedClassName(), "CNobody");
            EXPECT_EQ(ar.FailedSchema(), 1);
            Thing placeholder("CThing");
            ar.ReadInPlaceOfFailed(placeholder);
            values.append(placeholder.value);
        }
        // The offset skips the tag, the schema, the name length and the seven letters of CNobody,
        // 13 bytes in all, and lands on the first int.
        EXPECT_EQ(ar.ReadBytesAt(2 + 2 + 2 + 7, 4), QByteArray::fromHex("05000000"));
        EXPECT_EQ(ar.BytesLeft(), 0);
    }, makeThing);
    EXPECT_EQ(values, (QList<int>{5, 6}));
}

TEST(ArchiveBlocks, EndIsAbsoluteAndSkipsUnreadData)
{
    const QByteArray written = WithStoreArchive([](Archive& ar) {
        ar.WriteInt(7);
        const qint64 outer = ar.OpenBlock();
        ar.WriteInt(1);
        const qint64 inner = ar.OpenBlock();
        ar.WriteInt(2);
        ar.CloseBlock(inner);
        ar.CloseBlock(outer);
        ar.WriteInt(3);
    });
    ByteBuilder expected;
    expected.Int(7).Open().Int(1).Open().Int(2).Close().Close().Int(3);
    EXPECT_EQ(written.toHex(), expected.bytes.toHex());
    // The outer block's end is a position in the archive, not a length: 4 bytes before it, two end
    // fields and two ints make 20, or 0x14.
    EXPECT_EQ(written.mid(4, 4).toHex(), QByteArray::fromHex("14000000").toHex());

    int after = 0;
    WithLoadArchive(expected.bytes, [&](Archive& ar) {
        ar.ReadInt();
        const qint64 outer = ar.OpenBlock();
        ar.ReadInt(); // the inner block is left unread
        // Closing jumps to the stored end, which carries the reader over the unread inner block to
        // the final int.
        ar.CloseBlock(outer);
        after = ar.ReadInt();
    });
    EXPECT_EQ(after, 3);
}

TEST(ArchiveBlocks, EndOutsideTheDataIsCorrupt)
{
    auto skipBlock = [](Archive& ar) {
        const qint64 block = ar.OpenBlock();
        ar.ReadInt();
        ar.CloseBlock(block);
    };
    ByteBuilder pastEnd, beforeRead;
    // The data is 8 bytes long, so an end of 100 lies outside it; the end of 2 in the next record
    // lies behind the 8 bytes already read.
    pastEnd.Int(100).Int(1);
    beforeRead.Int(2).Int(1);
    EXPECT_EQ(loadFailure(pastEnd.bytes, skipBlock), CArchiveException::corruptBlock);
    EXPECT_EQ(loadFailure(beforeRead.bytes, skipBlock), CArchiveException::corruptBlock);
}
