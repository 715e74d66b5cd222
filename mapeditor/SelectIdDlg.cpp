/*
 * A small form around one spin box, whose value the caller reads through Id after the dialog
 * closes.
 */
#include "SelectIdDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

CSelectIDDlg::CSelectIDDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("2197"));
    setWindowTitle(QStringLiteral("Select Specific ID"));
    m_id = new QSpinBox(this);
    m_id->setObjectName(QString::number(IdNumber));
    // The range also sets the starting value, since the spin box's default of 0 is raised to 1. Id
    // can therefore not return 0 or a negative number.
    m_id->setRange(1, 99999);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("ID to Select: "), m_id);
    form->addRow(buttons);
}

int CSelectIDDlg::Id() const
{
    return m_id->value();
}
