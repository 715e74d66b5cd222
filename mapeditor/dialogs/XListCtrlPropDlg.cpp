/*
 * Edits the columns of an XList as rows of text in a grid and turns them back into column headers
 * only on OK. FillGrid writes the existing columns, the entry fields append new rows, and
 * EditSelectedRow passes a row through the CEditXColumn child dialog and back. Types and
 * justifications stay as texts in the grid and are translated by the XColumnCodes functions. Both
 * dialogs allow a picture clause only for the edit control type.
 */
#include "XListCtrlPropDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include "ControlIds.h"
#include "XColumnCodes.h"

using namespace ControlId;

namespace {

// Serves both as type code and as position in the offered list. The two agree because the one type
// left out of that list, code 4, comes after this one.
constexpr int kEditControlType = 3;

} // namespace

CEditXColumn::CEditXColumn(QWidget* parent)
    : PropertyDialog(2195, QStringLiteral("Edit Column Headers"), parent)
{
    QBoxLayout* row = AddRow();
    BindText(NewEdit(ColumnEditorTitle, row, QStringLiteral("Column Title")), &title);
    BindText(NewEdit(ColumnEditorSize, row, QStringLiteral("Size in Pixels")), &width);
    BindText(NewEdit(ColumnEditorPicture, row, QStringLiteral("Picture Clause")), &picture);
    row = AddRow();
    NewLabel(QStringLiteral("Type"), row);
    QComboBox* type = NewCombo(ColumnEditorType, row);
    type->addItems(OfferedXColumnTypes());
    BindComboText(type, &typeText);
    NewLabel(QStringLiteral("Justify"), row);
    QComboBox* justify = NewCombo(XColumnJustify, row);
    justify->addItems(XColumnJustifications());
    BindComboText(justify, &justifyText);
    connect(type, &QComboBox::activated, this, [this] {
        UpdateData(true);
        ApplyTypeRule();
    });
}

void CEditXColumn::OnInitDialog()
{
    // A type the list does not offer (an image column) shows and stays
    // until the user picks another.
    auto* type = ControlAs<QComboBox>(ColumnEditorType);
    // Has to happen before the base class call, so that the text is in the list when the bound
    // fields are shown. The entry goes to the end, which leaves the position of the edit control
    // type at 3.
    if (!typeText.isEmpty() && type->findText(ToText(typeText)) < 0)
        type->addItem(ToText(typeText));
    PropertyDialog::OnInitDialog();
    ApplyTypeRule();
}

void CEditXColumn::ApplyTypeRule()
{
    auto* pic = ControlAs<QLineEdit>(ColumnEditorPicture);
    const bool edit = ControlAs<QComboBox>(ColumnEditorType)->currentIndex() == kEditControlType;
    // A picture clause left over from an edit control is dropped as soon as another type is shown,
    // so it cannot be stored with that type.
    if (!edit)
        pic->clear();
    pic->setEnabled(edit);
}

bool CEditXColumn::OnOK()
{
    if (!PropertyDialog::OnOK())
        return false;
    // The list is in code order, so its position is the justification code. With nothing selected
    // it is -1, which XColumnJustifyText turns into "left".
    justifyIndex = ControlAs<QComboBox>(XColumnJustify)->currentIndex();
    return true;
}

CXListCtrlPropDlg::CXListCtrlPropDlg(QWidget* parent)
    : ColumnListDlg(2193, QStringLiteral("XList Control Properties"), parent)
{
    CommonLayout layout;
    layout.id = layout.position = layout.size = NumberRule::Unsigned();
    AddCommonBlock(layout);
    honoursFocusRequest = false;
    QBoxLayout* row = AddRow();
    NewLabel(QStringLiteral("Column Titles"), row);
    m_title = NewEdit(ColumnTitle, row);
    m_size = NewEdit(ColumnSize, row);
    NewLabel(QStringLiteral("Type Field"), row);
    m_type = NewCombo(XColumnType, row, true);
    NewLabel(QStringLiteral("Justify"), row);
    m_justify = NewCombo(XColumnJustify, row, true);
    m_pic = NewEdit(PicClause, row, QStringLiteral("PIC"));
    // These five columns are addressed by number throughout: 0 title, 1 width, 2 type, 3
    // justification, 4 picture clause. AppendRow, EditSelectedRow and OnOK must keep the same
    // order.
    AddColumnEditor({QStringLiteral("Title"), QStringLiteral("Size in Pixels"), QStringLiteral("Type Field"),
                     QStringLiteral("Jusify"), QStringLiteral("Picture Clause")},
                    {120, 90, 80, 80, 80});
    // Enter in the type or justify combo appends the fields as a row. An empty title is ignored;
    // otherwise the focus goes back to the title, ready for the next column.
    auto add = [this] {
        if (m_title->text().isEmpty())
            return;
        AppendRowFromFields();
        ClearFields();
        m_title->setFocus();
        ApplyGridRules();
    };
    OnEnterKey(m_type, add);
    OnEnterKey(m_justify, add);
    AddFlags(AddRow());
    // Unlike activated, this signal also reports changes made by code, so the rule runs when
    // ClearFields moves the type back to 0.
    connect(m_type, &QComboBox::currentIndexChanged, this, &CXListCtrlPropDlg::ApplyTypeRule);
}

