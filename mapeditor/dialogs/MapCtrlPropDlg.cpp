#include "MapCtrlPropDlg.h"

#include <QCheckBox>
#include <QLineEdit>

#include "ControlIds.h"

using namespace ControlId;

CMapCtrlPropDlg::CMapCtrlPropDlg(QWidget* parent)
    : PropertyDialog(2168, QStringLiteral("Map Control Properties"), parent)
{
    CommonLayout layout;
    layout.securityExempt = layout.tabStop = layout.itemTextButtons = false;
    AddCommonBlock(layout);
    honoursFocusRequest = false;
    QBoxLayout* row = AddRow();
    QCheckBox* autoLoadBox = NewCheck(AutoLoad, QStringLiteral("Auto-load map"), row);
    BindCheck(autoLoadBox, &autoLoad);
    BindText(NewEdit(MapName, row), &mapName);
    connect(autoLoadBox, &QCheckBox::clicked, this, &CMapCtrlPropDlg::AutoLoadRule);
}

void CMapCtrlPropDlg::OnInitDialog()
{
    PropertyDialog::OnInitDialog();
    AutoLoadRule();
}

void CMapCtrlPropDlg::AutoLoadRule()
{
    const bool on = Ticked(ControlAs<QCheckBox>(AutoLoad));
    Control(MapName)->setEnabled(on);
}
