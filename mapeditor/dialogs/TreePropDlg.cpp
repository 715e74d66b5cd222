/*
 * Builds the tree control's property dialog in its constructor, binding two check boxes to public
 * fields next to the common block.
 */
#include "TreePropDlg.h"

#include <QCheckBox>

#include "ControlIds.h"

using namespace ControlId;

CTreePropDlg::CTreePropDlg(QWidget* parent)
    : PropertyDialog(2199, QStringLiteral("Tree Control Properties"), parent)
{
    CommonLayout layout;
    layout.id = NumberRule::Unsigned();
    layout.position = layout.size = NumberRule::Signed();
    AddCommonBlock(layout);
    honoursFocusRequest = false;
    QBoxLayout* row = AddRow();
    BindCheck(NewCheck(AutoExpand, QStringLiteral("Auto Expand"), row), &autoExpand);
    QCheckBox* keyboard = NewCheck(TreeKeyboardNotify, QStringLiteral("Keyboard Nofitication"), row);
    BindCheck(keyboard, &keyboardNotify);
    // The box still shows the bound value, but the user cannot change it.
    keyboard->setEnabled(false);
}
