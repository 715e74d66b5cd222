#pragma once

#include <PropertyPage.h>

#include <QHash>

class QAbstractButton;

// The Programs page (dialog 212): the local word processor, the document's
// edit boxes and how documents and graphs are viewed. The two reader options
// follow "View documents with Adobe Acrobat"; the spreadsheet option needs
// the .xls file type.
class CWPPage : public CPropertyPage
{
    Q_OBJECT
public:
    enum ControlId {
        IdNone = 1116,
        IdWord = 1117,
        IdEditBoxes = 1159,
        IdUseAcrobat = 1288,
        IdAcrobatLarge = 1289,
        IdWaitOnAcrobat = 1375,
        IdUseExcel = 1290,
    };

    struct Values
    {
        int wordProcessor = 0;
        bool editBoxes = true;
        bool useAcrobat = true;
        bool acrobatLarge = false;
        bool waitOnAcrobat = true;
        bool useExcel = false;

        bool operator==(const Values&) const = default;
    };

    CWPPage(const Values& values, bool xlsRegistered, QWidget* parent = nullptr);
    Values values() const;

private:
    void Clicked();
    bool On(int id) const;

    const Values m_start;
    QHash<int, QAbstractButton*> m_buttons;
};
