/*
 * Shows a table of rows from the host and reports clicks, selections, cell edits and sorting
 * choices. Two indexes run through the code: a position is where a row stands in the window now,
 * while a row number is given on insertion and stays with the row when it is sorted. The lists
 * rowCells and rowKeys and the field currentRow use row numbers; RowAt and PositionOfRow
 * translate. Host calls made before Create wait in pending. The flag fillingWindow, or
 * keyboardnotify set to 0, keeps changes made by the code from being reported as the user's. Sort
 * and column order go to the profile in SaveState.
 */
#include "LvListCtrl.h"

#include "Cp1252.h"
#include "DefaultFonts.h"
#include "FontFaces.h"
#include "IniFile.h"
#include "ItemLists.h"
#include "ListSort.h"
#include "ObjectPropertyTables.h"
#include "ObjectXml.h"

#include <climits>
#include <cstring>

namespace {

QByteArray trimmedEnd(QByteArray text)
{
    while (!text.isEmpty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.chop(1);
    return text;
}

QByteArray twoDigits(int n)
{
    return QByteArray::number(n).rightJustified(2, '0');
}

// A scaled width, truncated toward zero and kept within an int.
int truncatedPixels(double value)
{
    // Clamped before the cast, because converting a double outside the range of int is undefined.
    return int(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

QByteArray fiveDigits(int n)
{
    return QByteArray::number(n).rightJustified(5, '0');
}

} // namespace

CLvListCtrl::CLvListCtrl()
{
    kindText = "list control";
    logFont = LogFont{};
    logFont.height = -13;
    logFont.weight = -400;
    logFont.pitchAndFamily = 34;
    std::strcpy(logFont.faceName, "Arial");
}

// The state is saved first, since the column order is read from the window that is deleted next.
CLvListCtrl::~CLvListCtrl()
{
    SaveState();
    delete listWindow.data();
}

// Fields are written in one fixed order and read back by version, each block adding what its
// version brought. The order of the reads must match the order of the writes.
void CLvListCtrl::SerializeData(Archive& ar)
{
    CLvRect::SerializeData(ar);
    const qint64 block = ar.OpenBlock();
    if (ar.IsStoring()) {
        ar.WriteInt(kLvListCtrlVersion);
        ar.WriteInt(sendoption);
        ar.WriteInt(valueUnsupported);
        ar.WriteCount(std::uint32_t(titleList.size()));
        for (const QByteArray& title : titleList)
            ar.WriteString(title);
        for (int v : {sortheader, savesort, dragheader, savedrag, multiselect, defaultfont, int(textcolor)})
            ar.WriteInt(v);
        ar.WriteLogFont(logFont);
        SerializeColumnList(ar, legacyColumns);
        for (int v : {grid, editable, noheader})
            ar.WriteInt(v);
        SerializeColumnList(ar, columns);
        ar.WriteInt(keyboardnotify);
        ar.WriteInt(sortOnLoad);
        ar.CloseBlock(block);
        return;
    }
    const int v = ar.ReadInt();
    if (v >= 1) {
        sendoption = ar.ReadInt();
        valueUnsupported = ar.ReadInt();
        titleList.clear();
        for (std::uint32_t n = ar.ReadCount(); n > 0; --n)
            titleList << ar.ReadString();
        sortheader = ar.ReadInt();
        savesort = ar.ReadInt();
        dragheader = ar.ReadInt();
        savedrag = ar.ReadInt();
    }
    if (v >= 2)
        multiselect = ar.ReadInt();
    if (v >= 3) {
        defaultfont = ar.ReadInt();
        textcolor = ColorRef(ar.ReadInt());
        logFont = ar.ReadLogFont();
        // A valid default font index replaces both the stored font and the text color just read.
        if (defaultfont >= 0 && defaultfont < theDefaultFonts.size()) {
            textcolor = theDefaultFonts[defaultfont].GetColor();
            logFont = theDefaultFonts[defaultfont].GetLogFont();
        }
    }
    if (v >= 4) {
        SerializeColumnList(ar, legacyColumns);
    } else {
        // Before version 4 there were just titles, so each column is given a width of the title's
        // length plus 20: "Name" gives 24.
        legacyColumns.clear();
        for (const QByteArray& title : titleList)
            legacyColumns.append({title, int(title.size()) + 20});
    }
    if (v >= 5)
        grid = ar.ReadInt();
    if (v >= 6)
        editable = ar.ReadInt();
    if (v >= 7)
        noheader = ar.ReadInt();
    // Streams of versions 4 to 8 hold the older column list alone, so the newer one is built from
    // it with a datefield that leaves the columns unsorted by date.
    if (v >= 9) {
        SerializeColumnList(ar, columns);
    } else {
        columns.clear();
        for (const CColumnHeaders& c : legacyColumns)
            columns.append({c.title, c.width, 0, 1});
    }
    if (v >= 10)
        keyboardnotify = ar.ReadInt();
    if (v >= 11)
        sortOnLoad = ar.ReadInt();
    // Without sortOnLoad both fields are set to -1 together, so that SaveState does not take the
    // reset for a change by the user.
    if (!sortOnLoad)
        sortColumn = loadedSortColumn = -1;
    ar.CloseBlock(block);
}

// Returns true if there is no window yet and the operation was kept; the caller then returns at
// once. The kept operation calls the same method again when Create runs it.
bool CLvListCtrl::KeepUntilCreated(std::function<void()> operation)
{
    return pending.KeepUnless(listWindow, std::move(operation));
}

// Builds the window and returns 0 if the view gives no parent. The order matters: the profile
// names are set before the sort is read and before InsertColumns looks up the column order,
// signals are connected once the columns stand, and the kept operations run last on the finished
// window.
int CLvListCtrl::Create(IMapView* newView, int visibleState)
{
    CLvObject::Create(newView, visibleState);
    QWidget* parent = view ? view->GetObjectParent() : nullptr;
    if (!parent)
        return 0;
    // A font already set on the old window must be copied before the window is deleted, and is put
    // on the new one after AttachWindow.
    std::optional<QFont> kept;
    if (listWindow) {
        kept = listWindow->font();
        delete listWindow.data();
    }
    CListWindow* table = grid ? new CGridListCtrl(parent) : new CListWindow(parent);
    listWindow = table;
    // A grid is always single-selection, whatever multiselect says.
    table->setSelectionMode(multiselect && !grid ? CListWindow::ExtendedSelection : CListWindow::SingleSelection);
    table->setColumnsMovable(dragheader);
    table->setHeaderClickable(sortheader);
    table->setHeaderVisible(!noheader);
    if (!font)
        font = FontFromLogFont(logFont);
    AttachWindow(table, visibleNow);
    if (kept)
        table->setFont(*kept);

    const QByteArray mapName = view->GetDocument() ? view->GetDocument()->GetPathName() : QByteArray();
    profileSection = "Map Options " + ProfileSectionName(mapName);
    // For an ID of 12 the keys are "ListCtrl12SortCol" and "ListCtrl12SortDir", so that each
    // object on a map has its own entries.
    sortColumnKey = "ListCtrl" + QByteArray::number(ID) + "SortCol";
    sortDirectionKey = "ListCtrl" + QByteArray::number(ID) + "SortDir";
    // The values as loaded are remembered, so that SaveState can write just what has changed. The
    // present values serve as defaults if the profile has no entry.
    if (savesort) {
        sortColumn = loadedSortColumn = IniFile::profile().readInt(profileSection, sortColumnKey, sortColumn);
        sortDirection = loadedSortDirection =
            IniFile::profile().readInt(profileSection, sortDirectionKey, sortDirection);
    }
    InsertColumns();
    ConnectWindow();
    pending.RunAll();
    return 1;
}

// The window is the context object of each connection, so the connections end with it and a new
// window can be connected afresh.
void CLvListCtrl::ConnectWindow()
{
    CListWindow* table = listWindow;
    QObject::connect(table, &CListWindow::cellClicked, table, [this](int row, int column) {
        // With keyboardnotify, moving to a row is itself reported through currentRowChanged, so a
        // single click is not reported here as well. A double click is reported in both modes.
        if (!keyboardnotify)
            ReportClick(row, false);
        CellClicked(row, column);
    });
    QObject::connect(table, &CListWindow::cellDoubleClicked, table,
                     [this](int row, int) { ReportClick(row, true); });
    if (CGridListCtrl* gridWindow = GridWindow())
        QObject::connect(gridWindow, &CGridListCtrl::editRequested, table,
                         [this](int row, int column) { BeginCellEdit(row, column); });
    QObject::connect(table, &CListWindow::headerClicked, table, [this](int column) { SortByColumn(column); });
    QObject::connect(table, &CListWindow::currentRowChanged, table, [this](int row) {
        // Filling and removing rows can move the current row; the flag keeps that from changing
        // currentRow or reaching the host.
        if (fillingWindow || row < 0)
            return;
        currentRow = RowAt(row);
        if (keyboardnotify)
            ReportListSelection();
    });
    QObject::connect(table, &CListWindow::checkToggled, table,
                     [this](int row, int column) { CheckToggled(row, column); });
}

// Takes a row number, not a position, so the value stays the same after sorting. Row number 4
// gives "00005" with option 1.
QByteArray CLvListCtrl::RowValue(int rowNumber) const
{
    switch (sendoption) {
    case 0: return GetCellText(rowNumber, 0);
    case 1: return fiveDigits(rowNumber + 1);
    default: return rowNumber >= 0 && rowNumber < rowKeys.size() ? rowKeys[rowNumber] : QByteArray();
    }
}

// In a single-selection list the row is sent as selected (3) and at once as chosen (7). Nothing is
// sent if the current row is no longer in the window.
void CLvListCtrl::ReportListSelection()
{
    if (!multiselect) {
        if (currentRow < 0 || PositionOfRow(currentRow) < 0)
            return;
        const QByteArray value = trimmedEnd(RowValue(currentRow));
        SendEvent(3, value, "\r");
        SendEvent(7, value, "\r");
        return;
    }
    SendSelectedRows(false);
}

// Collects the rows into one text for the host: after the opening 106 comes a 3 for each selected
// row, then 107 as the end. A double click adds a 7 for the last selected row. The selected rows
// are positions, so each one goes through RowAt before its value is looked up.
void CLvListCtrl::SendSelectedRows(bool doubleClick)
{
    SendEvent(106);
    QByteArray all = MapEventText(ID, 106);
    const QList<int> selected = listWindow->selectedRows();
    for (int p : selected)
        all += MapEventText(ID, 3, trimmedEnd(RowValue(RowAt(p))), "\r");
    all += MapEventText(ID, 107);
    if (doubleClick && !selected.isEmpty())
        all += MapEventText(ID, 7, trimmedEnd(RowValue(RowAt(selected.last()))), "\r");
    if (view)
        view->SendToHost(all);
}

// With keyboardnotify the row was already reported when it became current, so Enter sends nothing
// more.
void CLvListCtrl::ReportEnter()
{
    if (!keyboardnotify)
        ReportListSelection();
}

// Remembers the clicked row and reports it: one event in a single-selection list or a grid, the
// whole selection otherwise. A position without a row is ignored.
void CLvListCtrl::ReportClick(int position, bool doubleClick)
{
    const int rowNumber = RowAt(position);
    if (rowNumber < 0)
        return;
    currentRow = rowNumber;
    if (!multiselect || grid) {
        // A grid control reports its current column with the row; other
        // lists (an XList too) report the row alone.
        const bool gridControl = IsGridControl();
        const QByteArray prefix = gridControl ? twoDigits(std::max(CurrentColumn(), 0)) : QByteArray();
        // In a grid control a click and a double click both send 126, with the column in front:
        // column 2 and the value "ABC" give "02ABC".
        const int code = gridControl ? 126 : doubleClick ? 7 : 3;
        SendEvent(code, trimmedEnd(prefix + RowValue(rowNumber)), "\r");
        return;
    }
    SendSelectedRows(doubleClick);
}

int CLvListCtrl::CurrentColumn() const
{
    const CGridListCtrl* gridWindow = GridWindow();
    return gridWindow ? gridWindow->CurrentColumn() : -1;
}

// Opens an editor over a cell of a grid if the column can be edited. The editor carries the row
// number besides the position, because the position can change while it is open.
void CLvListCtrl::BeginCellEdit(int position, int column)
{
    CGridListCtrl* gridWindow = GridWindow();
    const int rowNumber = RowAt(position);
    if (!gridWindow || rowNumber < 0 || !CanEditColumn(column))
        return;
    if (cellEditor)
        cellEditor->EndEdit(); // the open edit ends first
    auto* editor = new CInPlaceEdit(gridWindow, position, column, rowNumber, ShownText(position, column));
    editor->objectId = ID;
    editor->SetPicture(GetColumnPicture(column));
    // An editor that cannot be placed is deleted before it is connected or stored, so cellEditor
    // never points to it.
    if (!gridWindow->PositionEditor(editor, position, column)) {
        delete editor;
        return;
    }
    QObject::connect(editor, &CInPlaceEdit::ended, gridWindow, [this, editor](const QString& text, bool cancelled) {
        EndCellEdit(editor, text, cancelled);
    });
    cellEditor = editor;
    editor->Start();
}

// Takes the text over unless the edit was cancelled or the row or column is gone. The editor is
// removed in every case.
void CLvListCtrl::EndCellEdit(CInPlaceEdit* editor, const QString& text, bool cancelled)
{
    // This runs inside the editor's own signal, so the editor must outlive the call and is deleted
    // later. It is still read below for its row and column.
    editor->deleteLater();
    // The stored pointer is cleared just for this editor, as another one may have taken its place.
    if (cellEditor == editor)
        cellEditor = nullptr;
    // The row is found by its number: the host may have sorted or refilled
    // the list meanwhile.
    const int position = PositionOfRow(editor->rowValue());
    const int column = editor->subItem();
    if (cancelled || position < 0 || column >= listWindow->columns().count())
        return;
    // Read before the cell is changed: the host hears of an edit just when the text differs from
    // this.
    const QByteArray old = ShownText(position, column);
    const QByteArray now = ToCp1252(text);
    fillingWindow = true;
    SetCellValue(position, column, now);
    fillingWindow = false;
    if (now != old)
        ReportEdit(position, column, now);
}

ListCell CLvListCtrl::MakeCell(int, const QByteArray& text) const
{
    ListCell cell;
    cell.text = FromCp1252(text);
    return cell;
}

bool CLvListCtrl::IsDateColumn(int column) const
{
    return column >= 0 && column < columns.size() && columns[column].datefield == 1;
}

void CLvListCtrl::SetCellValue(int position, int column, const QByteArray& text)
{
    listWindow->setCellText(position, column, FromCp1252(text));
}

// Sends the column, the row's value, a bar and the new text: column 2, value "00005" and text
// "New" give "0200005|New".
void CLvListCtrl::ReportEdit(int position, int column, const QByteArray& text)
{
    const int rowNumber = RowAt(position);
    if (rowNumber < 0)
        return;
    const QByteArray data = twoDigits(column) + RowValue(rowNumber) + '|' + text;
    SendEvent(125, trimmedEnd(data), "\r");
    // With option 0 the first cell is the row's value. It is updated after the event, so that the
    // event still names the row by the text the host knows.
    if (sendoption == 0 && column == 0)
        UpdateCellText(rowNumber, 0, trimmedEnd(text));
}

// Sets up titles, widths, sort mark and saved column order, and returns the number of columns. It
// does nothing and returns 0 while drawing is suspended or there is no window.
int CLvListCtrl::InsertColumns()
{
    if (drawSuspended || !listWindow)
        return 0;
    CListWindow* table = listWindow;
    const int n = ColumnCount();
    table->setColumnCount(n);
    for (int i = 0; i < n; ++i) {
        table->setColumnTitle(i, FromCp1252(ColumnTitle(i)), ColumnAlignment(i));
        table->setColumnIcon(i, ColumnIcon(i));
        // The mask keeps the low 16 bits of the width, so 65546 becomes 10.
        table->setColumnWidth(i, ColumnPixels(i) & 0xFFFF);
    }
    table->setSortIndicator(sortColumn, sortheader && sortColumn >= 0 && sortColumn < n ? sortDirection : 0);
    orderKey = OrderKeyName();
    const QByteArray stored =
        savedrag && n > 0 ? IniFile::profile().readString(profileSection, orderKey) : QByteArray();
    // The numbers were saved from the rightmost column to the leftmost, so order is filled from
    // its end. With three columns "2 0 1" shows column 1 first, then 0, then 2. A wrong number
    // ends the reading.
    if (!stored.isEmpty()) {
        QList<int> order(n, -1);
        int position = n - 1;
        for (const QByteArray& number : stored.split(' ')) {
            if (position < 0)
                break;
            bool ok = false;
            const int column = number.toInt(&ok);
            if (!ok || column < 0 || column >= n)
                break;
            order[position--] = column;
        }
        // Columns are moved just when all n places were filled, so a list for fewer columns
        // changes nothing. Each move shifts others, which is why the visual place is looked up
        // again for each column.
        if (position < 0)
            for (int p = 0; p < n; ++p)
                table->moveColumn(table->columns().visual(order[p]), p);
    }
    return n;
}

// Both indexes are checked, since rows can be shorter than the column count; a missing cell reads
// as empty.
QByteArray CLvListCtrl::GetCellText(int row, int column) const
{
    if (row < 0 || row >= rowCells.size() || column < 0 || column >= rowCells[row].size())
        return {};
    return rowCells[row][column];
}

int CLvListCtrl::RowAt(int position) const
{
    return listWindow ? listWindow->rowNumber(position) : -1;
}

// A linear search over the window, because sorting can put a row anywhere. Returns -1 for a number
// that is not in the window.
int CLvListCtrl::PositionOfRow(int rowNumber) const
{
    if (!listWindow)
        return -1;
    for (int p = 0; p < listWindow->rowCount(); ++p)
        if (RowAt(p) == rowNumber)
            return p;
    return -1;
}

QByteArray CLvListCtrl::ShownText(int position, int column) const
{
    return listWindow ? ToCp1252(listWindow->cell(position, column).text) : QByteArray();
}

// Finds the lowest row number not in the window: with rows 0, 2 and 3 present it gives 1. Each
// candidate is searched for in the whole window, so the cost grows with the square of the rows.
int CLvListCtrl::NextFreeRowNumber() const
{
    for (int n = 0; n < nextRowNumber; ++n)
        if (PositionOfRow(n) < 0)
            return n;
    return nextRowNumber;
}

// Gives the position of the first row whose first cell has this text. Otherwise the text is read
// as a one-based number, so "3" gives 2 and text that is no number gives -1. The result can lie
// beyond the last row, so callers check it.
int CLvListCtrl::FindRowByText(const QByteArray& text) const
{
    if (listWindow)
        for (int p = 0; p < listWindow->rowCount(); ++p)
            if (ShownText(p, 0) == text)
                return p;
    const long long number = text.trimmed().toLongLong();
    // Checked before subtracting, so that neither the subtraction nor the cast can leave the range
    // of int.
    return number <= INT_MIN || number > INT_MAX ? -1 : int(number - 1);
}

// The key is trimmed because AddCells stores keys trimmed. An unknown key gives -1; a known key
// whose row is not in the window is read as a one-based number.
int CLvListCtrl::FindItemIndex(const QByteArray& key)
{
    const QByteArray k = trimmedEnd(key);
    const int rowNumber = int(rowKeys.indexOf(k));
    if (rowNumber < 0)
        return -1;
    const int position = PositionOfRow(rowNumber);
    return position >= 0 ? position : k.toInt() - 1;
}

// Turns a flat list of fields into rows and returns the number of the last row begun, or -1 if
// there was none. With two columns, option 2 and keysForEveryRow, the fields K1, A, B, K2, C, D
// give the rows A B and C D with the keys K1 and K2. Too few fields leave the last row short.
int CLvListCtrl::AddCells(int rowNumber, int insertAt, const QByteArrayList& fields, bool keysForEveryRow,
                          bool scroll)
{
    CListWindow* table = listWindow;
    // At least one, so that a list without columns still starts a new row for each field.
    const int perRow = std::max(ColumnCount(), 1);
    int row = rowNumber, position = insertAt, column = 0, last = -1;
    bool needKey = sendoption == 2;
    for (const QByteArray& raw : fields) {
        const QByteArray field = trimmedEnd(raw);
        if (needKey) {
            if (row < rowKeys.size())
                rowKeys[row] = field;
            else
                rowKeys.append(field);
            needKey = false;
            continue;
        }
        if (column == 0) {
            // The position may be derived from a row number, which can be greater than the count
            // of rows in the window.
            position = std::clamp(position, 0, table->rowCount());
            table->insertRow(position, row);
            table->setCell(position, 0, MakeCell(0, field));
            // Kept above the numbers used here, as NextFreeRowNumber searches below this bound and
            // falls back on it.
            nextRowNumber = std::max(nextRowNumber, row + 1);
            // The list grows up to this row number, with empty entries for numbers in between. The
            // entry itself is then emptied, since a reused number may still hold the cells of a
            // removed row.
            while (rowCells.size() <= row)
                rowCells.append(QByteArrayList());
            rowCells[row] = QByteArrayList();
            if (scroll)
                table->scrollToRow(position);
            last = row;
        } else {
            table->setCell(position, column, MakeCell(column, field));
        }
        rowCells[row].append(field);
        if (++column == perRow) {
            column = 0;
            ++row;
            ++position;
            needKey = sendoption == 2 && keysForEveryRow;
        }
    }
    return last;
}

// Replaces the rows, or appends if the text starts with the byte FF, in which case the list also
// scrolls to the new rows. Nothing is reported during the filling, and the rows are sorted once at
// the end, not after each insertion.
int CLvListCtrl::SetText(const QByteArray& text, int mode)
{
    if (KeepUntilCreated([=, this] { SetText(text, mode); }))
        return 0;
    // The old value is put back afterwards, so that a suspension begun by a caller stays in force.
    const int suspended = drawSuspended;
    drawSuspended = 1;
    fillingWindow = true;
    QByteArray body = text;
    int rowNumber = 0;
    bool scroll = false;
    if (body.startsWith('\xFF')) {
        body.remove(0, 1);
        rowNumber = NextFreeRowNumber();
        scroll = true;
    } else {
        listWindow->clearRows();
        rowCells.clear();
    }
    AddCells(rowNumber, rowNumber, ItemsOfText(body), true, scroll);
    for (int i = 0; i < ColumnCount() && i < listWindow->columns().count(); ++i)
        listWindow->setColumnWidth(i, ColumnPixels(i) & 0xFFFF);
    fillingWindow = false;
    drawSuspended = suspended;
    if (sortheader && sortColumn >= 0)
        SortRows();
    return 0;
}

// Adds one row at a valid position, else at the end. The fields are separated by line feeds, and
// with option 2 just the first of them is a key, even if the fields run on into further rows.
void CLvListCtrl::AddItem(int position, const QByteArray& text)
{
    if (KeepUntilCreated([=, this] { AddItem(position, text); }))
        return;
    fillingWindow = true;
    const bool at = position >= 0 && position <= listWindow->rowCount();
    const int rowNumber = at ? position : NextFreeRowNumber();
    const int insertAt = at ? position : listWindow->rowCount();
    const int last = AddCells(rowNumber, insertAt, text.split('\n'), false, true);
    fillingWindow = false;
    if (sortheader && sortColumn >= 0)
        SortRows();
    // The new row is found again by its key or first cell, because sorting may have moved it. A
    // grid is left out: there SelectString takes the first two characters as a column.
    if (!grid)
        SelectString(sendoption == 2 ? rowKeys.value(rowNumber) : GetCellText(last, 0));
}

// The position is a row number here, so it names the same row after sorting. If that row is not in
// the window, the first row with the given text in its first cell is removed.
void CLvListCtrl::DeleteItem(int position, const QByteArray& text)
{
    if (KeepUntilCreated([=, this] { DeleteItem(position, text); }))
        return;
    if (sendoption == 2) {
        const int k = int(rowKeys.indexOf(text));
        if (k >= 0) {
            position = k;
            // The key is blanked and not removed, so that the keys of later row numbers keep their
            // places. A trimmed key can never match the blank.
            rowKeys[k] = " ";
        }
    }
    int at = PositionOfRow(position);
    if (at < 0)
        for (int p = 0; p < listWindow->rowCount() && at < 0; ++p)
            if (ShownText(p, 0) == text)
                at = p;
    if (at < 0)
        return;
    // The place of the current row is remembered, so that after the removal the row now at that
    // place is selected, or the last one if the end was removed. In an emptied list this comes to
    // -1, which clears the selection.
    const int mark = listWindow->currentRow();
    fillingWindow = true;
    listWindow->removeRow(at);
    fillingWindow = false;
    if (sortheader && sortColumn >= 0)
        SortRows();
    SetCurSel(std::min(mark, listWindow->rowCount() - 1));
    currentRow = RowAt(listWindow->currentRow());
}

// Sorts by the texts in rowCells, looked up by row number, and then rearranges the window. The row
// numbers themselves do not change, so keys and cells need no moving.
void CLvListCtrl::SortRows()
{
    if (!listWindow || sortColumn < 0)
        return;
    const int rows = listWindow->rowCount();
    QList<int> numbers;
    QList<QByteArray> texts;
    for (int p = 0; p < rows; ++p) {
        numbers.append(RowAt(p));
        texts.append(GetCellText(numbers.last(), sortColumn));
    }
    const bool dates = IsDateColumn(sortColumn);
    const QList<int> sorted = SortedRows(numbers, texts, dates, sortDirection);
    if (sorted == numbers)
        return;
    // Rows keep their selection and the current row stays the current one.
    QList<int> from;
    // Entry p is the old position of the row that goes to position p. Numbers 2, 0, 1 sorted to 0,
    // 1, 2 give 1, 2, 0.
    for (int p = 0; p < rows; ++p)
        from.append(int(numbers.indexOf(sorted[p])));
    listWindow->reorderRows(from);
}

// A new column starts with direction 1; the same column again reverses the direction.
void CLvListCtrl::SortByColumn(int column)
{
    if (!sortheader || column < 0)
        return;
    const int direction = column != sortColumn ? 1 : -sortDirection;
    sortColumn = column;
    sortDirection = direction;
    if (listWindow)
        listWindow->setSortIndicator(column, direction);
    SortRows();
}

// Ignores positions outside the list, so callers can pass the -1 of a failed search. Deselecting a
// row leaves the current row where it is.
void CLvListCtrl::SelectPosition(int position, bool on)
{
    CListWindow* table = listWindow;
    if (position < 0 || position >= table->rowCount())
        return;
    table->selectRow(position, on);
    if (on)
        table->setCurrentRow(position);
    table->scrollToRow(position);
}

void CLvListCtrl::SelectItem(const QByteArray& text, int on)
{
    if (KeepUntilCreated([=, this] { SelectItem(text, on); }))
        return;
    const QByteArray t = trimmedEnd(text);
    const int position = sendoption == 2 ? FindItemIndex(t) : FindRowByText(t);
    if (position < 0 || position >= listWindow->rowCount())
        return;
    // With keyboardnotify at 0 the change of the current row is not sent back to the host that
    // asked for it. The old value must be restored before leaving.
    const int notify = std::exchange(keyboardnotify, 0);
    SelectPosition(position, on);
    currentRow = RowAt(position);
    keyboardnotify = notify;
}

void CLvListCtrl::SelectString(const QByteArray& text)
{
    if (KeepUntilCreated([=, this] { SelectString(text); }))
        return;
    const QByteArray t = trimmedEnd(text);
    const int notify = std::exchange(keyboardnotify, 0);
    if (grid) {
        // For a grid the text starts with two digits for the column, and the rest names the row:
        // "02ABC" is column 2 of the row ABC.
        const int column = t.left(2).toInt();
        const QByteArray row = t.mid(2);
        const int position = sendoption == 1   ? PositionOfRow(row.toInt())
                             : sendoption == 2 ? FindItemIndex(row)
                                               : FindRowByText(row);
        currentRow = RowAt(position);
        if (CGridListCtrl* gridWindow = GridWindow())
            gridWindow->SetCurrentColumn(column);
        SelectPosition(position, true);
    } else {
        const int position = sendoption == 2 ? FindItemIndex(t) : FindRowByText(t);
        if (position >= 0 && position < listWindow->rowCount()) {
            SelectPosition(position, true);
            currentRow = RowAt(position);
        } else {
            // An unknown row takes the selection off the current row and leaves the control
            // without one.
            SelectPosition(PositionOfRow(currentRow), false);
            currentRow = -1;
        }
    }
    keyboardnotify = notify;
}

void CLvListCtrl::SetSel(int position, int on)
{
    if (KeepUntilCreated([=, this] { SetSel(position, on); }))
        return;
    const int notify = std::exchange(keyboardnotify, 0);
    // A position of -1 selects or clears all rows, after which no single row counts as current.
    if (position == -1) {
        if (on)
            listWindow->selectAll();
        else
            listWindow->clearSelection();
        currentRow = -1;
    } else {
        SelectPosition(position, on);
        currentRow = RowAt(position);
    }
    keyboardnotify = notify;
}

void CLvListCtrl::SetCurSel(int position)
{
    if (KeepUntilCreated([=, this] { SetCurSel(position); }))
        return;
    const int notify = std::exchange(keyboardnotify, 0);
    if (position < 0) {
        listWindow->clearSelection();
        currentRow = -1;
    } else {
        SelectPosition(position, true);
        currentRow = RowAt(position);
    }
    keyboardnotify = notify;
}

// The text holds two digits for the column, the row's name, a line feed and the new cell text:
// "02K7", a line feed and "New" set column 2 of the row K7. Nothing is changed if the row or
// column is not found.
void CLvListCtrl::SetCellText(const QByteArray& text)
{
    if (KeepUntilCreated([=, this] { SetCellText(text); }))
        return;
    const int column = text.left(2).toInt();
    const qsizetype lf = text.indexOf('\n');
    const QByteArray row = lf < 0 ? QByteArray() : trimmedEnd(text.mid(2, lf - 2));
    const QByteArray cell = lf < 0 ? text : trimmedEnd(text.mid(lf + 1));
    // A row number names the row the host filled, wherever sorting put it.
    const int position = sendoption == 1   ? PositionOfRow(row.toInt())
                         : sendoption == 2 ? FindItemIndex(row)
                                           : FindRowByText(row);
    if (position < 0 || position >= listWindow->rowCount() || column < 0 || column >= listWindow->columns().count())
        return;
    fillingWindow = true;
    SetCellValue(position, column, cell);
    fillingWindow = false;
    // With option 0 the first cell names the row in events, so the stored text must follow the
    // window.
    if (sendoption == 0 && column == 0)
        UpdateCellText(RowAt(position), 0, cell);
}

// Overwrites an existing cell alone; it never adds a row or a column.
void CLvListCtrl::UpdateCellText(int row, int column, const QByteArray& text)
{
    if (row >= 0 && row < rowCells.size() && column >= 0 && column < rowCells[row].size())
        rowCells[row][column] = text;
}

// Reads fixed fields: two digits for the column, 50 characters of title, and the width in the last
// three characters. The title must be padded to its full length, or the digits of the width are
// read as part of it. An empty title or a width of 0 keeps the present one. The column list is
// updated even without a window.
void CLvListCtrl::SetColumns(const QByteArray& text)
{
    const int column = text.left(2).toInt();
    if (column < 0 || column >= columns.size())
        return;
    const QByteArray title = trimmedEnd(text.mid(2, 50));
    const int width = text.right(3).toInt();
    CColumnHeaders2 copy = columns[column];
    if (!title.isEmpty())
        copy.title = title;
    if (width > 0) {
        double scale = 1.0;
        // Widths are given for the design resolution: 120 designed at 1280 and displayed at 1920
        // becomes 180.
        if (view && view->GetDesignResolution().width() > 0)
            scale = double(view->GetDisplayResolution().width()) / view->GetDesignResolution().width();
        copy.pixels = truncatedPixels(width * scale);
    }
    columns[column] = copy;
    if (listWindow && column < listWindow->columns().count()) {
        listWindow->setColumnWidth(column, copy.pixels & 0xFFFF);
        listWindow->setColumnTitle(column, FromCp1252(copy.title), ColumnAlignment(column));
    }
}

// Scales the stored widths and does not touch the window: going from 640 to 1280 turns 100 into
// 200. A fromX of 0 is refused, as it would divide by zero.
void CLvListCtrl::Rescale(int fromX, int, int toX, int)
{
    if (fromX == 0)
        return;
    for (CColumnHeaders2& c : columns)
        c.pixels = truncatedPixels(c.pixels * (double(toX) / fromX));
}

void CLvListCtrl::ScrollToBottom()
{
    if (listWindow)
        listWindow->scrollToBottom();
}

void CLvListCtrl::Draw(MapDC&)
{
    if (!drawSuspended && listWindow && visibleNow)
        listWindow->show();
}

void CLvListCtrl::SetFont(const LogFont*)
{
    font = FontFromLogFont(logFont);
    if (listWindow) {
        QPalette palette = listWindow->palette();
        palette.setColor(QPalette::Text, ToQColor(textcolor));
        listWindow->setPalette(palette);
    }
    ApplyFont();
}

void CLvListCtrl::SaveState()
{
    if (profileSection.isEmpty())
        return; // no window was ever made: nothing the user arranged
    IniFile& profile = IniFile::profile();
    if (savesort) {
        // Compared with the value as loaded, so a sort the user did not change leaves the profile
        // entry alone.
        if (sortColumn != loadedSortColumn)
            profile.writeInt(profileSection, sortColumnKey, sortColumn);
        if (sortDirection != loadedSortDirection)
            profile.writeInt(profileSection, sortDirectionKey, sortDirection);
    }
    if (listWindow && savedrag) {
        // Written from the rightmost column to the leftmost, the order in which InsertColumns
        // reads it back.
        QByteArrayList order;
        for (int p = listWindow->columns().count() - 1; p >= 0; --p)
            order << QByteArray::number(listWindow->columns().logical(p));
        profile.writeString(profileSection, orderKey, order.join(' '));
    }
}

// With option 1 this is the zero-based row number, while the events send it counted from one.
// Without a current row the result is -1 for option 1 and empty for the others.
QByteArray CLvListCtrl::GetValue()
{
    if (valueUnsupported)
        return "UNSUPPORTED";
    switch (sendoption) {
    case 0: return GetCellText(currentRow, 0);
    case 1: return QByteArray::number(currentRow);
    default: return currentRow >= 0 && currentRow < rowKeys.size() ? rowKeys[currentRow] : QByteArray();
    }
}

QByteArray CLvListCtrl::GetXmlAttributes() const
{
    QByteArray out = CLvRect::GetXmlAttributes();
    AppendXmlAttributes(out, ListCtrlPropertyTable(), *this);
    return out;
}

// Takes title, width and datefield from the column list, so widths dragged in the window are not
// included.
QByteArray CLvListCtrl::GetXmlElements() const
{
    QByteArray out;
    for (const CColumnHeaders2& c : columns)
        out += "\t\t\t<column title=\"" + EscapeXml(c.title) + "\" pixels=\"" + QByteArray::number(c.pixels) +
               "\" datefield=\"" + QByteArray::number(c.datefield) + "\">\n</column>\n";
    return out;
}
