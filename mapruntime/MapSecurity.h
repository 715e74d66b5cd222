#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <utility>
#include <vector>

// Map security records, the security file that stores them and the access
// answers of the map server and the host. Bytes in, values out; no file,
// socket or window inside, so the map server evaluates the same file with
// the same reader.

// An object's access: hidden and disabled, visible but disabled, usable.
enum MapAccessLevel { NoAccess = 0, ReadOnlyAccess = 1, FullAccess = 2 };
// The group lists of a record.
enum SecurityListType { FullAccessList = 0, ReadOnlyList = 1, SetSecurityList = 2 };

// Group codes are five characters: a longer entry counts by its first five.
QByteArray GroupCode(const QByteArray& entry);

// The security of one object: its own Full Access and Read Only lists.
class CSecuritySetting
{
public:
    CSecuritySetting() = default;
    CSecuritySetting(int id, QByteArray description);

    int GetId() const { return m_id; }
    // The object's description.
    const QByteArray& GetName() const { return m_description; }
    // Appends the list of the type (0 or 1) to out; other types give nothing.
    void GetList(int type, QByteArrayList* out) const;
    // Replaces the list of the type (0 or 1), each entry cut to its code.
    void SetList(int type, const QByteArrayList& list);

private:
    int m_id = -1;
    QByteArrayList m_full;
    QByteArrayList m_readOnly;
    QByteArray m_description;
};

// The security record of one map (the main map or a merged sub-map).
class CMapSecuritySetting
{
public:
    CMapSecuritySetting(int enabled, QByteArray name, QByteArray text);

    int GetEnabled() const { return m_enabled; }
    void SetEnabled(int enabled) { m_enabled = enabled; }
    // The map's name, also its security file's name.
    const QByteArray& GetName() const { return m_name; }
    // The map description.
    const QByteArray& GetText() const { return m_text; }
    void GetList(int type, QByteArrayList* out) const;
    void SetList(int type, const QByteArrayList& list);
    bool HasObject(int id) const { return FindObject(id) != nullptr; }
    const CSecuritySetting* FindObject(int id) const;
    CSecuritySetting* FindObject(int id);
    void AddSetting(const CSecuritySetting& setting) { m_settings.push_back(setting); }
    const std::vector<CSecuritySetting>& Settings() const { return m_settings; }

private:
    QByteArrayList* list(int type);
    const QByteArrayList* list(int type) const;

    std::vector<CSecuritySetting> m_settings;
    int m_enabled = 0;
    QByteArray m_name;
    QByteArray m_text;
    QByteArrayList m_full;
    QByteArrayList m_readOnly;
    QByteArrayList m_setSecurity;
};

namespace MapSecurity {

// A text on one line: cut after every CR, each piece trimmed and followed by
// one blank.
QByteArray SingleLine(const QByteArray& text);
// The same without the last blank, for showing.
QByteArray ShownLine(const QByteArray& text);

// The security file of a record (format version 1, lines ending in LF).
QByteArray FormatSecurityFile(const CMapSecuritySetting& record);
// Reads a security file into the record: its enabled flag, its three lists
// and the lists of the objects it holds. With addObjects, objects the record
// does not hold are added; otherwise they are read and dropped.
void ParseSecurityFile(const QByteArray& file, CMapSecuritySetting* record, bool addObjects = false);

// The group list offered by the security dialogs, from a group-list text:
// one entry per LF-terminated line without its CR; the first empty line or
// a last line without LF ends the list.
QByteArrayList ParseGroupList(const QByteArray& text);

// An access answer: "nosec" (full access for every object), "nofile" (read
// only for every object) or the user's set-security permission followed by
// pairs of lines, object ID and level. Text after the last LF does not count.
struct SecurityAnswer
{
    enum Kind { Nothing, NoSecurity, NoFile, Levels }; // Nothing: not even line 0
    Kind kind = Nothing;
    int permission = 0;
    std::vector<std::pair<int, int>> levels; // object ID, level
};
SecurityAnswer ParseSecurityAnswer(const QByteArray& text);

} // namespace MapSecurity
