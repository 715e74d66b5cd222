#pragma once

#include "PropertyContext.h"
#include "PropertyDialog.h"

// "Map Control Properties": auto-load and the map name.
class CMapCtrlPropDlg : public PropertyDialog
{
    Q_OBJECT
public:
    explicit CMapCtrlPropDlg(QWidget* parent);
    int autoLoad = 0;
    QByteArray mapName;
    // Browse... picks the map name here.
    PropertyContext::ServerChooser chooseOnServer;

protected:
    void OnInitDialog() override;

private:
    void AutoLoadRule();
    void OnBrowse();
};
