#pragma once

#include "PropertyDialog.h"

// "Tree Control Properties": the common block with signed geometry, Auto
// Expand and the (disabled) keyboard notification.
class CTreePropDlg : public PropertyDialog
{
    Q_OBJECT
public:
    explicit CTreePropDlg(QWidget* parent);
    int autoExpand = 0;
    int keyboardNotify = 0;
};
