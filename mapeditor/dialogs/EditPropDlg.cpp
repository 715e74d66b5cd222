/*
 * Builds the edit control's property page and keeps its check boxes consistent while the user
 * clicks. The constructor binds each field to a public member, then connects the boxes to rule
 * methods that enable, disable or untick other controls. The rules read the state of the widgets,
 * not the members, so they can run once the base class has filled the page. They overlap on
 * purpose: a broad rule sets a group, and narrower ones called after it correct single controls,
 * which makes their order matter.
 */
#include "EditPropDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "ControlIds.h"
#include "LvObject.h"
#include "MessageBox.h"
#include "ObjectFont.h"
#include "PictureClause.h"
#include "SystemPickers.h"

using namespace ControlId;

CEditPropDlg::CEditPropDlg(QWidget* parent)
    : PropertyDialog(2146, QStringLiteral("Edit Control Properties"), parent)
{
    AddCommonBlock(CommonLayout{});
    QBoxLayout* row = AddRow();
    QLineEdit* pic = NewEdit(PicClause, row, QStringLiteral("PIC"));
    BindText(pic, &picClause);
    // Checked when the field loses focus, so a half-typed picture is not reported on each key.
    OnFocusLeave(pic, [this] { CheckPicture(); });
    QComboBox* just = NewCombo(Justify, row);
    NewLabel(QStringLiteral("JUST"), row);
    just->addItems({QStringLiteral("Left"), QStringLiteral("Right")});
    BindComboIndex(just, &justify);

    row = AddRow();
    BindCheck(NewCheck(RichEdit, QStringLiteral("Rich Edit Control"), row), &richEdit);
    BindCheck(NewCheck(DetectUrl, QStringLiteral("Auto URL Detection"), row), &detectUrl);
    BindCheck(NewCheck(Multiline, QStringLiteral("Multiline"), row), &multiline);
    BindCheck(NewCheck(Pctx, QStringLiteral("Update via PCTX/PCRX"), row), &pctx);
    row = AddRow();
    BindCheck(NewCheck(LimitCols, QStringLiteral("Column limit"), row), &limitCols);
    BindNumber(NewEdit(MaxCols, row), &maxCols, NumberRule::Between(1, 132));
    BindCheck(NewCheck(RowLimit, QStringLiteral("Row limit"), row), &limitRows);
    BindNumber(NewEdit(MaxLines, row), &maxLines, NumberRule::Between(1, 66));
    QPushButton* fontButton = NewButton(Font, QStringLiteral("font"), row);
    row = AddRow();
    BindCheck(NewCheck(Password, QStringLiteral("Password"), row), &password);
    BindCheck(NewCheck(EnterTab, QStringLiteral("Enter = Tab"), row), &enterTab);
    BindCheck(NewCheck(TrackLoc, QStringLiteral("Track Cursor Position"), row), &trackLoc);
    BindCheck(NewCheck(StartModified, QStringLiteral("Start Modified"), row), &startModified);
    row = AddRow();
    BindCheck(NewCheck(Masked, QStringLiteral("Input Mask"), row), &masked);
    BindText(NewEdit(InputMask, row, QStringLiteral("Input Mask:")), &inputMask);
    BindCheck(NewCheck(AutoTab, QStringLiteral("Auto Tab Mode"), row), &autoTab);
    BindCheck(NewCheck(AllowSpaces, QStringLiteral("Allow Spaces"), row), &allowSpaces);

    // clicked is emitted for the user's clicks and not for setChecked, so a rule that ticks or
    // unticks another box starts no further rule. Where one must follow, it is called directly.
    connect(Box(RichEdit), &QCheckBox::clicked, this, &CEditPropDlg::RichEditRule);
    connect(Box(LimitCols), &QCheckBox::clicked, this, &CEditPropDlg::ColumnLimitRule);
    connect(Box(RowLimit), &QCheckBox::clicked, this, &CEditPropDlg::RowLimitRule);
    connect(Box(Multiline), &QCheckBox::clicked, this, &CEditPropDlg::MultilineRule);
    connect(Box(Password), &QCheckBox::clicked, this,
            [this] { ExclusiveRule(Box(Password), Box(EnterTab)); });
    connect(Box(EnterTab), &QCheckBox::clicked, this,
            [this] { ExclusiveRule(Box(EnterTab), Box(Password)); });
    connect(Box(Masked), &QCheckBox::clicked, this, &CEditPropDlg::InputMaskRule);
    connect(fontButton, &QPushButton::clicked, this, [this] {
        // The font picker also hands back a colour, which this dialog does not keep.
        ColorRef unused = 0;
        if (Pickers().chooseFont(font, unused, true, this))
            ShowFontButton();
    });
}

QCheckBox* CEditPropDlg::Box(int id) const
{
    return ControlAs<QCheckBox>(id);
}

