/*
 * Builds one dialog for two kinds of button, with the constructor's flag choosing the title and
 * which of two check boxes is visible.
 */
#include "RadioPropDlg.h"

#include <QCheckBox>
#include <QLineEdit>

#include "ControlIds.h"

using namespace ControlId;

CRadioPropDlg::CRadioPropDlg(bool radio, QWidget* parent)
    : PropertyDialog(
          2164, radio ? QStringLiteral("Radio Button Properties") : QStringLiteral("Checkbox Properties"),
          parent)
{
    CommonLayout layout;
    // Width and height below 13 are refused on OK.
    layout.size = NumberRule::Between(13, 9999);
    layout.heightId = TallHeight;
    layout.securityCaption = QStringLiteral("Securitry Exempt");
    AddCommonBlock(layout);
    QBoxLayout* row = AddRow();
    QLineEdit* captionEdit = NewEdit(Caption, row, QStringLiteral("Caption"));
    BindText(captionEdit, &caption);
    // Leaving the caption field makes a changed caption, without mnemonics, the description at
    // once.
    DescribeOnLeave(captionEdit, &caption, true);
    QCheckBox* groupBox = NewCheck(Group, QStringLiteral("Group"), row);
    QCheckBox* leftBox = NewCheck(LeftText, QStringLiteral("Text on left"), row);
    BindCheck(groupBox, &group);
    BindCheck(leftBox, &leftText);
    // The hidden box stays bound, so UpdateData still carries its value both ways.
    groupBox->setVisible(radio);
    leftBox->setVisible(!radio);
}
