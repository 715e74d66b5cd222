/*
 * Edits whether a map control loads a map by itself and which one. The name field and Browse are
 * usable only while auto-load is ticked.
 */
#include "MapCtrlPropDlg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "ControlIds.h"
#include "Cp1252.h"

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
    connect(NewButton(Browse, QStringLiteral("Browse..."), row), &QPushButton::clicked, this,
            &CMapCtrlPropDlg::OnBrowse);
    // The clicked signal comes from the user and not from setting the tick in code, so
    // OnInitDialog has to apply the rule once itself.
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
    Control(Browse)->setEnabled(on);
}

void CMapCtrlPropDlg::OnBrowse()
{
    constexpr int kOpenMapMode = 0;
    QByteArray name;
    // With no chooser set, or when it returns false, the typed name stays.
    if (chooseOnServer && chooseOnServer(kOpenMapMode, this, &name))
        ControlAs<QLineEdit>(MapName)->setText(FromCp1252(name));
}
