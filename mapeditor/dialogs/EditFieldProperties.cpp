#include <QFontMetrics>

#include "EditDocument.h"
#include "EditPropDlg.h"
#include "LvEditCtrl.h"
#include "MessageBox.h"
#include "ObjectEditors.h"
#include "PropertyBinding.h"
#include "PropertyRun.h"
#include "RightJustifiedWidth.h"

namespace {

constexpr const char* kPctxWarning = "WARNING: Data exchange between Unix and edit controls\nvia PCTX/PCRX "
                                     "is unreliable.  Update your program to\n"
                                     "handle an event per line ASAP and uncheck this option";

using EditField = PropertyBinding<CEditPropDlg, CLvEditCtrl>;
constexpr EditField kEditFields[] = {
    EditField::Of<&CEditPropDlg::picClause, &CLvEditCtrl::picclause>(),
    EditField::Of<&CEditPropDlg::justify, &CLvEditCtrl::justify>(),
    EditField::Of<&CEditPropDlg::richEdit, &CLvEditCtrl::richedit>(),
    EditField::Of<&CEditPropDlg::detectUrl, &CLvEditCtrl::detectURL>(),
    EditField::Of<&CEditPropDlg::multiline, &CLvEditCtrl::multiline>(),
    EditField::Of<&CEditPropDlg::pctx, &CLvEditCtrl::pctx>(),
    EditField::Of<&CEditPropDlg::limitCols, &CLvEditCtrl::limitcols>(),
    EditField::Of<&CEditPropDlg::maxCols, &CLvEditCtrl::maxcols>(),
    EditField::Of<&CEditPropDlg::limitRows, &CLvEditCtrl::limitrows>(),
    EditField::Of<&CEditPropDlg::maxLines, &CLvEditCtrl::maxlines>(),
    EditField::Of<&CEditPropDlg::font, &CLvEditCtrl::logFont>(),
    EditField::Of<&CEditPropDlg::enterTab, &CLvEditCtrl::entertab>(),
    EditField::Of<&CEditPropDlg::trackLoc, &CLvEditCtrl::trackloc>(),
    EditField::Of<&CEditPropDlg::masked, &CLvEditCtrl::masked>(),
    EditField::Of<&CEditPropDlg::inputMask, &CLvEditCtrl::inputmask>(),
    EditField::Of<&CEditPropDlg::autoTab, &CLvEditCtrl::autotab>(),
    EditField::Of<&CEditPropDlg::allowSpaces, &CLvEditCtrl::allowspaces>(),
    EditField::Of<&CEditPropDlg::startModified, &CLvEditCtrl::startmodified>(),
};

void WarnAboutPctx(const CLvEditCtrl& edit, QWidget* parent)
{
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
    dialog.password = (edit.style & 32) ? 1 : 0;
    if (!RunPropertyDialog(dialog, edit, context, Always)) {
        WarnAboutPctx(edit, context.parent);
        return false;
    }
    CommonTo(edit, dialog.common);
    StoreFields(kEditFields, edit, dialog);
    edit.style = dialog.password ? 32 : 0;
    WarnAboutPctx(edit, context.parent);
    if (edit.justify == 1) {
        const QFontMetrics metrics(CLvObject::MakeFont(context.document.Header().mapFont, false));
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
