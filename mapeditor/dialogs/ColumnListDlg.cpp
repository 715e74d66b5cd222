/*
 * Provides the column grid editing and the linked option boxes that concrete column dialogs build
 * on. The subclass must create the title and size fields before AddColumnEditor wires them, and
 * both AddColumnEditor and AddFlags must have run before OnInitDialog, which uses the grid, the
 * font list and the sort boxes. Row contents come from the subclass through virtual methods, while
 * this class moves and removes rows. After each such change ApplyGridRules brings the buttons back
 * in line with the selection.
 */
#include "ColumnListDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "ControlIds.h"

using namespace ControlId;

QString WidthText(int pixels)
{
    // Pads to at least two digits and cuts nothing: 7 gives "07", 120 gives "120".
    return QStringLiteral("%1").arg(pixels, 2, 10, QLatin1Char('0'));
}

ColumnListDlg::ColumnListDlg(int templateId, const QString& title, QWidget* parent)
    : PropertyDialog(templateId, title, parent)
{
}

void ColumnListDlg::AddColumnEditor(const QStringList& headings, const QList<int>& widths)
{
    QBoxLayout* row = AddRow();
    connect(NewButton(Add, QStringLiteral("Add"), row), &QPushButton::clicked, this, [this] {
        if (!m_title->text().isEmpty()) {
            // The row is built from the fields, so they may be cleared only afterwards.
            AppendRowFromFields();
            ClearFields();
            m_title->setFocus();
            // A new last row can make Move Down possible for the selected row, although the
            // selection has not changed.
            ApplyGridRules();
        }
    });
    connect(NewButton(Remove, QStringLiteral("Remove"), row), &QPushButton::clicked, this,
            &ColumnListDlg::RemoveRow);
    connect(NewButton(MoveUp, QStringLiteral("Move Up"), row), &QPushButton::clicked, this,
            [this] { MoveRow(-1); });
    connect(NewButton(MoveDown, QStringLiteral("Move Down"), row), &QPushButton::clicked, this,
            [this] { MoveRow(1); });
    connect(NewButton(EditColumnButton, QStringLiteral("Edit"), row), &QPushButton::clicked, this, [this] {
        if (m_grid->currentRow() >= 0)
            EditSelectedRow();
    });
    m_grid = AddControl(ColumnGrid, new QTableWidget(0, int(headings.size()), this));
    m_grid->setHorizontalHeaderLabels(headings);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be typed into; changes go through the fields and the Edit button.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    for (int i = 0; i < widths.size(); ++i)
        m_grid->setColumnWidth(i, widths[i]);
    Body()->addWidget(m_grid);
    // The selection and the current cell can change separately, and the rules read both, so both
    // signals are needed.
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, &ColumnListDlg::ApplyGridRules);
    connect(m_grid, &QTableWidget::currentCellChanged, this, &ColumnListDlg::ApplyGridRules);
    connect(m_title, &QLineEdit::textChanged, this,
            [this] { Control(Add)->setEnabled(!m_title->text().isEmpty()); });
    // Enter goes through click(), which does nothing on a disabled button, so an empty title adds
    // no row.
    OnEnterKey(m_title, [this] { ControlAs<QPushButton>(Add)->click(); });
    OnEnterKey(m_size, [this] { ControlAs<QPushButton>(Add)->click(); });
    OnEnterKey(m_grid, [this] { GridEnter(); });
}

