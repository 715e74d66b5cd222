/*
 * Lets the user move groups between pools and three access lists and returns the outcome as a new
 * data record. The constructor fills the pools and then the lists from the given data, while
 * Result reads the lists back. The check box enables or disables the pools and lists together
 * without changing what they hold.
 */
#include "MapSecurityDlg.h"

#include "MapSecurityDlgParts.h"

#include <Cp1252.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

using namespace MapSecurityDlgIds;

namespace {

QLabel* Text(int id, const QByteArray& text, QWidget* parent)
{
    auto* label = new QLabel(FromCp1252(text), parent);
    label->setObjectName(SecurityIdName(id));
    // Map names and descriptions are shown literally, even where they contain markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

CMapSecurityDlg::CMapSecurityDlg(const MapSecurityDlgData& data, QWidget* parent)
    : QDialog(parent), m_data(data)
{
    setObjectName(SecurityIdName(IdDialog));
    setWindowTitle(QStringLiteral("Map Security Settings"));
    m_enable = new QCheckBox(QStringLiteral("&Enable Security On This Map"), this);
    m_enable->setObjectName(SecurityIdName(IdEnable));
    m_enable->setChecked(data.enabled);
    m_pool = MakeSecurityList(GroupPool, this);
    m_setPool = MakeSecurityList(SetSecurityPool, this);
    // Both pools offer the same groups, and they are filled before the lists that draw on them.
    FillGroupPool(m_pool, data.groups);
    FillGroupPool(m_setPool, data.groups);
    // Full access and read only share m_pool, which is what keeps a group from being in both;
    // giving either a pool of its own would break that.
    m_full = new SecurityListMovers(m_pool, FullAccess, this);
    m_readOnly = new SecurityListMovers(m_pool, ReadOnly, this);
    m_setSecurity = new SecurityListMovers(m_setPool, IdSetSecurity, this);
    m_full->Fill(data.full);
    m_readOnly->Fill(data.readOnly);
    m_setSecurity->Fill(data.setSecurity);

    auto* texts = new QFormLayout;
    texts->addRow(QStringLiteral("Map Name:"), Text(IdMapName, data.mapName, this));
    texts->addRow(QStringLiteral("Map Description:"), Text(IdMapText, data.mapText, this));
    auto* lists = new QGridLayout;
    // The pools span all three rows of the left column, beside the lists stacked on the right.
    lists->addWidget(SecurityGroupBox(QStringLiteral("Groups"), {m_pool, m_setPool}, this), 0, 0, 3, 1);
    lists->addWidget(SecurityGroupBox(QStringLiteral("Full Access List"), {m_full->Buttons(), m_full->List()}, this), 0, 1);
    lists->addWidget(
        SecurityGroupBox(QStringLiteral("Read Only Access List"), {m_readOnly->Buttons(), m_readOnly->List()}, this),
        1, 1);
    lists->addWidget(SecurityGroupBox(QStringLiteral("Set Security List"),
                                      {m_setSecurity->Buttons(), m_setSecurity->List()}, this),
                     2, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addWidget(m_enable);
    layout->addLayout(lists);
    layout->addWidget(buttons);
    connect(m_enable, &QCheckBox::toggled, this, &CMapSecurityDlg::applyEnableState);
    // The check box got its state before the signal was connected, so the first state has to be
    // applied by hand.
    applyEnableState();
}

void CMapSecurityDlg::applyEnableState()
{
    const bool on = m_enable->isChecked();
    m_pool->setEnabled(on);
    m_setPool->setEnabled(on);
    for (SecurityListMovers* m : {m_full, m_readOnly, m_setSecurity})
        m->SetEnabled(on);
}

MapSecurityDlgData CMapSecurityDlg::Result() const
{
    // Starting from the copy of the input carries the map name, description and offered groups
    // through unchanged. The lists are returned even when security is switched off, and the values
    // reflect the current widgets after Cancel as well, so the caller has to look at the dialog's
    // result first.
    MapSecurityDlgData result = m_data;
    result.enabled = m_enable->isChecked();
    result.full = m_full->Result();
    result.readOnly = m_readOnly->Result();
    result.setSecurity = m_setSecurity->Result();
    return result;
}