void CXListCtrlPropDlg::OnInitDialog()
{
    // Emptying the combos first keeps the entries from doubling if the dialog is initialised
    // again.
    m_type->clear();
    m_type->addItems(OfferedXColumnTypes());
    m_justify->clear();
    m_justify->addItems(XColumnJustifications());
    ColumnListDlg::OnInitDialog();
    m_type->setCurrentIndex(0);
    m_justify->setCurrentIndex(0);
    // Called directly because setting index 0 emits no signal when the index is already 0.
    ApplyTypeRule();
}

void CXListCtrlPropDlg::ApplyTypeRule()
{
    // Compares texts, so the rule does not depend on the order of the combo's entries.
    const bool edit = m_type->currentText() == XColumnTypeText(kEditControlType);
    if (!edit)
        m_pic->clear();
    m_pic->setEnabled(edit);
}

// Needs at least two texts, since the width cell in column 1 is right-aligned at the end.
void CXListCtrlPropDlg::AppendRow(const QStringList& texts)
{
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    for (int c = 0; c < texts.size(); ++c)
        m_grid->setItem(row, c, new QTableWidgetItem(texts[c]));
    m_grid->item(row, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void CXListCtrlPropDlg::FillGrid()
{
    // A type code outside the table shows as "Label" and is therefore read back as 0 on OK.
    for (const CNewXColumnHeaders& c : columns)
        AppendRow({ToText(c.title), WidthText(c.pixels), XColumnTypeText(c.type),
                   XColumnJustifyText(c.justify), ToText(c.pic)});
}

void CXListCtrlPropDlg::AppendRowFromFields()
{
    AppendRow(
        {m_title->text(), NewColumnWidth(), m_type->currentText(), m_justify->currentText(), m_pic->text()});
}

void CXListCtrlPropDlg::ClearFields()
{
    m_title->clear();
    m_size->clear();
    m_type->setCurrentIndex(0);
    m_justify->setCurrentIndex(0);
    m_pic->clear();
}

void CXListCtrlPropDlg::EditSelectedRow()
{
    const int row = m_grid->currentRow();
    // currentRow is -1 when the grid has no current cell.
    if (row < 0)
        return;
    CEditXColumn editor(this);
    editor.title = FromText(m_grid->item(row, 0)->text());
    editor.width = FromText(m_grid->item(row, 1)->text());
    editor.typeText = FromText(m_grid->item(row, 2)->text());
    editor.justifyText = FromText(m_grid->item(row, 3)->text());
    editor.picture = FromText(m_grid->item(row, 4)->text());
    if (RunChild(editor) != QDialog::Accepted)
        return;
    m_grid->item(row, 0)->setText(ToText(editor.title));
    m_grid->item(row, 1)->setText(ToText(editor.width));
    // Going through the code and back leaves only known type texts in the grid: "Image" comes back
    // unchanged, and an unknown text becomes "Label".
    m_grid->item(row, 2)->setText(XColumnTypeText(XColumnTypeFromText(ToText(editor.typeText))));
    m_grid->item(row, 3)->setText(XColumnJustifyText(editor.justifyIndex));
    m_grid->item(row, 4)->setText(ToText(editor.picture));
}

bool CXListCtrlPropDlg::OnOK()
{
    // The rows are gathered in a separate list and assigned only after the base class accepts, so
    // a refused OK leaves columns as it was.
    QList<CNewXColumnHeaders> rebuilt;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        CNewXColumnHeaders c;
        c.title = FromText(m_grid->item(row, 0)->text());
        // Blanks around the number are ignored, and text that is not a whole number gives 0: " 80
        // " becomes 80, "abc" becomes 0.
        c.pixels = m_grid->item(row, 1)->text().trimmed().toInt();
        c.type = XColumnTypeFromText(m_grid->item(row, 2)->text());
        c.justify = XColumnJustifyFromText(m_grid->item(row, 3)->text());
        c.pic = FromText(m_grid->item(row, 4)->text());
        rebuilt << c;
    }
    if (!ColumnListDlg::OnOK())
        return false;
    columns = rebuilt;
    return true;
}
