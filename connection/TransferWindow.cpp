/*
 * Stacks the file text, a row with bar and percentage, and Cancel. The dialog is parent of all of
 * them and deletes them, so the returned pointers are borrowed and die with it. No signal is
 * connected here.
 */
#include "TransferWindow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TransferWindowControls BuildTransferWindow(QDialog& dialog)
{
    TransferWindowControls c;
    auto* layout = new QVBoxLayout(&dialog);
    c.fileText = new QLabel(QStringLiteral("filename"), &dialog);
    // The decimal id becomes the name, here "1005", so findChild can locate a control by its
    // number.
    c.fileText->setObjectName(QString::number(TransferWindowControls::FileTextId));
    c.progressBar = new QProgressBar(&dialog);
    c.progressBar->setObjectName(QString::number(TransferWindowControls::ProgressBarId));
    c.progressBar->setRange(0, 100);
    c.progressBar->setTextVisible(false);
    c.percentText = new QLabel(QStringLiteral("%"), &dialog);
    c.percentText->setObjectName(QString::number(TransferWindowControls::PercentTextId));
    c.cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    c.cancel->setObjectName(QString::number(TransferWindowControls::IdCancel));
    layout->addWidget(c.fileText);
    auto* row = new QHBoxLayout;
    // Stretch 1 gives the bar the row's spare width.
    row->addWidget(c.progressBar, 1);
    row->addWidget(c.percentText);
    layout->addLayout(row);
    layout->addWidget(c.cancel, 0, Qt::AlignHCenter);
    dialog.setModal(false);
    return c;
}
