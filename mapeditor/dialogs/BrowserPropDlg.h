#pragma once

#include "PropertyDialog.h"

// "Browser Properties": the common block (any unsigned numbers, no
// security box, no item text buttons) and the file or address the pane
// opens.
class CLvBrowserPropDlg : public PropertyDialog
{
    Q_OBJECT
public:
    explicit CLvBrowserPropDlg(QWidget* parent);
    QByteArray url;
};
