/*
 * Edits a list control's columns in a table whose cells are the working copy: FillGrid turns each
 * entry of columns into a row, and OnOK reads the rows back. New rows come from the entry fields
 * through AppendRowFromFields, and CEditColumn changes the selected row. Both routes keep the
 * width as text, and it becomes a number only in OnOK.
 */
#include "ListCtrlPropDlg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>

#include "ControlIds.h"

using namespace ControlId;

CEditColumn::CEditColumn(QWidget* parent)
    : PropertyDialog(2191, QStringLiteral("Edit Column Headers"), parent)
{
    QBoxLayout* row = AddRow();
    BindText(NewEdit(ColumnEditorTitle, row, QStringLiteral("Column Title")), &title);
    BindText(NewEdit(ColumnEditorSize, row, QStringLiteral("Size in Pixels")), &width);
}

CListCtrlPropDlg::CListCtrlPropDlg(QWidget* parent)
    : ColumnListDlg(2169, QStringLiteral("List Control Properties"), parent)
{
    AddCommonBlock(CommonLayout{});
    QBoxLayout* row = AddRow();
    NewLabel(QStringLiteral("Column Titles"), row);
    m_title = NewEdit(ColumnTitle, row);
    m_size = NewEdit(ColumnSize, row);
    m_date = NewCheck(DateTimeColumn, QStringLiteral("Date/Time"), row);
    AddColumnEditor({QStringLiteral("Date/Time"), QStringLiteral("Title"), QStringLiteral("Size in Pixels")},
                    {65, 120, 100});
    // Enter on the check box adds the column and returns to the title, so that columns can be
    // typed one after another.
    OnEnterKey(m_date, [this] {
        AppendRowFromFields();
        ClearFields();
        m_title->setFocus();
        ApplyGridRules();
    });
    AddFlags(AddRow());
    row = AddRow();
    QCheckBox* gridBox = NewCheck(GridControl, QStringLiteral("Grid Control"), row);
    BindCheck(gridBox, &grid);
    BindCheck(NewCheck(Editable, QStringLiteral("Editable"), row), &editable);
    BindCheck(NewCheck(NoHeader, QStringLiteral("No Header"), row), &noHeader);
    connect(gridBox, &QCheckBox::clicked, this, &CListCtrlPropDlg::ApplyGridControlRule);
}

void CListCtrlPropDlg::OnInitDialog()
{
    // The base goes first because the enabling rules below read the check boxes.
    ColumnListDlg::OnInitDialog();
    Control(SaveDrag)->setEnabled(Ticked(ControlAs<QCheckBox>(DragHeader)));
    ApplyGridControlRule();
}

void CListCtrlPropDlg::ApplyGridControlRule()
{
    // Only the enabled state follows the grid tick. A tick already in Multi-select or Editable
    // stays.
    const bool on = Ticked(ControlAs<QCheckBox>(GridControl));
    Control(MultiSelect)->setEnabled(!on);
    Control(Editable)->setEnabled(on);
}

void CListCtrlPropDlg::AppendRow(bool date, const QString& title, const QString& width)
{
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    auto* check = new QTableWidgetItem;
    // Without the editable flag the date cell can be ticked but not typed into.
    check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    check->setCheckState(date ? Qt::Checked : Qt::Unchecked);
    m_grid->setItem(row, 0, check);
    m_grid->setItem(row, 1, new QTableWidgetItem(title));
    auto* size = new QTableWidgetItem(width);
    size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->setItem(row, 2, size);
}

void CListCtrlPropDlg::FillGrid()
{
    for (const CColumnHeaders2& c : columns)
        AppendRow(c.datefield, ToText(c.title), WidthText(c.pixels));
}

void CListCtrlPropDlg::AppendRowFromFields()
{
    AppendRow(m_date->isChecked(), m_title->text(), NewColumnWidth());
}

void CListCtrlPropDlg::ClearFields()
{
    m_title->clear();
    m_size->clear();
    m_date->setChecked(false);
}

void CListCtrlPropDlg::EditSelectedRow()
{
    // The current row is -1 when no cell is current. The date flag is not part of this editor and
    // is ticked in the table itself.
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    CEditColumn editor(this);
    editor.title = FromText(m_grid->item(row, 1)->text());
    editor.width = FromText(m_grid->item(row, 2)->text());
    if (RunChild(editor) != QDialog::Accepted)
        return;
    m_grid->item(row, 1)->setText(ToText(editor.title));
    m_grid->item(row, 2)->setText(ToText(editor.width));
}

bool CListCtrlPropDlg::OnOK()
{
    // The list is built aside and assigned only after the base accepts, so a refused OK leaves
    // columns as it was. A width of " 120 " gives 120, while empty or non-numeric text gives 0.
    QList<CColumnHeaders2> rebuilt;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        CColumnHeaders2 c;
        c.title = FromText(m_grid->item(row, 1)->text());
        c.pixels = m_grid->item(row, 2)->text().trimmed().toInt();
        c.datefield = m_grid->item(row, 0)->checkState() == Qt::Checked;
        rebuilt << c;
    }
    if (!ColumnListDlg::OnOK())
        return false;
    columns = rebuilt;
    return true;
}
