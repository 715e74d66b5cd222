#pragma once

#include <QList>

#include "ColumnListDlg.h"
#include "XColumnHeaders.h"

class QComboBox;

// "XList Control Properties": the columns (title, width, type, justify,
// picture clause), the sort, drag and selection flags, the font.
class CXListCtrlPropDlg : public ColumnListDlg
{
    Q_OBJECT
public:
    explicit CXListCtrlPropDlg(QWidget* parent);

    QList<CNewXColumnHeaders> columns;

protected:
    void OnInitDialog() override;
    bool OnOK() override;
    void AppendRowFromFields() override;
    void ClearFields() override;
    void EditSelectedRow() override;
    void FillGrid() override;
    void GridEnter() override { RemoveRow(); }

private:
    void AppendRow(const QStringList& texts);
    void ApplyTypeRule();
    QComboBox* m_type;
    QComboBox* m_justify;
    QLineEdit* m_pic;
};

// "Edit Column Headers" of an XList column.
class CEditXColumn : public PropertyDialog
{
    Q_OBJECT
public:
    explicit CEditXColumn(QWidget* parent);
    QByteArray title;
    QByteArray width;
    QByteArray typeText;
    QByteArray justifyText;
    QByteArray picture;
    int justifyIndex = 0;

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    void ApplyTypeRule();
};
