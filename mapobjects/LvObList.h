#pragma once

#include <QByteArray>
#include <memory>
#include <vector>

class Archive;
class CLvObject;

// The objects of a map in drawing order (back to front); owns them.
class CLvObList
{
public:
    CLvObList();
    ~CLvObList();
    CLvObList(const CLvObList&) = delete;
    CLvObList& operator=(const CLvObList&) = delete;

    int GetCount() const { return int(m_objects.size()); }
    bool IsEmpty() const { return m_objects.empty(); }
    CLvObject* GetAt(int index) const { return m_objects[size_t(index)].get(); }
    void AddTail(std::unique_ptr<CLvObject> object);
    std::unique_ptr<CLvObject> RemoveAt(int index);
    void RemoveAll();

    auto begin() const { return m_objects.begin(); }
    auto end() const { return m_objects.end(); }

    // How reading a list went; warning holds the text to show, if any.
    struct LoadResult
    {
        bool ok = true;
        int unknownCount = 0;
        QByteArray warning;
    };

    // Reads the list in its archive form and appends the objects. A record
    // that cannot be read becomes a CLvUnknown with its common part; a record
    // that cannot be read even so ends the list as corrupt, keeping the
    // objects read before it.
    LoadResult Load(Archive& ar);
    void Store(Archive& ar) const;

private:
    std::vector<std::unique_ptr<CLvObject>> m_objects;
};

inline constexpr char kUnknownObjectsWarning[] =
    "WARNING: this map contains objects I don't recognize.";
inline constexpr char kCorruptMapWarning[] = "WARNING: this map is corrupt.  Please try again.";