void CEditPropDlg::OnInitDialog()
{
    // The boxes must be filled first, since the rules below read them.
    PropertyDialog::OnInitDialog();
    RichEditRule();
    ShowFontButton();
    // Called just for a ticked box, because ExclusiveRule enables the other box when its own is
    // clear, which would undo the disabling of Enter = Tab for a rich edit. If both were stored as
    // set, Password wins: it unticks Enter = Tab before the next test.
    if (Box(Password)->isChecked())
        ExclusiveRule(Box(Password), Box(EnterTab));
    if (Box(EnterTab)->isChecked())
        ExclusiveRule(Box(EnterTab), Box(Password));
    // Runs after RichEditRule so that a ticked mask can disable the picture and justification
    // fields which that rule enables for a plain edit.
    InputMaskRule();
}

void CEditPropDlg::RichEditRule()
{
    const bool on = Box(RichEdit)->isChecked();
    // Sets the whole group first; the three calls at the end then take back what the single limits
    // do not allow. With rich edit on and Multiline clear, for example, the row limit is enabled
    // here and disabled again by MultilineRule.
    SetEnabled({Control(DetectUrl), Control(Multiline), Control(Pctx), Control(LimitCols), Control(MaxCols),
                Control(RowLimit), Control(Font), Control(TrackLoc)},
               on);
    SetEnabled({Control(PicClause), Control(Justify), Control(EnterTab), Control(Masked)}, !on);
    // Must come before RowLimitRule: a row limit stored without a column limit is unticked here,
    // whereas RowLimitRule would tick the column limit to match it.
    ColumnLimitRule();
    RowLimitRule();
    MultilineRule();
}

void CEditPropDlg::ColumnLimitRule()
{
    const bool c = Box(RichEdit)->isChecked() && Box(LimitCols)->isChecked();
    if (c) {
        SetEnabled({Control(MaxCols), Control(Font)}, true);
        return;
    }
    // A row limit cannot stand without a column limit, so dropping the latter clears both.
    Control(MaxCols)->setEnabled(false);
    Control(MaxLines)->setEnabled(false);
    Box(RowLimit)->setChecked(false);
}

void CEditPropDlg::RowLimitRule()
{
    const bool r = Box(Multiline)->isChecked() && Box(RowLimit)->isChecked() && Box(RichEdit)->isChecked();
    Control(MaxLines)->setEnabled(r);
    // The other half of that dependency: ticking the row limit pulls in the column limit and opens
    // its number field.
    if (r) {
        Control(Font)->setEnabled(true);
        Box(LimitCols)->setChecked(true);
        Control(MaxCols)->setEnabled(true);
    }
}

void CEditPropDlg::MultilineRule()
{
    const bool m = Box(Multiline)->isChecked() && Box(RichEdit)->isChecked();
    SetEnabled({Control(RowLimit), Control(MaxLines)}, m);
    if (m)
        Control(Font)->setEnabled(true);
    // The maximum was enabled together with the row limit box; this narrows it to the case where
    // that box is ticked.
    RowLimitRule();
}

void CEditPropDlg::ExclusiveRule(QCheckBox* clicked, QCheckBox* other)
{
    if (clicked->isChecked())
        other->setChecked(false);
    other->setEnabled(!clicked->isChecked());
}

void CEditPropDlg::InputMaskRule()
{
    const bool on = Box(Masked)->isChecked();
    SetEnabled({Control(PicClause), Control(Justify), Control(RichEdit), Control(Password)}, !on);
    SetEnabled({Control(InputMask), Control(AutoTab), Control(AllowSpaces)}, on);
    // Enter = Tab stays usable with a mask, even if an earlier rule had disabled it.
    if (on)
        Control(EnterTab)->setEnabled(true);
}

void CEditPropDlg::ShowFontButton()
{
    auto* button = ControlAs<QPushButton>(Font);
    // Without a face name there is no font to show, and the button keeps its "font" caption.
    if (font.faceName[0] == 0)
        return;
    button->setText(FaceName(font));
    button->setFont(MakeFont(font, false));
}

void CEditPropDlg::CheckPicture()
{
    auto* pic = ControlAs<QLineEdit>(PicClause);
    // Focus can also leave because the dialog is being hidden; no message should appear then.
    if (!isVisible())
        return;
    const PictureClause parsed = PictureClause::Parse(FromText(pic->text()));
    if (parsed.errors.isEmpty())
        return;
    MessageBox::show(ToText(parsed.errors.front()), MessageBox::Ok, MessageBox::Warning, this);
    // Sends the user back to the field with the text selected, ready to be retyped. Just the first
    // error is shown, so further ones turn up on the next attempt.
    pic->setFocus();
    pic->selectAll();
}
