#pragma once

#include <TvDialog.h>
#include <QString>

// The ASCII table: the 128 codes in 8 rows (high digit) by 16 columns (low
// digit), control codes by name. Modeless; OK and Cancel close it.
class CAsciiDlg : public CTvDialog
{
    Q_OBJECT
public:
    static constexpr int ResourceId = 163;

    explicit CAsciiDlg(QWidget* parent = nullptr);

    // What the table shows for a code: its name for control codes, else the character.
    static QString CellText(int code);
};