void ColumnListDlg::AddFlags(QBoxLayout* row)
{
    NewLabel(QStringLiteral("Send"), row);
    QComboBox* send = NewCombo(SendOption, row);
    send->addItems({QStringLiteral("Text"), QStringLiteral("Index"), QStringLiteral("Key")});
    NewLabel(QStringLiteral("on selection change."), row);
    BindComboIndex(send, &sendOption);
    NewLabel(QStringLiteral("Font"), row);
    m_fonts = NewCombo(FontList, row);
    // The activated signal comes only from the user's choice, so filling the list from code does
    // not start a font choice.
    connect(m_fonts, &QComboBox::activated, this,
            [this](int chosen) { ChooseFontEntry(m_fonts, fontChoice, chosen, Pickers()); });
    QBoxLayout* flags = AddRow();
    QCheckBox* sort = NewCheck(SortHeader, QStringLiteral("Sort header"), flags);
    BindCheck(sort, &sortHeader);
    QCheckBox* save = NewCheck(SaveSort, QStringLiteral("Remember last sort"), flags);
    BindCheck(save, &saveSort);
    QCheckBox* onLoad = NewCheck(SortOnLoad, QStringLiteral("Sort on load"), flags);
    BindCheck(onLoad, &sortOnLoad);
    QCheckBox* drag = NewCheck(DragHeader, QStringLiteral("Drag header"), flags);
    BindCheck(drag, &dragHeader);
    QCheckBox* saveOrder = NewCheck(SaveDrag, QStringLiteral("Remember last column order"), flags);
    BindCheck(saveOrder, &saveDrag);
    flags = AddRow();
    BindCheck(NewCheck(MultiSelect, QStringLiteral("Allow multiple selections"), flags), &multiSelect);
    BindCheck(NewCheck(KeyboardNotification, QStringLiteral("Keyboard Notification"), flags),
              &keyboardNotify);
    // Switching the sort header off also unticks the two options that depend on it. The clicked
    // signal is not sent by setChecked, so these changes do not set off further handlers.
    connect(sort, &QCheckBox::clicked, this, [sort, save, onLoad] {
        if (!sort->isChecked()) {
            save->setChecked(false);
            onLoad->setChecked(false);
        }
    });
    for (QCheckBox* box : {sort, save})
        connect(box, &QCheckBox::clicked, this, &ColumnListDlg::ApplySortRules);
    connect(drag, &QCheckBox::clicked, saveOrder, &QWidget::setEnabled);
}

// Keeps three boxes consistent: remembering the sort needs a sort header, and it implies sorting
// on load. With sort and save both ticked, the load box is ticked and locked; with sort alone, the
// user may set it freely.
void ColumnListDlg::ApplySortRules()
{
    auto* sort = ControlAs<QCheckBox>(SortHeader);
    auto* save = ControlAs<QCheckBox>(SaveSort);
    auto* onLoad = ControlAs<QCheckBox>(SortOnLoad);
    save->setEnabled(sort->isChecked());
    if (save->isChecked())
        onLoad->setChecked(true);
    onLoad->setEnabled(sort->isChecked() && !save->isChecked());
}

void ColumnListDlg::OnInitDialog()
{
    PropertyDialog::OnInitDialog();
    // Emptied first, so that initialising again does not duplicate rows.
    m_grid->setRowCount(0);
    FillGrid();
    FillFontList(m_fonts, fontChoice.index ? *fontChoice.index : -1, true);
    // The button rules come after FillGrid because they depend on the row count.
    ApplySortRules();
    ApplyGridRules();
    Control(Add)->setEnabled(!m_title->text().isEmpty());
}

void ColumnListDlg::ApplyGridRules()
{
    // The current row can outlive the selection, for example after clearSelection, so without
    // selected items it counts as -1 and all four row buttons go off. With 3 rows, row 0 can only
    // move down and row 2 only up.
    const int row = m_grid->selectedItems().isEmpty() ? -1 : m_grid->currentRow();
    SetEnabled({Control(Remove), Control(EditColumnButton)}, row >= 0);
    Control(MoveUp)->setEnabled(row > 0);
    Control(MoveDown)->setEnabled(row >= 0 && row < m_grid->rowCount() - 1);
}

void ColumnListDlg::RemoveRow()
{
    const int row = m_grid->currentRow();
    if (row < 0 || m_grid->selectedItems().isEmpty())
        return;
    m_grid->removeRow(row);
    // The grid may make a neighbour current after a removal; clearing the selection means that row
    // has to be picked before it can be removed as well.
    m_grid->clearSelection();
    ApplyGridRules();
}

void ColumnListDlg::MoveRow(int step)
{
    const int from = m_grid->currentRow();
    const int to = from + step;
    // The check on from matters by itself: with no current row, -1 plus 1 would give the valid row
    // 0.
    if (from < 0 || to < 0 || to >= m_grid->rowCount())
        return;
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        // takeItem hands over ownership. Both items are taken out before either is placed, because
        // setItem deletes an item still in the cell.
        QTableWidgetItem* a = m_grid->takeItem(from, c);
        QTableWidgetItem* b = m_grid->takeItem(to, c);
        m_grid->setItem(to, c, a);
        m_grid->setItem(from, c, b);
    }
    // Current cell and selection follow the moved row, so repeated clicks carry the same row on.
    m_grid->setCurrentCell(to, 0);
    m_grid->selectRow(to);
    ApplyGridRules();
}

QString ColumnListDlg::NewColumnWidth() const
{
    if (!m_size->text().isEmpty())
        return m_size->text();
    // The title "Name" gives 4 + 20 = 24.
    return QString::number(m_title->text().size() + 20);
}
