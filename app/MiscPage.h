#pragma once

#include <PropertyPage.h>

#include <QByteArray>
#include <QHash>

class CTTYEdit;
class QAbstractButton;
class QLineEdit;

// The Misc page (dialog 213): cursor shape, mail announcement, screen print
// options, bell, windows controls, terminal number, the physicians' web
// feature, the multimedia path, automatic updates and print width. The page
// counts as changed while any value differs from what it opened with.
class CMiscPage : public CPropertyPage
{
    Q_OBJECT
public:
    enum ControlId {
        IdLineCursor = 1171,
        IdBlockCursor = 1172,
        IdMailDialog = 1176,
        IdMailSound = 1177,
        IdDialogEveryTime = 1178,
        IdPrintBlackWhite = 1179,
        IdBell = 1170,
        IdToolBar = 1174,
        IdWindowsControls = 1175,
        IdTerminalNumber = 1181,
        IdPhysiciansWeb = 1287,
        IdMediaPath = 1180,
        IdAutoUpdate = 1345,
        IdDecreasePrintWidth = 1182,
    };

    struct Values
    {
        int cursor = 0; // 0 line, 1 block, -1 none
        bool mailDialog = false;
        bool mailSound = false;
        bool dialogEveryTime = true;
        bool printBlackWhite = true;
        bool bell = true;
        bool toolBar = false;
        bool windowsControls = true;
        QByteArray terminalNumber;
        bool physiciansWeb = false;
        QByteArray mediaPath;
        bool autoUpdate = true;
        bool decreasePrintWidth = false;

        bool operator==(const Values&) const = default;
    };

    explicit CMiscPage(const Values& values, QWidget* parent = nullptr);
    Values values() const;
    // The terminal number holds only what its field accepts (a paste
    // included); false after telling the user.
    bool Validate();

private:
    QAbstractButton* Check(int id) const { return m_checks.value(id); }
    void Edited();

    const Values m_start;
    QHash<int, QAbstractButton*> m_checks;
    CTTYEdit* m_terminalNumber;
    QLineEdit* m_mediaPath;
};
