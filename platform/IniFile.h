#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

// A private-profile (INI) file with the semantics the system relies on:
// sections and keys match without regard to case, the first match wins,
// blanks around names and values are trimmed, a missing file or key gives the
// default, and a write changes only its own line, keeping every other line
// and comment. New keys go to the end of their section, new sections to the
// end of the file. Every call reads the file afresh and every write replaces
// it atomically under a lock, so several writers lose nothing.
class IniFile
{
public:
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    // Files created by this object get owner-only permissions.
    void setOwnerOnly(bool ownerOnly) { m_ownerOnly = ownerOnly; }

    QByteArray readString(const QByteArray& section, const QByteArray& key,
                          const QByteArray& defaultValue = {}) const;
    // The value's leading decimal number; 0 when it has none, the default when
    // the key is missing.
    int readInt(const QByteArray& section, const QByteArray& key, int defaultValue) const;
    bool hasKey(const QByteArray& section, const QByteArray& key) const;
    bool hasSection(const QByteArray& section) const;
    QByteArrayList keys(const QByteArray& section) const;
    QByteArrayList sections() const;

    bool writeString(const QByteArray& section, const QByteArray& key, const QByteArray& value);
    bool writeInt(const QByteArray& section, const QByteArray& key, int value);
    // Adds an empty section at the end unless the file has one of that name.
    bool addSection(const QByteArray& section);
    bool deleteKey(const QByteArray& section, const QByteArray& key);
    bool deleteSection(const QByteArray& section);

    // The process's profile: the file that the application's own settings go
    // to (halvane.ini for the client). Set once at start-up.
    static void setProfile(const QString& path);
    static IniFile& profile();

private:
    struct Lines;
    Lines load() const;
    template <typename Edit> bool modify(Edit edit);

    QString m_path;
    bool m_ownerOnly = false;
};
