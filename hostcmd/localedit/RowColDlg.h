#pragma once

#include <QDialog>

class QButtonGroup;

namespace localedit {

// "Mass Update Row/Col?" (dialog 225): whether a changed cursor cell
// applies to the edited control only (0), to all controls of its type (1)
// or to all controls and hot spots (2).
class CRowColDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int DialogId = 225;
    enum Scope { ThisOnly = 0, ThisType = 1, All = 2 };

    // The cells are counted from 1, as the dialog shows them.
    CRowColDlg(int oldRow, int oldColumn, int newRow, int newColumn, QWidget* parent = nullptr);

    int choice() const;

private:
    QButtonGroup* m_choice;
};

} // namespace localedit
