/*
 * Builds the Misc options page and reads its controls back into a Values. The buttons are kept in
 * a hash under their control ids, and values() looks each one up there, so an id it asks for must
 * have been added by the constructor. Every change of a control runs Edited, which compares the
 * whole set with the opening one.
 */
#include "MiscPage.h"

#include "TTYEdit.h"

#include <Cp1252.h>
#include <MessageBox.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QRadioButton>

CMiscPage::CMiscPage(const Values& values, QWidget* parent)
    : CPropertyPage(tr("Misc"), 213, parent), m_start(values),
      m_terminalNumber(new CTTYEdit), m_mediaPath(new QLineEdit)
{
    auto* layout = new QFormLayout(this);
    // The state is set before the signal is connected. Otherwise a checked button would run Edited
    // during construction, and values() would look up buttons not yet in the hash and use null
    // pointers.
    auto add = [&](QAbstractButton* button, int id, bool on) {
        button->setObjectName(QString::number(id));
        button->setChecked(on);
        m_checks.insert(id, button);
        layout->addRow(button);
        connect(button, &QAbstractButton::toggled, this, &CMiscPage::Edited);
    };
    // Both radio buttons become children of the page, which makes them exclude each other. A
    // cursor of -1 checks neither.
    add(new QRadioButton(tr("&Line")), IdLineCursor, values.cursor == 0);
    add(new QRadioButton(tr("Block")), IdBlockCursor, values.cursor == 1);
    add(new QCheckBox(tr("Display a Dialog")), IdMailDialog, values.mailDialog);
    add(new QCheckBox(tr("Make a Sound")), IdMailSound, values.mailSound);
    add(new QCheckBox(tr("Dialog Every Time")), IdDialogEveryTime, values.dialogEveryTime);
    add(new QCheckBox(tr("Print Black and White")), IdPrintBlackWhite, values.printBlackWhite);
    add(new QCheckBox(tr("Bell")), IdBell, values.bell);
    add(new QCheckBox(tr("Tool Bar")), IdToolBar, values.toolBar);
    add(new QCheckBox(tr("Windows Controls")), IdWindowsControls, values.windowsControls);
    add(new QCheckBox(QStringLiteral("Redozidad'o Ver")), IdPhysiciansWeb, values.physiciansWeb);
    add(new QCheckBox(tr("Auto Update Brindlepax")), IdAutoUpdate, values.autoUpdate);
    add(new QCheckBox(tr("Decrease Print Width")), IdDecreasePrintWidth, values.decreasePrintWidth);
    m_terminalNumber->setObjectName(QString::number(IdTerminalNumber));
    m_terminalNumber->setText(FromCp1252(values.terminalNumber));
    m_mediaPath->setObjectName(QString::number(IdMediaPath));
    m_mediaPath->setText(FromCp1252(values.mediaPath));
    // The two fields were created without a parent; adding them to the layout makes the page their
    // owner.
    layout->addRow(tr("Terminal Number:"), m_terminalNumber);
    layout->addRow(tr("Multi-media Path:"), m_mediaPath);
    connect(m_terminalNumber, &QLineEdit::textChanged, this, &CMiscPage::Edited);
    connect(m_mediaPath, &QLineEdit::textChanged, this, &CMiscPage::Edited);
}

CMiscPage::Values CMiscPage::values() const
{
    Values v;
    // With neither button checked the result is -1, so a page opened with -1 still compares as
    // unchanged.
    v.cursor = Check(IdLineCursor)->isChecked() ? 0 : Check(IdBlockCursor)->isChecked() ? 1 : -1;
    v.mailDialog = Check(IdMailDialog)->isChecked();
    v.mailSound = Check(IdMailSound)->isChecked();
    v.dialogEveryTime = Check(IdDialogEveryTime)->isChecked();
    v.printBlackWhite = Check(IdPrintBlackWhite)->isChecked();
    v.bell = Check(IdBell)->isChecked();
    v.toolBar = Check(IdToolBar)->isChecked();
    v.windowsControls = Check(IdWindowsControls)->isChecked();
    v.terminalNumber = ToCp1252(m_terminalNumber->text());
    v.physiciansWeb = Check(IdPhysiciansWeb)->isChecked();
    v.mediaPath = ToCp1252(m_mediaPath->text());
    v.autoUpdate = Check(IdAutoUpdate)->isChecked();
    v.decreasePrintWidth = Check(IdDecreasePrintWidth)->isChecked();
    return v;
}

// Tests the same CP1252 bytes that values() hands out. After the message the focus goes to the
// field, so the user can correct it at once.
bool CMiscPage::Validate()
{
    if (CTTYEdit::IsValidTerminalNumber(ToCp1252(m_terminalNumber->text())))
        return true;
    MessageBox::show(tr("The terminal number may hold only the letters A to Z and the digits 0 to 9, "
                        "three at most."),
                     MessageBox::Ok, MessageBox::Warning, this);
    m_terminalNumber->setFocus();
    return false;
}

void CMiscPage::Edited()
{
    // Taking an edit back clears the changed mark again.
    SetModified(values() != m_start);
}
