#include <QFontMetrics>

#include "EditDocument.h"
#include "EditPropDlg.h"
#include "LvEditCtrl.h"
#include "MessageBox.h"
#include "ObjectEditors.h"
#include "ObjectFont.h"
#include "PropertyRun.h"
#include "RightJustifiedWidth.h"

namespace {

constexpr const char* kPctxWarning = "WARNING: Data exchange between Unix and edit controls\nvia PCTX/PCRX "
                                     "is unreliable.  Update your program to\n"
                                     "handle an event per line ASAP and uncheck this option";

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
    dialog.picClause = edit.picclause;
    dialog.justify = edit.justify;
    dialog.richEdit = edit.richedit;
    dialog.detectUrl = edit.detectURL;
    dialog.multiline = edit.multiline;
    dialog.pctx = edit.pctx;
    dialog.limitCols = edit.limitcols;
    dialog.maxCols = edit.maxcols;
    dialog.limitRows = edit.limitrows;
    dialog.maxLines = edit.maxlines;
    dialog.font = edit.logFont;
    dialog.password = (edit.style & 32) ? 1 : 0;
    dialog.enterTab = edit.entertab;
    dialog.trackLoc = edit.trackloc;
    dialog.masked = edit.masked;
    dialog.inputMask = edit.inputmask;
    dialog.autoTab = edit.autotab;
    dialog.allowSpaces = edit.allowspaces;
    dialog.startModified = edit.startmodified;
    if (!RunPropertyDialog(dialog, edit, context, Always)) {
        WarnAboutPctx(edit, context.parent);
        return false;
    }
    CommonTo(edit, dialog.common);
    edit.picclause = dialog.picClause;
    edit.justify = dialog.justify;
    edit.richedit = dialog.richEdit;
    edit.detectURL = dialog.detectUrl;
    edit.multiline = dialog.multiline;
    edit.pctx = dialog.pctx;
    edit.limitcols = dialog.limitCols;
    edit.maxcols = dialog.maxCols;
    edit.limitrows = dialog.limitRows;
    edit.maxlines = dialog.maxLines;
    edit.logFont = dialog.font;
    edit.style = dialog.password ? 32 : 0;
    edit.entertab = dialog.enterTab;
    edit.trackloc = dialog.trackLoc;
    edit.masked = dialog.masked;
    edit.inputmask = dialog.inputMask;
    edit.autotab = dialog.autoTab;
    edit.allowspaces = dialog.allowSpaces;
    edit.startmodified = dialog.startModified;
    WarnAboutPctx(edit, context.parent);
    if (edit.justify == 1) {
        const QFontMetrics metrics(MakeFont(context.document.Header().mapFont, false));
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
