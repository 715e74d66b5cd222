#pragma once

#include "PropertyDialog.h"

// "Radio Button Properties" or "Checkbox Properties": caption, the group
// flag (radio buttons) or text on the left (check boxes).
class CRadioPropDlg : public PropertyDialog
{
    Q_OBJECT
public:
    CRadioPropDlg(bool radio, QWidget* parent);

    QByteArray caption;
    int group = 0;
    int leftText = 0;
};
