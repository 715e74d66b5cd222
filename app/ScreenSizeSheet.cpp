/*
 * Puts a single screen size page, held by value, into a sheet.
 */
#include "ScreenSizeSheet.h"

CScreenSizeSheet::CScreenSizeSheet(int mode, QWidget* parent)
    : CPropertySheet(tr("Options"), parent), m_page(mode)
{
    AddPage(&m_page);
}
