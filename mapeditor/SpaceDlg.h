#pragma once

#include <QDialog>

class QRadioButton;
class QSpinBox;

// Spacing Options: space evenly (0) or with a fixed gap (1) of -999 to 999
// pixels between objects.
class CSpaceDlg : public QDialog
{
    Q_OBJECT
public:
    CSpaceDlg(int option, int gap, QWidget* parent = nullptr);

    int Option() const;
    int Gap() const;

private:
    void enableGap();

    QRadioButton* m_evenly;
    QRadioButton* m_fixed;
    QSpinBox* m_gap;
};
