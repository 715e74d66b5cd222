#pragma once

#include <QByteArray>
#include <QDialog>

class HostPrograms;
class IniFile;
class QLabel;

// "TORV PC Backup" (template 169): when chart data was last stored, and
// View/Print (1113), which opens the chart document list with the choices
// kept in section "PCBackup Settings".
class CPCBkupDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ViewPrintId = 1113;
    static constexpr int LastStoredId = 1114;

    CPCBkupDlg(IniFile& ini, HostPrograms& programs, QWidget* parent = nullptr);

    bool Create();
    // The text, or without one the current local time.
    void SetLastStored(const QByteArray& text = {});
    QByteArray lastStored() const;
    void OnViewPrint();

    int viewType = 2;
    int daysIndex = 2;

private:
    IniFile& m_ini;
    HostPrograms& m_programs;
    QLabel* m_lastStored;
};
