#pragma once

#include "PropertyDialog.h"

// "Date/Time Picker Properties": one of four display styles, its format
// shown read-only, and Start Modified.
class CDatePickerPropDlg : public PropertyDialog
{
    Q_OBJECT
public:
    explicit CDatePickerPropDlg(QWidget* parent);
    int style = -1;
    QByteArray format = "MM'/'dd'/'yyy";
    int startModified = 0;

    static const char* FormatOfStyle(int style);

protected:
    void OnInitDialog() override;
};
