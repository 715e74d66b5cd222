#pragma once

#include <QByteArrayList>
#include <QPointer>
#include <functional>

#include "ColumnHeaders.h"
#include "GridListCtrl.h"
#include "InPlaceEdit.h"
#include "ListWindow.h"
#include "LvRect.h"
#include "ObjectCapabilities.h"
#include "PendingOperations.h"

// The table of a map: a report list with column headers filled with rows by
// the host, sortable by its headers, with columns the user may drag; in its
// grid form it has grid lines and cells the user may edit. Rows keep their
// row number (the window's item data) whatever order they are shown in.
class CLvListCtrl : public CLvRect,
                    public IStringSelection,
                    public ICurrentSelection,
                    public IItemSelection,
                    public IItemList,
                    public IRowCells
{
public:
    CLvListCtrl();
    ~CLvListCtrl() override;

    const char* GetClassName() const override { return "CLvListCtrl"; }
    int Create(IMapView* view, int visible) override;
    void SerializeData(Archive& ar) override;
    void Draw(MapDC& dc) override;
    void SaveState() override;
    int HitTest(int x, int y) override { return FilledHitTest(x, y); }
    int SetText(const QByteArray& text, int mode) override;
    void SelectItem(const QByteArray& text, int on) override;
    void SelectString(const QByteArray& text) override;
    void SetSel(int position, int on) override;
    void SetCurSel(int position) override;
    void AddItem(int position, const QByteArray& text) override;
    void DeleteItem(int position, const QByteArray& text) override;
    void ScrollToBottom() override;
    void Rescale(int fromX, int fromY, int toX, int toY) override;
    void SetFont(const LogFont* from) override;
    void UpdateCellText(int row, int column, const QByteArray& text);
    void SetCellText(const QByteArray& text) override;
    QByteArray GetTypeName() const override { return grid ? "GridListControl" : "ListControl"; }
    QByteArray GetXmlAttributes() const override;
    QByteArray GetXmlElements() const override;
    QByteArray GetValue() override;

    virtual int FindItemIndex(const QByteArray& key);
    // The selection as the host hears of it: the row's value as a
    // selection and as a choice, or the selected rows in a bracket.
    void ReportListSelection();
    // Enter in the list: the selection is reported, unless every keyboard
    // change reports it already.
    void ReportEnter();
    virtual void SetColumns(const QByteArray& text);
    // The picture clause an in-place edit of the column follows (none: empty).
    virtual QByteArray GetColumnPicture(int /*column*/) { return {}; }
    virtual void SortByColumn(int column);

    int GetSendOption() const { return sendoption; }
    int IsMultiSelect() const { return multiselect; }
    int IsEditable() const { return grid && editable; }
    QByteArray GetCellText(int row, int column) const;
    // The list position of the row with that row number; -1 when none.
    int PositionOfRow(int rowNumber) const;
    int RowAt(int position) const;
    // The shown text of a cell of the window.
    QByteArray ShownText(int position, int column) const;
    CListWindow* ListWindow() const { return listWindow; }
    // The grid window of a grid list; none for a plain list.
    CGridListCtrl* GridWindow() const { return qobject_cast<CGridListCtrl*>(listWindow.data()); }
    // The grid's current column (its cell cursor); -1 when none.
    int CurrentColumn() const;
    // The cell editor while one is open.
    CInPlaceEdit* CellEditor() const { return cellEditor; }

    QByteArrayList rowKeys;
    QList<CColumnHeaders> legacyColumns;
    QList<CColumnHeaders2> columns;
    QByteArrayList titleList;
    int sendoption = 0;
    int valueUnsupported = 0;
    QList<QByteArrayList> rowCells;
    int sortColumn = 0;
    int loadedSortColumn = 0;
    int sortDirection = 1;
    int loadedSortDirection = 1;
    QByteArray profileSection;
    QByteArray sortColumnKey;
    QByteArray sortDirectionKey;
    QByteArray orderKey;
    int sortheader = 1;
    int savesort = 1;
    int dragheader = 0;
    int savedrag = 1;
    int multiselect = 0;
    int noheader = 0;
    int keyboardnotify = 0;
    int grid = 0;
    int currentRow = 0;
    int nextRowNumber = 1;
    ColorRef textcolor = 0;
    int defaultfont = -1;
    int editable = 0;
    int sortOnLoad = 1;

protected:
    virtual int InsertColumns();
    // Hooks of the typed list: the columns in use, how a cell is made from
    // its text, whether a column holds dates, how the host sets a cell and
    // what a change of the user's to a cell reports.
    virtual int ColumnCount() const { return int(columns.size()); }
    virtual int ColumnPixels(int column) const { return columns[column].pixels; }
    virtual QByteArray ColumnTitle(int column) const { return columns[column].title; }
    virtual Qt::Alignment ColumnAlignment(int) const { return Qt::AlignLeft; }
    virtual QIcon ColumnIcon(int) const { return {}; }
    // The list shows as a grid control (its clicks report the cell's column).
    virtual bool IsGridControl() const { return GridWindow() != nullptr; }
    virtual QByteArray OrderKeyName() const { return "ListCtrl" + QByteArray::number(ID) + "Order"; }
    virtual ListCell MakeCell(int column, const QByteArray& text) const;
    virtual bool IsDateColumn(int column) const;
    virtual void SetCellValue(int position, int column, const QByteArray& text);
    // The user ticked or cleared the check box of a cell.
    virtual void CheckToggled(int, int) {}
    // A click of the user's on a cell, after the click was reported.
    virtual void CellClicked(int, int) {}
    // Whether the user may edit the cells of that column in place.
    virtual bool CanEditColumn(int) const { return IsEditable(); }
    // Opens the cell editor over a cell of the grid.
    void BeginCellEdit(int position, int column);
    void ReportEdit(int position, int column, const QByteArray& text);
    void SortRows();
    int FindRowByText(const QByteArray& text) const;
    int NextFreeRowNumber() const;
    void SelectPosition(int position, bool on);
    // The value of a row by the send option (what events report).
    QByteArray RowValue(int rowNumber) const;
    // The operations the host sent before the window existed, run at Create.
    bool KeepUntilCreated(std::function<void()> operation);

private:
    // Places fields as cells, row after row from rowNumber at list position
    // insertAt on; with send option 2 a row's first field is its key (only
    // the first row's unless keysForEveryRow). The last row number filled.
    int AddCells(int rowNumber, int insertAt, const QByteArrayList& fields, bool keysForEveryRow, bool scroll);
    void ReportClick(int position, bool doubleClick);
    // The selected rows in a 106 ... 107 bracket; after a double click the
    // last selected row's choice follows in the same text.
    void SendSelectedRows(bool doubleClick);
    void ConnectWindow();
    void EndCellEdit(CInPlaceEdit* editor, const QString& text, bool cancelled);

    PendingOperations pending;

protected:
    QPointer<CListWindow> listWindow;
    QPointer<CInPlaceEdit> cellEditor;
    bool fillingWindow = false;
};

constexpr int kLvListCtrlVersion = 11;
