#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class IniFile;
class QAction;
class QMenu;

// The most recently opened names (session profiles, or maps in the editor),
// shown as numbered items of a menu.
class CRecentSiteList
{
public:
    CRecentSiteList(int firstNumber, QByteArray section, QByteArray entryFormat, int size,
                    int maxDisplayLength);
    virtual ~CRecentSiteList() = default;

    virtual void RemoveSite(const QByteArray& name);
    virtual void Remove(int index);
    virtual void Add(const QByteArray& name);
    // Fills the menu: the placeholder item (the first recent item) stands for
    // the list; recent items get command ids firstId + i in their data.
    virtual void UpdateMenu(QMenu& menu, QAction& placeholder, int firstId);
    virtual void ReadList(const IniFile& ini);
    virtual void WriteList(IniFile& ini) const;

    bool GetDisplayName(int index, QByteArray& out) const;
    int GetSize() const { return int(m_entries.size()); }
    const QByteArray& operator[](int index) const { return m_entries[index]; }

    // The menu texts of the non-empty entries: "&%d " and the name with every
    // '&' doubled.
    QStringList MenuTexts() const;

private:
    QByteArray keyOf(int index) const;

    int m_firstNumber;
    QByteArray m_section;
    QByteArray m_entryFormat;
    int m_maxDisplayLength;
    QList<QByteArray> m_entries;
    QString m_originalMenuText;
    bool m_haveOriginalText = false;
    QList<QAction*> m_items;
};
