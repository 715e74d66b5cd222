/*
 * Runs the property dialog of an edit control and carries the values both ways. The table pairs
 * dialog members with the control's property rows and serves loading and storing alike, so one
 * entry covers both directions. The common block and the password flag travel beside it, the flag
 * as a bit of the control's style. The control is written after the dialog run succeeds, and the
 * warnings that follow then judge the new values.
 */
#include <QFontMetrics>

#include "EditDocument.h"
#include "EditPropDlg.h"
#include "LvEditCtrl.h"
#include "MessageBox.h"
#include "ObjectEditors.h"
#include "ObjectFont.h"
#include "MapObjectProperties.h"
#include "PropertyBinding.h"
#include "PropertyRun.h"
#include "RightJustifiedWidth.h"

namespace {

constexpr const char* kPctxWarning = "WARNING: Data exchange between Unix and edit controls\nvia PCTX/PCRX "
                                     "is unreliable.  Update your program to\n"
                                     "handle an event per line ASAP and uncheck this option";

using EditField = PropertyBinding<CEditPropDlg, CLvEditCtrl>;
constexpr EditField kEditFields[] = {
    EditField::Of<&CEditPropDlg::picClause, EditCtrlProperties::rows, "picclause">(),
    EditField::Of<&CEditPropDlg::justify, EditCtrlProperties::rows, "justify">(),
    EditField::Of<&CEditPropDlg::richEdit, EditCtrlProperties::rows, "richedit">(),
    EditField::Of<&CEditPropDlg::detectUrl, EditCtrlProperties::rows, "detectURL">(),
    EditField::Of<&CEditPropDlg::multiline, EditCtrlProperties::rows, "multiline">(),
    EditField::Of<&CEditPropDlg::pctx, EditCtrlProperties::rows, "pctx">(),
    EditField::Of<&CEditPropDlg::limitCols, EditCtrlProperties::rows, "limitcols">(),
    EditField::Of<&CEditPropDlg::maxCols, EditCtrlProperties::rows, "maxcols">(),
    EditField::Of<&CEditPropDlg::limitRows, EditCtrlProperties::rows, "limitrows">(),
    EditField::Of<&CEditPropDlg::maxLines, EditCtrlProperties::rows, "maxlines">(),
    EditField::Of<&CEditPropDlg::font, EditCtrlProperties::rows, "font">(),
    EditField::Of<&CEditPropDlg::enterTab, EditCtrlProperties::rows, "entertab">(),
    EditField::Of<&CEditPropDlg::trackLoc, EditCtrlProperties::rows, "trackloc">(),
    EditField::Of<&CEditPropDlg::masked, EditCtrlProperties::rows, "masked">(),
    EditField::Of<&CEditPropDlg::inputMask, EditCtrlProperties::rows, "inputmask">(),
    EditField::Of<&CEditPropDlg::autoTab, EditCtrlProperties::rows, "autotab">(),
    EditField::Of<&CEditPropDlg::allowSpaces, EditCtrlProperties::rows, "allowspaces">(),
    EditField::Of<&CEditPropDlg::startModified, EditCtrlProperties::rows, "startmodified">(),
};

void WarnAboutPctx(const CLvEditCtrl& edit, QWidget* parent)
{
    // Both flags are needed: a pctx value left over on a control that is not a rich edit raises no
    // warning.
    if (edit.richedit && edit.pctx)
        MessageBox::show(QString::fromLatin1(kPctxWarning), MessageBox::Ok, MessageBox::Warning, parent);
}

} // namespace

bool EditEditProperties(CLvEditCtrl& edit, PropertyContext& context, int mode)
{
    CEditPropDlg dialog(context.parent);
    ApplyFocusMode(dialog, mode);
    dialog.common = CommonFrom(edit);
    LoadFields(kEditFields, dialog, edit);
    // Password has no entry in the table, so it is taken from the style here and put back by hand
    // after the run.
    dialog.password = (edit.style & 32) ? 1 : 0;
    // A run that fails leaves the control as it was, but the warning still appears if the stored
    // settings call for it.
    if (!RunPropertyDialog(dialog, edit, context, Always)) {
        WarnAboutPctx(edit, context.parent);
        return false;
    }
    CommonTo(edit, dialog.common);
    StoreFields(kEditFields, edit, dialog);
    edit.style = dialog.password ? 32 : 0;
    WarnAboutPctx(edit, context.parent);
    // 1 is the index of "Right" in the dialog's JUST list; left-justified fields are not measured.
    if (edit.justify == 1) {
        const QFontMetrics metrics(MakeFont(context.document.Header().mapFont, false));
        // If the sample text measures 260 pixels, charWidth is 10; a picture of 12 characters then
        // needs 120, and a control 100 wide brings up the warning. The values are already stored
        // by now, so the message informs and does not block.
        const int charWidth = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ ")) / 26;
        const int needed = PictureCharacters(edit.picclause) * charWidth;
        if (needed > edit.rect.Normalized().Width())
            MessageBox::show(QStringLiteral("WARNING: This control is not big enough to hold the necessary "
                                            "characters.  Minimum size needed is %1")
                                 .arg(needed),
                             MessageBox::Ok, MessageBox::Warning, context.parent);
    }
    return true;
}
