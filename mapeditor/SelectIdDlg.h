#pragma once

#include <QDialog>

class QSpinBox;

// "Select Specific ID": the ID of the object to select (1 to 99999).
class CSelectIDDlg : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IdNumber = 41200 };

    explicit CSelectIDDlg(QWidget* parent = nullptr);
    int Id() const;

private:
    QSpinBox* m_id;
};
