#pragma once

#include "ScreenSizePage.h"

#include <PropertySheet.h>

// View > Size...: the Options sheet with the Screen Size page alone.
class CScreenSizeSheet : public CPropertySheet
{
    Q_OBJECT
public:
    enum ControlId {
        IdLessThanFull = CScreenSizePage::IdLessThanFull,
        IdFullWithTitle = CScreenSizePage::IdFullWithTitle,
        IdFullScreen = CScreenSizePage::IdFullScreen,
    };

    CScreenSizeSheet(int mode, QWidget* parent = nullptr);
    // The chosen mode, -1 when none is chosen.
    int mode() const { return m_page.mode(); }

private:
    CScreenSizePage m_page;
};
