/*
 * Checks how CLvObList loads a stored object list, above all when records are unknown, damaged or
 * cut short. The helpers append whole records to a ByteBuilder, load runs the list over those
 * bytes with CreateMapObject as the factory, and classesOf turns the outcome into class:ID strings
 * that show kind and order at once. A record that cannot be read as its class becomes a
 * CLvUnknown, whose class parts must survive being moved to another offset.
 */
#include <gtest/gtest.h>

#include "ArchiveHelpers.h"
#include "LvLine.h"
#include "LvObList.h"
#include "LvRect.h"
#include "LvUnknown.h"
#include "MapFixtures.h"
#include "MapObjectFactory.h"

namespace {

CommonFields withId(int id)
{
    CommonFields c;
    c.id = id;
    return c;
}

// A record of an unknown class: the common part and a class part of its own.
ByteBuilder& foreignRecord(ByteBuilder& b, int id)
{
    BeginRecord(b, withId(id));
    RectPart(b);
    // A further part behind the rectangle's, which the placeholder has to step over to reach the
    // next record.
    b.Open().Ints({5, 1, 2, 3}).Close();
    return b.Close();
}

ByteBuilder& rectRecord(ByteBuilder& b, int id)
{
    BeginRecord(b, withId(id));
    RectPart(b);
    return b.Close();
}

CLvObList::LoadResult load(const QByteArray& bytes, CLvObList& list)
{
    CLvObList::LoadResult result;
    // The archive is reachable only inside the callback, so the result is carried out through a
    // captured variable.
    WithLoadArchive(bytes, [&](Archive& ar) { result = list.Load(ar); }, CreateMapObject);
    return result;
}

QList<QByteArray> classesOf(const CLvObList& list)
{
    QList<QByteArray> out;
    for (const auto& o : list) {
        // a placeholder keeps the class its record was stored under
        const QByteArray name = dynamic_cast<const CLvUnknown*>(o.get())
                                    ? "CLvUnknown(" + QByteArray(o->GetClassName()) + ")"
                                    : QByteArray(o->GetClassName());
        out.append(name + ":" + QByteArray::number(o->ID));
    }
    return out;
}

} // namespace

TEST(ObjectList, UnknownClassBecomesPlaceholder)
{
    ByteBuilder b;
    b.Word(3);
    // Classes and objects are numbered together: CLvGadget is 1, its object 2, CLvRect 3 and its
    // object 4. An unknown class must take its number as well, or OldClass(1) below would not lead
    // back to it.
    b.NewClass("CLvGadget");
    foreignRecord(b, 5);
    b.NewClass("CLvRect");
    rectRecord(b, 6);
    b.OldClass(1); // the unknown class again, by its index
    foreignRecord(b, 7);
    CLvObList list;
    const auto result = load(b.bytes, list);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.warning, "WARNING: this map contains objects I don't recognize.");
    EXPECT_EQ(classesOf(list),
              (QList<QByteArray>{"CLvUnknown(CLvGadget):5", "CLvRect:6", "CLvUnknown(CLvGadget):7"}));
    const auto* unknown = static_cast<CLvUnknown*>(list.GetAt(0));
    EXPECT_EQ(unknown->rect, (MapRect{10, 20, 110, 70}));
    EXPECT_EQ(unknown->text, "Unknown Object");
    EXPECT_EQ(unknown->helptext, "help");
}

TEST(ObjectList, ClassesAndObjectsShareTheIndex)
{
    // Index 1 CLvRect, 2 its object, 3 CLvLine, 4 its object, then a
    // back-reference to class 3.
    ByteBuilder b;
    b.Word(4).NewClass("CLvRect");
    rectRecord(b, 1);
    b.NewClass("CLvLine");
    BeginRecord(b, withId(2));
    LinePart(b).Close();
    b.OldClass(3);
    BeginRecord(b, withId(3));
    LinePart(b).Close();
    b.Word(0); // a null entry holds nothing
    b.NewClass("CLvObject"); // the base class: the common part alone
    BeginRecord(b, withId(4)).Close();
    // Replaces the low byte of the count written as 4. The null entry counts too, so five entries
    // give four objects.
    b.bytes[0] = 5; // five entries
    CLvObList list;
    const auto result = load(b.bytes, list);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.warning.isEmpty());
    EXPECT_EQ(classesOf(list),
              (QList<QByteArray>{"CLvRect:1", "CLvLine:2", "CLvLine:3", "CLvObject:4"}));
}

TEST(ObjectList, TruncatedMapKeepsWhatWasRead)
{
    ByteBuilder b;
    b.Word(2).NewClass("CLvRect");
    rectRecord(b, 1);
    b.OldClass(1);
    rectRecord(b, 2);
    // Both cuts fall inside the second record, the first taking just its last byte. Either way
    // that object is dropped whole, with no placeholder, and the first one stays.
    for (int cut : {int(b.bytes.size()) - 1, int(b.bytes.size()) - 60}) {
        CLvObList list;
        const auto result = load(b.bytes.left(cut), list);
        EXPECT_FALSE(result.ok) << cut;
        EXPECT_EQ(result.warning, "WARNING: this map is corrupt.  Please try again.");
        EXPECT_EQ(classesOf(list), QList<QByteArray>{"CLvRect:1"}) << cut;
    }
    CLvObList empty;
    // A single byte is too short even for the 16-bit count.
    EXPECT_FALSE(load(QByteArray::fromHex("01"), empty).ok);
}

