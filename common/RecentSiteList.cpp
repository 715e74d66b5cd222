#include "RecentSiteList.h"

#include "IniFile.h"

#include <QAction>
#include <QMenu>

CRecentSiteList::CRecentSiteList(int firstNumber, QByteArray section, QByteArray entryFormat,
                                 int size, int maxDisplayLength)
    : m_firstNumber(firstNumber), m_section(std::move(section)),
      m_entryFormat(std::move(entryFormat)), m_maxDisplayLength(maxDisplayLength),
      m_entries(size)
{
}

void CRecentSiteList::Add(const QByteArray& name)
{
    int at = 0;
    while (at < m_entries.size() - 1 && m_entries[at] != name)
        ++at;
    for (; at > 0; --at)
        m_entries[at] = m_entries[at - 1];
    if (!m_entries.isEmpty())
        m_entries[0] = name;
}

void CRecentSiteList::Remove(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    m_entries.removeAt(index);
    m_entries.append(QByteArray());
}

void CRecentSiteList::RemoveSite(const QByteArray& name)
{
    const int size = int(m_entries.size());
    m_entries.removeAll(name);
    m_entries.resize(size);
}

bool CRecentSiteList::GetDisplayName(int index, QByteArray& out) const
{
    if (index < 0 || index >= m_entries.size() || m_entries[index].isEmpty())
        return false;
    out = m_entries[index];
    return true;
}

QByteArray CRecentSiteList::keyOf(int index) const
{
    return QByteArray(m_entryFormat).replace("%d", QByteArray::number(index + 1));
}

void CRecentSiteList::ReadList(const IniFile& ini)
{
    for (int i = 0; i < m_entries.size(); ++i)
        m_entries[i] = ini.readString(m_section, keyOf(i));
}

void CRecentSiteList::WriteList(IniFile& ini) const
{
    ini.deleteSection(m_section);
    for (int i = 0; i < m_entries.size(); ++i)
        if (!m_entries[i].isEmpty())
            ini.writeString(m_section, keyOf(i), m_entries[i]);
}

QStringList CRecentSiteList::MenuTexts() const
{
    QStringList texts;
    int i = 0;
    for (const QByteArray& entry : m_entries) {
        if (entry.isEmpty())
            continue;
        const QString name = QString::fromLatin1(entry).replace(QLatin1Char('&'), QLatin1String("&&"));
        texts.append(QStringLiteral("&%1 ").arg((m_firstNumber + i + 1) % 100) + name);
        ++i;
    }
    return texts;
}

void CRecentSiteList::UpdateMenu(QMenu& menu, QAction& placeholder, int firstId)
{
    if (!m_haveOriginalText) {
        m_originalMenuText = placeholder.text();
        m_haveOriginalText = true;
    }
    qDeleteAll(m_items);
    m_items.clear();
    const QStringList texts = MenuTexts();
    placeholder.setVisible(texts.isEmpty());
    placeholder.setText(m_originalMenuText);
    placeholder.setEnabled(false);
    for (int i = 0; i < texts.size(); ++i) {
        auto* item = new QAction(texts[i], &menu);
        item->setData(firstId + i);
        menu.insertAction(&placeholder, item);
        m_items.append(item);
    }
}
