/*
 * Keeps a map's objects in order and moves them to and from an archive. Load appends to what the
 * list already holds, puts a placeholder where a record's class cannot be read, and reports the
 * outcome in a LoadResult instead of letting archive exceptions out. Store writes the count and
 * then the objects in list order, the form Load reads.
 */
#include "LvObList.h"

#include "Archive.h"
#include "LvObject.h"
#include "LvUnknown.h"

CLvObList::CLvObList() = default;
// Defined here because the header only forward-declares CLvObject, and unique_ptr needs the
// complete type to delete it.
CLvObList::~CLvObList() = default;

void CLvObList::AddTail(std::unique_ptr<CLvObject> object)
{
    m_objects.push_back(std::move(object));
}

std::unique_ptr<CLvObject> CLvObList::RemoveAt(int index)
{
    // The index must be in range. Moving the pointer out first leaves an empty slot to erase, so
    // the object survives and passes to the caller.
    std::unique_ptr<CLvObject> object = std::move(m_objects[size_t(index)]);
    m_objects.erase(m_objects.begin() + index);
    return object;
}

void CLvObList::RemoveAll()
{
    m_objects.clear();
}

CLvObList::LoadResult CLvObList::Load(Archive& ar)
{
    LoadResult result;
    std::uint32_t count = 0;
    try {
        count = ar.ReadCount();
    } catch (const CArchiveException&) {
        result.ok = false;
    }
    // Every object takes at least its 2-byte tag, so the loop ends at the end
    // of the data whatever the count says.
    for (std::uint32_t i = 0; result.ok && i < count; ++i) {
        try {
            std::unique_ptr<ArchiveObject> read = ar.ReadObject();
            if (!read)
                continue; // a null entry holds no object
            // Ownership moves to the list only after the cast succeeds; an object of another kind
            // is destroyed with read.
            if (auto* object = dynamic_cast<CLvObject*>(read.get())) {
                read.release();
                m_objects.emplace_back(object);
            }
            continue;
        } catch (const CArchiveException&) {
        }
        ++result.unknownCount;
        if (!ar.HasFailedRecord()) {
            result.ok = false;
            break;
        }
        auto unknown = std::make_unique<CLvUnknown>();
        unknown->KeepClass(ar.FailedClassName(), ar.FailedSchema());
        try {
            ar.ReadInPlaceOfFailed(*unknown);
            m_objects.push_back(std::move(unknown));
        } catch (const CArchiveException&) {
            result.ok = false;
        }
    }
    // Corruption outranks unknown objects: with one placeholder and then a broken record, only the
    // corrupt warning is given.
    if (!result.ok)
        result.warning = kCorruptMapWarning;
    else if (result.unknownCount > 0)
        result.warning = kUnknownObjectsWarning;
    return result;
}

void CLvObList::Store(Archive& ar) const
{
    ar.WriteCount(std::uint32_t(m_objects.size()));
    for (const auto& object : m_objects)
        ar.WriteObject(object.get());
}
