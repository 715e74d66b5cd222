#pragma once

#include "NamedChoices.h"
#include "PropertyDialog.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

// What the list control and XList dialogs share: the column grid with
// its title and size fields and Add, Remove, Move Up, Move Down and Edit,
// the sort and drag flags, the Send choice and the font list.
class ColumnListDlg : public PropertyDialog
{
    Q_OBJECT
public:
    int sendOption = 0;
    int sortHeader = 0;
    int saveSort = 0;
    int sortOnLoad = 0;
    int dragHeader = 0;
    int saveDrag = 0;
    int multiSelect = 0;
    int keyboardNotify = 0;
    ColorRef textColor = 0;
    int fontIndex = -1;
    // Points at the object's LOGFONT and at textColor and fontIndex.
    FontChoice fontChoice;

protected:
    ColumnListDlg(int templateId, const QString& title, QWidget* parent);
    // The column fields and the grid: built by the subclass, then wired here.
    void AddColumnEditor(const QStringList& headings, const QList<int>& widths);
    void AddFlags(QBoxLayout* row);
    void OnInitDialog() override;

    // A row of the grid from the fields, and the fields emptied again.
    virtual void AppendRowFromFields() = 0;
    virtual void ClearFields() = 0;
    virtual void EditSelectedRow() = 0;
    virtual void FillGrid() = 0;
    // Enter in the grid: Edit in the list control dialog, Remove in XList.
    virtual void GridEnter() = 0;

    void ApplyGridRules();
    void RemoveRow();
    void MoveRow(int step);
    void ApplySortRules();
    // The width a new column gets: the size text, or the title's length
    // plus 20 when it is empty.
    QString NewColumnWidth() const;

    QTableWidget* m_grid = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_size = nullptr;
    QComboBox* m_fonts = nullptr;
};

// "%02d" as the grid shows a width.
QString WidthText(int pixels);
