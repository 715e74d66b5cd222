/*
 * Keeps the log in the rows of the list widget alone: lines arrive as code page 1252 bytes, are
 * converted for display, and are converted back from the rows when read.
 */
#include "AutomationStatusDlg.h"

#include <Cp1252.h>

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CAutomationStatusDlg::CAutomationStatusDlg(QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("281"));
    setWindowTitle(QStringLiteral("Microsoft Automation Status"));
    m_list->setObjectName(QString::number(ListId));
    auto* clear = new QPushButton(QStringLiteral("Clear"), this);
    clear->setObjectName(QString::number(ClearId));
    connect(clear, &QPushButton::clicked, this, &CAutomationStatusDlg::OnClear);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(clear);
    resize(480, 320);
}

void CAutomationStatusDlg::AddLine(const QByteArray& line)
{
    m_list->addItem(FromCp1252(line));
}

void CAutomationStatusDlg::AddTransferLine(const QByteArray& line)
{
    // The count is tested before the line is added, so transfer lines alone fill the list to 501
    // rows; the next one leaves two, the notice and itself. AddLine applies no limit.
    if (m_list->count() > TransferLogLimit) {
        m_list->clear();
        AddLine("----Cleared Log Content");
    }
    AddLine(line);
}

QByteArrayList CAutomationStatusDlg::lines() const
{
    QByteArrayList result;
    for (int i = 0; i < m_list->count(); ++i)
        result.append(ToCp1252(m_list->item(i)->text()));
    return result;
}

void CAutomationStatusDlg::OnClear()
{
    m_list->clear();
}
