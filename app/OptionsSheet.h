#pragma once

#include "FunctionPage.h"
#include "HelpPage.h"
#include "MapPage.h"
#include "MiscPage.h"
#include "ProgramsPage.h"
#include "ScreenSizePage.h"
#include "SoundsPage.h"

#include <ColorsPage.h>
#include <FontPage.h>
#include <PropertySheet.h>

#include <memory>

class CHalvaneView;
class IniFile;

// Tools > Options: the nine pages in their order. The sheet only shows
// them; whoever opens it reads the values back (OK stays shut while the
// Misc page holds a terminal number its field would not take, or the Maps
// page a port the user typed outside the map server ports).
class COptionsSheet : public CPropertySheet
{
    Q_OBJECT
public:
    struct Values
    {
        CFunctionPage::Values function;
        LogFont font;
        bool allowFontSize = true;
        bool usePropFont = false;
        QByteArray face;
        int screenMode = 1;
        CWPPage::Values programs;
        bool xlsRegistered = false;
        CSoundEvents sounds;
        CSoundsPage::Player play;
        MapPageValues maps;
        QByteArray helpServer;
        CMiscPage::Values misc;
    };

    COptionsSheet(CHalvaneView& view, IniFile& ini, const Values& values, QWidget* parent = nullptr);

    void accept() override;

    CFunctionPage function;
    CColorsPage colors;
    CFontPage font;
    CScreenSizePage screenSize;
    CWPPage programs;
    CSoundsPage sounds;
    CMapPage maps;
    CHelpPage help;
    CMiscPage misc;
};
