/*
 * Adds typed columns to a list control: check boxes, combo cells and editable cells, with colours
 * and strike-out for single cells. The type in xcolumns decides how MakeCell turns the host's text
 * into a cell and what a click does; the user's changes go back through ReportEdit. The host
 * addresses cells by column and row text, which AddressedCells turns into positions in the window.
 * Positions and row numbers are different things here: RowAt and PositionOfRow convert between
 * them.
 */
#include "LvXListCtrl.h"

#include "Cp1252.h"
#include "MapComboBox.h"
#include "ObjectXml.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// Items a dropped combo cell shows at once.
constexpr int kComboDropItems = 5;

QByteArray trimmedEnd(QByteArray text)
{
    while (!text.isEmpty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.chop(1);
    return text;
}

// The flag selects the column layout, so a list must be read with the same value it was written
// with, or the rest of the record is read out of step.
void serializeColumns(Archive& ar, QList<CNewXColumnHeaders>& list, bool withJustify)
{
    if (ar.IsStoring()) {
        ar.WriteCount(std::uint32_t(list.size()));
        for (CNewXColumnHeaders& c : list)
            c.Serialize(ar, withJustify);
        return;
    }
    list.clear();
    for (std::uint32_t n = ar.ReadCount(); n > 0; --n) {
        CNewXColumnHeaders c;
        c.Serialize(ar, withJustify);
        list.append(c);
    }
}

// RRRGGGBBB as a colour.
QColor colourOf(const QByteArray& nine)
{
    // For example, 255128000 gives red 255, green 128 and blue 0. A missing or unreadable part
    // counts as 0, and one such as 999 is limited to 255.
    return QColor(std::clamp(nine.mid(0, 3).toInt(), 0, 255), std::clamp(nine.mid(3, 3).toInt(), 0, 255),
                  std::clamp(nine.mid(6, 3).toInt(), 0, 255));
}

} // namespace

CLvXListCtrl::CLvXListCtrl()
{
    kindText = "xlist control";
    grid = 1;
    defaultfont = -1;
    textcolor = 0;
}

void CLvXListCtrl::SerializeData(Archive& ar)
{
    CLvListCtrl::SerializeData(ar);
    const qint64 block = ar.OpenBlock();
    if (ar.IsStoring()) {
        ar.WriteInt(kLvXListCtrlVersion);
        serializeColumns(ar, legacyXColumns, false);
        serializeColumns(ar, xcolumns, true);
        ar.CloseBlock(block);
        return;
    }
    const int v = ar.ReadInt();
    if (v >= 1)
        serializeColumns(ar, legacyXColumns, false);
    if (v >= 2) {
        serializeColumns(ar, xcolumns, true);
    } else {
        // An older record has just the legacy list, so the columns in use are made from it, with 0
        // and an empty value for the two members it cannot supply.
        xcolumns.clear();
        for (const CNewXColumnHeaders& c : legacyXColumns)
            xcolumns.append({c.title, c.pixels, c.type, c.storedVersion, 0, {}});
    }
    // Records before version 3 end their part without the block's end.
    if (v >= 3)
        ar.CloseBlock(block);
}

int CLvXListCtrl::ColumnType(int column) const
{
    // An index out of range gives -1, so callers may pass a column they have not checked.
    return column >= 0 && column < xcolumns.size() ? xcolumns[column].type : -1;
}

QIcon CLvXListCtrl::ColumnIcon(int column) const
{
    // The icon is an unchecked box drawn in the window's own style, 14 pixels wide with a margin
    // of one pixel; other columns get an empty icon.
    if (ColumnType(column) != CNewXColumnHeaders::Check || !listWindow)
        return {};
    QPixmap box(16, 16);
    box.fill(Qt::transparent);
    QPainter painter(&box);
    QStyleOptionButton option;
    option.initFrom(listWindow);
    option.rect = QRect(1, 1, 14, 14);
    option.state = QStyle::State_Enabled | QStyle::State_Off;
    listWindow->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, listWindow);
    return QIcon(box);
}

