/*
 * Shows the printer names in a list and returns the picked one as local 8-bit bytes. The
 * constructor fills the list and preselects an entry; Choose runs the dialog modally over the
 * active window and reads the selection once it is accepted.
 */
#include "SlavePrinterDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

SlavePrinterDialog::SlavePrinterDialog(const QByteArrayList& printers, const QByteArray& current, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Print Setup"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QString::number(IdPrinterList));
    for (const QByteArray& name : printers) {
        auto* item = new QListWidgetItem(QString::fromLocal8Bit(name), m_list);
        if (name == current)
            m_list->setCurrentItem(item);
    }
    // When current matches no name byte for byte, the first printer is preselected, so that OK has
    // an item to return.
    if (!m_list->currentItem() && m_list->count() > 0)
        m_list->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // With an empty list there is nothing to accept, which leaves Cancel.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(m_list->count() > 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(m_list->count() > 0 ? tr("Printer:") : tr("No printers are installed."), this));
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

QByteArray SlavePrinterDialog::chosenPrinter() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->text().toLocal8Bit() : QByteArray();
}

std::optional<QByteArray> SlavePrinterDialog::Choose(const QByteArrayList& printers, const QByteArray& current)
{
    SlavePrinterDialog dialog(printers, current, QApplication::activeWindow());
    // An empty name counts as a cancel, so a returned value is never empty.
    if (dialog.exec() != QDialog::Accepted || dialog.chosenPrinter().isEmpty())
        return std::nullopt;
    return dialog.chosenPrinter();
}
