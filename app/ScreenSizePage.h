#pragma once

#include <PropertyPage.h>

class QButtonGroup;

// The Screen Size page (dialog 211): the maximised window's mode, 0 "May be
// Less than Full Screen", 1 "Full Screen with Title Bar and Menu", 2 "Full
// Screen"; -1 while none is chosen.
class CScreenSizePage : public CPropertyPage
{
    Q_OBJECT
public:
    enum ControlId { IdLessThanFull = 1083, IdFullWithTitle = 1084, IdFullScreen = 1085 };

    explicit CScreenSizePage(int mode, QWidget* parent = nullptr);
    int mode() const;

private:
    QButtonGroup* m_modes;
};
