#pragma once

#include <QDialog>

#include "UploadProgress.h"

class QLabel;
class QProgressBar;

// The modeless window that shows an upload's progress.
class CProgressClg : public QDialog, public UploadProgress
{
    Q_OBJECT
public:
    enum ControlId { IdBar = 41166, IdOperation = 41167, IdStatus = 41168 };

    CProgressClg(int total, const QByteArray& operation, QWidget* parent = nullptr);

    // Shows the window at position 0.
    void Create();
    void Step(int amount, bool relative) override;

    int Position() const { return m_position; }

private:
    int m_total;
    int m_position = 0;
    QProgressBar* m_bar;
    QLabel* m_status;
};
