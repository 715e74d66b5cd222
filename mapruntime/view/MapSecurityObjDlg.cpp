/*
 * Lets the user share groups from one pool between an object's two access lists. The constructor
 * fills the pool, lets both lists draw their current entries from it, and only then lays the
 * widgets out; OK and Cancel just end the dialog. The caller's data is kept as a copy, and Result
 * reads the lists from the widgets, so it must be called while the dialog still exists.
 */
#include "MapSecurityObjDlg.h"

#include "MapSecurityDlgParts.h"

#include <Cp1252.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

using namespace MapSecurityDlgIds;

namespace {

QLabel* Text(int id, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(SecurityIdName(id));
    // Plain text keeps angle brackets in a map's or object's description from being read as
    // markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

CObjSecurityDlg::CObjSecurityDlg(const ObjSecurityDlgData& data, QWidget* parent) : QDialog(parent), m_data(data)
{
    setObjectName(SecurityIdName(IdDialog));
    setWindowTitle(QStringLiteral("Object Security Settings"));
    QListWidget* pool = MakeSecurityList(GroupPool, this);
    FillGroupPool(pool, data.groups);
    m_full = new SecurityListMovers(pool, FullAccess, this);
    m_readOnly = new SecurityListMovers(pool, ReadOnly, this);
    // The pool must be full by now, since Fill only takes lines it finds there. Full access draws
    // first: a group named in both lists, with one line in the pool, ends up there and is dropped
    // from read only.
    m_full->Fill(data.full);
    m_readOnly->Fill(data.readOnly);

    auto* texts = new QFormLayout;
    texts->addRow(QStringLiteral("Map Name:"), Text(IdMapName, FromCp1252(data.mapName), this));
    texts->addRow(QStringLiteral("Map Description:"), Text(IdMapText, FromCp1252(data.mapText), this));
    texts->addRow(QStringLiteral("Object ID:"), Text(IdObjectId, FromCp1252(data.objectId), this));
    texts->addRow(Text(IdObjectDescription,
                       QStringLiteral("Object Description: ") + FromCp1252(data.objectDescription), this));
    auto* lists = new QHBoxLayout;
    lists->addWidget(SecurityGroupBox(QStringLiteral("Groups"), {pool}, this));
    auto* right = new QVBoxLayout;
    right->addWidget(SecurityGroupBox(QStringLiteral("Full Access List"), {m_full->Buttons(), m_full->List()}, this));
    right->addWidget(
        SecurityGroupBox(QStringLiteral("Read Only Access List"), {m_readOnly->Buttons(), m_readOnly->List()}, this));
    lists->addLayout(right);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addLayout(lists);
    layout->addWidget(buttons);
}

ObjSecurityDlgData CObjSecurityDlg::Result() const
{
    // Starting from the copy carries the names, id and groups through unchanged.
    ObjSecurityDlgData result = m_data;
    result.full = m_full->Result();
    result.readOnly = m_readOnly->Result();
    return result;
}
