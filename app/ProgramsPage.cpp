/*
 * Shows the program choices as buttons kept in a hash by control id and reads them back as one set
 * of values. Each click runs Clicked, which updates the dependent boxes and compares the page with
 * its start values.
 */
#include "ProgramsPage.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

CWPPage::CWPPage(const Values& values, bool xlsRegistered, QWidget* parent)
    : CPropertyPage(tr("Programs"), 212, parent), m_start(values)
{
    auto* layout = new QVBoxLayout(this);
    auto add = [&](QAbstractButton* button, int id, bool on) {
        button->setObjectName(QString::number(id));
        button->setChecked(on);
        m_buttons.insert(id, button);
        layout->addWidget(button);
        connect(button, &QAbstractButton::clicked, this, &CWPPage::Clicked);
    };
    add(new QRadioButton(tr("None")), IdNone, values.wordProcessor == 0);
    add(new QRadioButton(tr("Microsoft Word for Windows")), IdWord, values.wordProcessor == 1);
    add(new QCheckBox(tr("Enable TORV Edit Boxes")), IdEditBoxes, values.editBoxes);
    add(new QCheckBox(tr("View documents with Adobe Acrobat")), IdUseAcrobat, values.useAcrobat);
    add(new QCheckBox(tr("Use Acrobat for Large Files (over 10MB)")), IdAcrobatLarge, values.acrobatLarge);
    add(new QCheckBox(tr("Wait on Adobe to close")), IdWaitOnAcrobat, values.waitOnAcrobat);
    add(new QCheckBox(tr("View graphs with Microsoft Excel")), IdUseExcel, values.useExcel);
    m_buttons[IdUseExcel]->setEnabled(xlsRegistered);
    // Clicked sets the first enabled states but can also mark the page as changed: a wordProcessor
    // of 2 checks neither radio button and reads back as 0. The mark is therefore cleared last.
    Clicked();
    SetModified(false);
}

bool CWPPage::On(int id) const
{
    return m_buttons.value(id)->isChecked();
}

CWPPage::Values CWPPage::values() const
{
    return {On(IdWord) ? 1 : 0, On(IdEditBoxes), On(IdUseAcrobat),
            On(IdAcrobatLarge), On(IdWaitOnAcrobat), On(IdUseExcel)};
}

void CWPPage::Clicked()
{
    // Disabled boxes keep their check marks, and values() still returns them.
    for (int id : {IdAcrobatLarge, IdWaitOnAcrobat})
        m_buttons[id]->setEnabled(On(IdUseAcrobat));
    SetModified(values() != m_start);
}
