#pragma once

#include <QByteArray>
#include <QDialog>

class QListWidget;

// "Microsoft Automation Status": the log of what the client asked of the
// office programs and of the host's transfers (template 281, list 1337,
// button 1338 "Clear"). Created hidden with the session.
class CAutomationStatusDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ListId = 1337;
    static constexpr int ClearId = 1338;
    // A transfer log line added to a longer list empties it first.
    static constexpr int TransferLogLimit = 500;

    explicit CAutomationStatusDlg(QWidget* parent = nullptr);

    void AddLine(const QByteArray& line);
    // A transfer's line: a list above the limit is emptied first and gets
    // "----Cleared Log Content".
    void AddTransferLine(const QByteArray& line);
    QByteArrayList lines() const;
    void OnClear();

private:
    QListWidget* m_list;
};
