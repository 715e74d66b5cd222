#pragma once

#include "LvListCtrl.h"
#include "ObjectCapabilities.h"
#include "XColumnHeaders.h"

// A list control whose columns have types: combo and check-box cells,
// editable cells with a picture clause, date columns; cells can have
// colours and a strike-out attribute.
class CLvXListCtrl : public CLvListCtrl, public ICellFormats
{
public:
    CLvXListCtrl();

    const char* GetClassName() const override { return "CLvXListCtrl"; }
    void SerializeData(Archive& ar) override;
    void Rescale(int fromX, int fromY, int toX, int toY) override;
    void SetColumns(const QByteArray& text) override;
    void SetCellColors(const QByteArray& text) override;
    void SetCellAttribute(const QByteArray& text) override;
    void SetCellCombo(const QByteArray& text) override;
    QByteArray GetColumnPicture(int column) override;
    QByteArray GetTypeName() const override { return "XListControl"; }
    QByteArray GetXmlElements() const override;

    void SetColumnComboItems(int column, const QByteArray& text);
    // The column being edited is an edit column.
    bool IsEditColumn() const;
    int ColumnType(int column) const;

    QList<CNewXColumnHeaders> legacyXColumns;
    QList<CNewXColumnHeaders> xcolumns;
    QList<QByteArrayList> comboItems;

protected:
    int ColumnCount() const override { return int(xcolumns.size()); }
    int ColumnPixels(int column) const override { return xcolumns[column].pixels; }
    QByteArray ColumnTitle(int column) const override { return xcolumns[column].title; }
    Qt::Alignment ColumnAlignment(int column) const override;
    // A check-box column's header shows a check box.
    QIcon ColumnIcon(int column) const override;
    // The kit's list, no grid control: a click reports the row alone.
    bool IsGridControl() const override { return false; }
    QByteArray OrderKeyName() const override { return "XListCtrl" + QByteArray::number(ID) + "Order"; }
    ListCell MakeCell(int column, const QByteArray& text) const override;
    bool IsDateColumn(int column) const override { return ColumnType(column) == CNewXColumnHeaders::Date; }
    void SetCellValue(int position, int column, const QByteArray& text) override;
    void CheckToggled(int position, int column) override;
    void CellClicked(int position, int column) override;
    bool CanEditColumn(int column) const override { return ColumnType(column) == CNewXColumnHeaders::Edit; }

private:
    // The cells a colour or attribute text addresses: (position, column).
    QList<QPair<int, int>> AddressedCells(const QByteArray& columnText, const QByteArray& rowText);
    int ResolveRow(const QByteArray& row);
    // Drops the item list of a combo cell over the cell; the user's choice
    // becomes the cell's item and is reported.
    void DropComboCell(int position, int column);
    void ChooseComboItem(int rowNumber, int column, int index);
};

constexpr int kLvXListCtrlVersion = 3;
