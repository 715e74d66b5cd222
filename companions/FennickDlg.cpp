/*
 * Shows which file is being checked and how far the work has come, as the widget behind the
 * UpdateProgress interface. The caller opens it, reports each file with a percentage and closes
 * it. Each of these calls processes the pending events itself, so the dialog is repainted even
 * though the caller has not returned to the event loop.
 */
#include "FennickDlg.h"

#include <MessageBox.h>

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

CFennickDlg::CFennickDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Brindlepax"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Brindlepax has been updated,  verifying required files..."), this), 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Checking:"), this), 1, 0);
    m_file = new QLabel(this);
    // The control's number serves as its object name, here "1000", so the label can be found by
    // it.
    m_file->setObjectName(QString::number(IdcFile));
    layout->addWidget(m_file, 1, 1);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QString::number(IdcProgress));
    // The range matches the percent value that ShowFile() passes on unchanged.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    layout->addWidget(m_progress, 2, 0, 1, 2);

    // The window menu's About entry, as the dialog's context menu.
    auto* about = new QAction(QStringLiteral("&About fennick..."), this);
    connect(about, &QAction::triggered, this, [] {
        MessageBox::showCaptioned(QStringLiteral("About fennick"), QStringLiteral("fennick Version 1.0"));
    });
    addAction(about);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void CFennickDlg::Open()
{
    show();
    QCoreApplication::processEvents();
}

void CFennickDlg::ShowFile(const QString& name, int percent)
{
    m_file->setText(name);
    m_progress->setValue(percent);
    QCoreApplication::processEvents();
}

void CFennickDlg::Close()
{
    hide();
    QCoreApplication::processEvents();
}
