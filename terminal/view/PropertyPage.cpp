/*
 * Tracks a page's edit state: the modified flag follows SetModified, which signals real changes
 * only, while m_changed stays set once true.
 */
#include "PropertyPage.h"

CPropertyPage::CPropertyPage(const QString& title, int dialogId, QWidget* parent)
    : QWidget(parent), m_title(title)
{
    setObjectName(QString::number(dialogId));
}

void CPropertyPage::SetModified(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    m_changed = m_changed || modified;
    emit modifiedChanged(modified);
}
