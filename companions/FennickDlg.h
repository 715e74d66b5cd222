#pragma once

#include "UpdateProgress.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// The small progress dialog shown while updates are looked for and installed.
class CFennickDlg : public QDialog, public UpdateProgress
{
    Q_OBJECT

public:
    enum ControlId { IdcFile = 1000, IdcProgress = 1001 };

    explicit CFennickDlg(QWidget* parent = nullptr);

    void Open() override;
    void ShowFile(const QString& name, int percent) override;
    void Close() override;

private:
    QLabel* m_file = nullptr;
    QProgressBar* m_progress = nullptr;
};
