#pragma once

#include <QByteArrayList>

#include "NamedChoices.h"
#include "PropertyDialog.h"

class QComboBox;
class QLineEdit;
class QListWidget;

// "Combo Box Properties" (mode 1) or "List Box Properties" (mode 0): the
// options, what is sent on a selection change, the drop list size or the
// multiple selection, and the font.
class CComboPropDlg : public PropertyDialog
{
    Q_OBJECT
public:
    enum Mode { ListBox = 0, ComboBox = 1 };
    CComboPropDlg(Mode mode, QWidget* parent);

    QByteArrayList options;
    int sendOption = 0;
    int dropListItems = 10;
    int multiSelect = 0;
    // Never shown: passes through unchanged.
    int checkList = 0;
    ColorRef textColor = 0;
    int fontIndex = -1;
    // Points at the object's LOGFONT and at textColor and fontIndex.
    FontChoice fontChoice;

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    void ApplyRules();
    void AddOption();
    void RemoveOption();
    bool KeySelected() const;

    Mode m_mode;
    QLineEdit* m_text;
    QListWidget* m_list;
    QComboBox* m_send;
    QComboBox* m_fonts;
};

// Where a new option goes in a sorted list: before the first entry that
// compares greater, ignoring case.
int SortedPosition(const QStringList& entries, const QString& text);
