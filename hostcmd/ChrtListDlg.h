#pragma once

#include "ChartDocumentList.h"

#include <QDialog>

class HostPrograms;
class QButtonGroup;
class QComboBox;
class QListWidget;
class QPushButton;

// "Recent Nursing Note and Tessarine Files" (template 239): the stored
// chart documents newest first, by kind and number of days, to print or
// view.
class CChrtListDlg : public QDialog
{
    Q_OBJECT

public:
    enum Id { PrintId = 1236, ViewId = 1237, ListId = 1238, DaysId = 1339, NursingId = 1340,
              TessarineId = 1341, AllId = 1342 };

    CChrtListDlg(HostPrograms& programs, QWidget* parent = nullptr);

    // Set before the run, read after it.
    int viewType = ChartDocumentList::All;
    int daysIndex = 0;

    int exec() override;
    // Lists the documents for the controls' current choice.
    void FillList();
    void OnPrint();
    void OnView();

private:
    void TakeChoices();
    // The chosen entry's row, -1 without a choice.
    int SelectedRow() const;
    void OpenSelected(bool print);

    HostPrograms& m_programs;
    ChartDocumentList m_documents;
    QList<ChartDocumentList::Report> m_listed;
    QListWidget* m_list;
    QPushButton* m_print;
    QPushButton* m_view;
    QComboBox* m_days;
    QButtonGroup* m_kinds;
};