Qt::Alignment CLvXListCtrl::ColumnAlignment(int column) const
{
    // The column is not checked here; it must be a valid index into xcolumns.
    switch (xcolumns[column].justify) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

ListCell CLvXListCtrl::MakeCell(int column, const QByteArray& text) const
{
    ListCell cell;
    switch (ColumnType(column)) {
    case CNewXColumnHeaders::Check:
        cell.text = QStringLiteral(" ");
        // A number other than 0 ticks the box; text that is no number counts as 0.
        cell.check = text.trimmed().toInt() ? 1 : 0;
        break;
    case CNewXColumnHeaders::Combo:
        // The cell shows the chosen item of its column's list.
        cell.choice = text.trimmed().toInt();
        // A column without a list, or a choice outside it, gives an empty text instead of an
        // access out of range. Text that is no number selects item 0.
        cell.text = FromCp1252(comboItems.value(column).value(cell.choice));
        break;
    default: cell.text = FromCp1252(text); break;
    }
    return cell;
}

void CLvXListCtrl::SetCellValue(int position, int column, const QByteArray& text)
{
    // The host's value; colours and strike-out stay.
    const ListCell& old = listWindow->cell(position, column);
    ListCell cell = MakeCell(column, text);
    cell.background = old.background;
    cell.foreground = old.foreground;
    cell.strikeOut = old.strikeOut;
    // The whole cell is replaced, so what the host did not send has to be copied from the old one
    // first.
    listWindow->setCell(position, column, cell);
}

void CLvXListCtrl::CheckToggled(int position, int column)
{
    if (ColumnType(column) == CNewXColumnHeaders::Check)
        ReportEdit(position, column, listWindow->cell(position, column).check == 1 ? "1" : "0");
}

void CLvXListCtrl::CellClicked(int position, int column)
{
    if (ColumnType(column) == CNewXColumnHeaders::Combo)
        DropComboCell(position, column);
}

void CLvXListCtrl::DropComboCell(int position, int column)
{
    // The row number is remembered instead of the position, because the row may stand elsewhere by
    // the time the user chooses.
    const int rowNumber = RowAt(position);
    if (rowNumber < 0 || column < 0 || column >= listWindow->columns().count())
        return;
    auto* combo = new MapComboBox(listWindow);
    combo->setObjectName(QStringLiteral("combo cell"));
    combo->setFont(listWindow->font());
    combo->setMaxVisibleItems(kComboDropItems);
    for (const QByteArray& choice : comboItems.value(column))
        combo->addItem(FromCp1252(choice));
    combo->setCurrentIndex(listWindow->cell(position, column).choice);
    combo->setGeometry(listWindow->cellRect(position, column));
    // The combo box exists for one drop. It is deleted later, not at once, since it is still
    // sending its signal when it closes.
    QObject::connect(combo, &MapComboBox::closedUp, combo, &QObject::deleteLater);
    QObject::connect(combo, &QComboBox::activated, listWindow,
                     [this, rowNumber, column](int index) { ChooseComboItem(rowNumber, column, index); });
    combo->show();
    combo->showPopup();
}

void CLvXListCtrl::ChooseComboItem(int rowNumber, int column, int index)
{
    // Position, column and index are tested anew, because the rows or the column's list may have
    // changed while the box was open.
    const int position = PositionOfRow(rowNumber);
    const QByteArrayList choices = comboItems.value(column);
    if (position < 0 || column >= listWindow->columns().count() || index < 0 || index >= choices.size())
        return;
    ListCell cell = listWindow->cell(position, column);
    cell.choice = index;
    cell.text = FromCp1252(choices[index]);
    listWindow->setCell(position, column, cell);
    // The host gets the text of the chosen item, not its index, although SetCellValue expects the
    // index.
    ReportEdit(position, column, choices[index]);
}

bool CLvXListCtrl::IsEditColumn() const
{
    return ColumnType(CurrentColumn()) == CNewXColumnHeaders::Edit;
}

QByteArray CLvXListCtrl::GetColumnPicture(int column)
{
    return column >= 0 && column < xcolumns.size() ? xcolumns[column].pic : QByteArray();
}

void CLvXListCtrl::SetColumnComboItems(int column, const QByteArray& text)
{
    if (column < 0)
        return;
    // Lists are added up to the column, so a first call for column 3 makes four, of which the
    // first three are empty.
    while (comboItems.size() <= column)
        comboItems.append(QByteArrayList());
    // An empty text gives a list with one empty item. Cells already filled keep their text until
    // they are set again.
    comboItems[column] = text.split('|');
}

int CLvXListCtrl::ResolveRow(const QByteArray& row)
{
    // sendoption decides what the host's row text means: with 1 it is a row number, with 2 it goes
    // to FindItemIndex, and otherwise the row is found by its text.
    return sendoption == 1 ? PositionOfRow(row.toInt()) : sendoption == 2 ? FindItemIndex(row) : FindRowByText(row);
}

// The column text AL stands for all columns and the row text ALL for all rows; together they
// address the whole table. Cells outside the table are dropped, so a row that is not found gives
// an empty list and the callers change nothing.
QList<QPair<int, int>> CLvXListCtrl::AddressedCells(const QByteArray& columnText, const QByteArray& rowText)
{
    QList<QPair<int, int>> cells;
    if (!listWindow)
        return cells;
    QList<int> columns;
    if (columnText == "AL")
        for (int c = 0; c < listWindow->columns().count(); ++c)
            columns << c;
    else
        columns << columnText.toInt();
    QList<int> rows;
    if (rowText == "ALL")
        for (int p = 0; p < listWindow->rowCount(); ++p)
            rows << p;
    else
        rows << ResolveRow(rowText);
    for (int p : rows)
        for (int c : columns)
            if (p >= 0 && p < listWindow->rowCount() && c >= 0 && c < listWindow->columns().count())
                cells.append({p, c});
    return cells;
}

// The text is two characters for the column, the row, a bar and two colours of nine digits.
// 02ALL|255255255000000000 gives column 2, counted from 0, a white background and black text in
// all rows.
void CLvXListCtrl::SetCellColors(const QByteArray& text)
{
    const qsizetype bar = text.indexOf('|');
    if (bar < 0)
        return;
    const QByteArray colours = text.mid(bar + 1);
    const QColor background = colourOf(colours.left(9));
    const QColor foreground = colourOf(colours.mid(9, 9));
    for (const auto& [p, c] : AddressedCells(text.left(2), text.mid(2, bar - 2).trimmed())) {
        ListCell cell = listWindow->cell(p, c);
        cell.background = background;
        cell.foreground = foreground;
        listWindow->setCell(p, c, cell);
    }
}

// Uses the same addressing as SetCellColors: AL5|1 strikes out the whole row that 5 resolves to,
// and AL5|0 removes the line again.
void CLvXListCtrl::SetCellAttribute(const QByteArray& text)
{
    const qsizetype bar = text.indexOf('|');
    if (bar < 0)
        return;
    const int value = text.mid(bar + 1).trimmed().toInt();
    for (const auto& [p, c] : AddressedCells(text.left(2), text.mid(2, bar - 2).trimmed())) {
        ListCell cell = listWindow->cell(p, c);
        cell.strikeOut = value != 0;
        listWindow->setCell(p, c, cell);
    }
}

void CLvXListCtrl::SetCellCombo(const QByteArray& text)
{
    if (!listWindow)
        return;
    const QByteArray t = trimmedEnd(text);
    const int column = t.left(2).toInt();
    if (ColumnType(column) != CNewXColumnHeaders::Edit)
        return;
    // The row is selected first, because the edit then opens at the row held in currentRow.
    SelectString(t);
    BeginCellEdit(PositionOfRow(currentRow), column);
}

// Scales the widths by the horizontal ratio alone: going from 640 to 1280 turns 100 into 200. A
// zero origin would mean a division by zero and changes nothing. The window's columns are not
// touched here.
void CLvXListCtrl::Rescale(int fromX, int, int toX, int)
{
    if (fromX == 0)
        return;
    for (CNewXColumnHeaders& c : xcolumns)
        c.pixels = int(std::clamp(c.pixels * (double(toX) / fromX), double(INT_MIN), double(INT_MAX)));
}

// The text holds two characters for the column, 50 for the title and the width in its last three.
// The title must be padded to its full 50, or the width digits become part of it. An empty title
// or a width of 0 keeps the present value.
void CLvXListCtrl::SetColumns(const QByteArray& text)
{
    const int column = text.left(2).toInt();
    if (column < 0 || column >= xcolumns.size())
        return;
    const QByteArray title = trimmedEnd(text.mid(2, 50));
    const int width = text.right(3).toInt();
    if (!title.isEmpty())
        xcolumns[column].title = title;
    if (width > 0) {
        double scale = 1.0;
        // The width is given for the design resolution: 120 becomes 240 when the display is twice
        // as wide as the design.
        if (view && view->GetDesignResolution().width() > 0)
            scale = double(view->GetDisplayResolution().width()) / view->GetDesignResolution().width();
        xcolumns[column].pixels = int(std::clamp(width * scale, double(INT_MIN), double(INT_MAX)));
    }
    if (listWindow && column < listWindow->columns().count()) {
        // The window gets the low 16 bits of the width, so 65636 is shown as 100, while xcolumns
        // keeps the full number.
        listWindow->setColumnWidth(column, xcolumns[column].pixels & 0xFFFF);
        listWindow->setColumnTitle(column, FromCp1252(xcolumns[column].title), ColumnAlignment(column));
    }
}

QByteArray CLvXListCtrl::GetXmlElements() const
{
    QByteArray out;
    for (const CNewXColumnHeaders& c : xcolumns) {
        out += "\t\t\t<column title=\"" + EscapeXml(c.title) + "\" pixels=\"" + QByteArray::number(c.pixels) +
               "\" type=\"" + QByteArray::number(c.type) + "\" justify=\"" + QByteArray::number(c.justify) + "\" ";
        // The picture is written for edit columns alone; title and picture are escaped because
        // they may hold characters that XML reserves.
        if (c.type == CNewXColumnHeaders::Edit)
            out += "pic=\"" + EscapeXml(c.pic) + "\"";
        out += ">\n</column>\n";
    }
    return out;
}