TEST(ObjectList, DamagedRecordOfKnownClass)
{
    // The rectangle part's block end points past the data: the common part
    // still reads, so the object becomes a placeholder.
    ByteBuilder b;
    b.Word(2).NewClass("CLvRect");
    BeginRecord(b, withId(1));
    // Written in place of the block's Open, so the false end stands where the loader looks for the
    // part's end.
    b.Int(0x7FFFFFF0).Ints({2, 0, 0, -1});
    // The outer block still gets its true end, from which the loader can go on to the second
    // record.
    b.Close();
    b.OldClass(1);
    rectRecord(b, 2);
    CLvObList list;
    const auto result = load(b.bytes, list);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(classesOf(list), (QList<QByteArray>{"CLvUnknown(CLvRect):1", "CLvRect:2"}));
}

TEST(ObjectList, ObjectBackReferenceIsCorrupt)
{
    ByteBuilder b;
    b.Word(2).NewClass("CLvRect");
    rectRecord(b, 1);
    // Index 1 is the class and 2 its object. An entry that points to an object already loaded is
    // refused, and the list keeps that object once.
    b.Word(2); // the first object again
    CLvObList list;
    EXPECT_FALSE(load(b.bytes, list).ok);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(ObjectList, HugeCountEndsAtTheData)
{
    ByteBuilder b;
    // 0xFFFF in the 16-bit count announces a 32-bit count, here 4294967280. Two null entries
    // follow and then the data ends, so the load must fail there without storing anything.
    b.Word(0xFFFF).Int(0xFFFFFFF0u).Word(0).Word(0);
    CLvObList list;
    EXPECT_FALSE(load(b.bytes, list).ok);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(ObjectList, AMapOfEveryClassLoadsWithoutWarning)
{
    CLvObList written;
    int id = 1;
    for (const QByteArray& name : MapObjectClassNames()) {
        if (name == "CLvUnknown")
            continue; // stands only where a record cannot be read
        std::unique_ptr<ArchiveObject> made = CreateMapObject(name);
        ASSERT_NE(made, nullptr) << name.constData();
        // release gives up ownership; it passes to the list through the unique_ptr handed to
        // AddTail.
        auto* object = dynamic_cast<CLvObject*>(made.release());
        ASSERT_NE(object, nullptr) << name.constData();
        // Distinct IDs let the final comparison notice lost or swapped objects, not just wrong
        // classes.
        object->ID = id++;
        written.AddTail(std::unique_ptr<CLvObject>(object));
    }
    // The loop above covers what the factory lists, so a class missing from that list would go
    // unnoticed without these names.
    for (const char* name : {"CLvButton", "CLvEditCtrl", "CLvCombo", "CLvListCtrl", "CLvRadioButton", "CLvListBox", "CLvDatePicker", "CLvImage", "CLvTab", "CLvTreeCtrl", "CLvMap", "CLvXListCtrl"})
        EXPECT_TRUE(MapObjectClassNames().contains(name)) << name;
    const QByteArray bytes = WithStoreArchive([&](Archive& ar) { written.Store(ar); });
    CLvObList list;
    const auto result = load(bytes, list);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.unknownCount, 0);
    EXPECT_TRUE(result.warning.isEmpty());
    EXPECT_EQ(classesOf(list), classesOf(written));
}

TEST(UnknownRecord, ClassPartsMoveAsAChainOfBlocks)
{
    // Two parts read at offset 100: [end 112: version, one int] [end 120: version]
    ByteBuilder parts;
    // The first part fills offsets 100 to 112 and the second 112 to 120, 20 bytes in all. Each
    // begins with the absolute offset of its end, so moving by 8 turns 112 into 120 and 120 into
    // 128, while versions and contents stay.
    parts.Int(112).Int(2).Int(7).Int(120).Int(1);
    const QByteArray bytes = parts.bytes.left(20);
    ByteBuilder movedBy8;
    movedBy8.Int(120).Int(2).Int(7).Int(128).Int(1);
    struct Case
    {
        const char* name;
        QByteArray parts;
        qint64 delta;
        std::optional<QByteArray> expected;
    };
    ByteBuilder pastEnd, backwards;
    pastEnd.Int(112).Int(2).Int(7).Int(200).Int(1);
    backwards.Int(102).Int(2).Int(7).Int(120).Int(1);
    // nullopt means the chain does not fit the bytes, whereas having no parts at all is a valid,
    // empty result. The end 200 lies behind the record's 120; the end 102 falls inside the marker
    // at 100 to 104; and 18 bytes stop at 118, short of the second end.
    const Case cases[] = {
        {"moved on", bytes, 8, movedBy8.bytes.left(20)},
        {"in place", bytes, 0, bytes},
        {"no parts", {}, 8, QByteArray()},
        {"an end past the record", pastEnd.bytes.left(20), 8, std::nullopt},
        {"an end inside its own marker", backwards.bytes.left(20), 8, std::nullopt},
        {"a short tail", bytes.left(18), 8, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLvUnknown::MovedClassParts(c.parts, 100, c.delta), c.expected) << c.name;
}
