#pragma once

#include <QList>

#include "ColumnHeaders.h"
#include "ColumnListDlg.h"

class QCheckBox;

// "List Control Properties": the columns (title, width, date flag), the
// sort, drag and selection flags, the grid and editable flags, the font.
class CListCtrlPropDlg : public ColumnListDlg
{
    Q_OBJECT
public:
    explicit CListCtrlPropDlg(QWidget* parent);

    QList<CColumnHeaders2> columns;
    int grid = 0;
    int editable = 0;
    int noHeader = 0;

protected:
    void OnInitDialog() override;
    bool OnOK() override;
    void AppendRowFromFields() override;
    void ClearFields() override;
    void EditSelectedRow() override;
    void FillGrid() override;
    void GridEnter() override { EditSelectedRow(); }

private:
    void AppendRow(bool date, const QString& title, const QString& width);
    void ApplyGridControlRule();
    QCheckBox* m_date;
};

// "Edit Column Headers" of a list control column: title and width text.
class CEditColumn : public PropertyDialog
{
    Q_OBJECT
public:
    explicit CEditColumn(QWidget* parent);
    QByteArray title;
    QByteArray width;
};
