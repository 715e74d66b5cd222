#pragma once

#include <QDialog>

class QButtonGroup;

// View > Size...: the sheet with the Screen Size page, whose radio buttons
// choose the maximised window's mode (0 "May be Less than Full Screen",
// 1 "Full Screen with Title Bar and Menu", 2 "Full Screen").
class CScreenSizeSheet : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IdLessThanFull = 1083, IdFullWithTitle = 1084, IdFullScreen = 1085 };

    CScreenSizeSheet(int mode, QWidget* parent = nullptr);
    // The chosen mode, -1 when none is chosen.
    int mode() const;

private:
    QButtonGroup* m_modes;
};
