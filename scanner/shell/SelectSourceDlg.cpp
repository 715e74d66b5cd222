/*
 * Shows a list of source names and returns the text of the current row. OK and a double click both
 * accept; the caller checks the dialog's result, since source() also answers after Cancel.
 */
#include "SelectSourceDlg.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

CSelectSourceDlg::CSelectSourceDlg(const QStringList& sources, const QString& current, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select Source"));
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("sources"));
    m_list->addItems(sources);
    // A name that is not in the list has index -1, which max() turns into row 0. An empty list has
    // no current item, and source() then returns an empty string.
    m_list->setCurrentRow(std::max(0, int(sources.indexOf(current))));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

QString CSelectSourceDlg::source() const
{
    return m_list->currentItem() ? m_list->currentItem()->text() : QString();
}
