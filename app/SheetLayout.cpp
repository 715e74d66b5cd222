/*
 * Parents the button box and the layout to the sheet, so Qt deletes them with it, and wires the
 * buttons to the dialog's accept and reject.
 */
#include "SheetLayout.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

void LayOutSheet(QDialog& sheet, QTabWidget* pages)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &sheet);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &sheet, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &sheet, &QDialog::reject);
    auto* layout = new QVBoxLayout(&sheet);
    layout->addWidget(pages);
    layout->addWidget(buttons);
}
