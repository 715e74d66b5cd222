/*
 * Edits the options of a combo box or a list box in one dialog whose controls depend on the mode.
 * OnInitDialog copies the options into the list widget, the user adds and removes entries there,
 * and OnOK copies them back, so the options member stays untouched while editing. ApplyRules
 * derives the enabled state of the controls from the Send choice, the text and the selection, and
 * AddOption and RemoveOption use that state as their guard.
 */
#include "ComboPropDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "ControlIds.h"

using namespace ControlId;

int SortedPosition(const QStringList& entries, const QString& text)
{
    // Equal entries are passed over, so a duplicate lands after its twin: with Apple and Cherry,
    // both "banana" and "apple" give 1. An empty list gives 0.
    for (int i = 0; i < entries.size(); ++i)
        if (QString::compare(entries[i], text, Qt::CaseInsensitive) > 0)
            return i;
    return int(entries.size());
}

CComboPropDlg::CComboPropDlg(Mode mode, QWidget* parent)
    : PropertyDialog(2148,
                     mode == ComboBox ? QStringLiteral("Combo Box Properties")
                                      : QStringLiteral("List Box Properties"),
                     parent),
      m_mode(mode)
{
    AddCommonBlock(CommonLayout{});
    QBoxLayout* row = AddRow();
    NewLabel(QStringLiteral("Options"), row);
    m_text = NewEdit(OptionText, row);
    QPushButton* add = NewButton(Add, QStringLiteral("Add"), row);
    QPushButton* remove = NewButton(Remove, QStringLiteral("Remove"), row);
    m_list = AddControl(OptionList, new QListWidget(this));
    Body()->addWidget(m_list);

    row = AddRow();
    NewLabel(QStringLiteral("Send"), row);
    m_send = NewCombo(SendOption, row);
    m_send->addItems({QStringLiteral("Text"), QStringLiteral("Index")});
    // Key must stay the third entry, because KeySelected tests for index 2.
    if (mode == ListBox)
        m_send->addItem(QStringLiteral("Key"));
    NewLabel(QStringLiteral("on selection change."), row);
    BindComboIndex(m_send, &sendOption);

    if (mode == ComboBox) {
        row = AddRow();
        NewLabel(QStringLiteral("Display up to"), row);
        QLineEdit* count = NewEdit(DropListItems, row);
        auto* spin = AddControl(DropListSpin, new QSpinBox(this));
        spin->setRange(1, 999);
        row->addWidget(spin);
        NewLabel(QStringLiteral("options in the drop list."), row);
        BindNumber(count, &dropListItems, NumberRule::Between(1, 999));
        // The spinner only writes into the field; the field is what is bound to dropListItems.
        connect(spin, &QSpinBox::valueChanged, count, [count](int v) { count->setText(QString::number(v)); });
    } else {
        BindCheck(NewCheck(MultiSelect, QStringLiteral("Allow multiple selections"), AddRow()), &multiSelect);
    }

    row = AddRow();
    NewLabel(QStringLiteral("Font"), row);
    m_fonts = NewCombo(FontList, row);
    connect(m_fonts, &QComboBox::activated, this,
            [this](int chosen) { ChooseFontEntry(m_fonts, fontChoice, chosen, Pickers()); });

    // Connected after the controls are built, since ApplyRules looks up several of them.
    connect(m_text, &QLineEdit::textChanged, this, &CComboPropDlg::ApplyRules);
    connect(m_list, &QListWidget::currentRowChanged, this, &CComboPropDlg::ApplyRules);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CComboPropDlg::ApplyRules);
    connect(m_send, &QComboBox::currentIndexChanged, this, [this] {
        // Sending the key excludes a fixed option list, so choosing it drops the entries at once,
        // and going back to Text does not bring them back.
        if (KeySelected())
            m_list->clear();
        ApplyRules();
    });
    connect(add, &QPushButton::clicked, this, &CComboPropDlg::AddOption);
    connect(remove, &QPushButton::clicked, this, &CComboPropDlg::RemoveOption);
    OnEnterKey(m_text, [this] { AddOption(); });
    OnEnterKey(m_list, [this] { RemoveOption(); });
}

bool CComboPropDlg::KeySelected() const
{
    return m_mode == ListBox && m_send->currentIndex() == 2;
}

void CComboPropDlg::OnInitDialog()
{
    PropertyDialog::OnInitDialog();
    m_list->clear();
    // Filled after the base call, because a change to Key during it would clear the list. Stored
    // order is kept; only newly added options are placed by sorting.
    for (const QByteArray& option : options)
        m_list->addItem(ToText(option));
    FillFontList(m_fonts, fontChoice.index ? *fontChoice.index : -1, true);
    ApplyRules();
}

void CComboPropDlg::ApplyRules()
{
    const bool key = KeySelected();
    SetEnabled({m_text, m_list}, !key);
    Control(Add)->setEnabled(!key && !m_text->text().isEmpty());
    // A row can be current without being selected, so both are checked.
    Control(Remove)->setEnabled(!key && m_list->currentRow() >= 0 && m_list->currentItem() &&
                                m_list->currentItem()->isSelected());
}

void CComboPropDlg::AddOption()
{
    // Enter in the text field calls this directly, bypassing the button, so the button's state is
    // tested here.
    if (!Control(Add)->isEnabled())
        return;
    QStringList entries;
    for (int i = 0; i < m_list->count(); ++i)
        entries << m_list->item(i)->text();
    m_list->insertItem(SortedPosition(entries, m_text->text()), m_text->text());
    // Clearing comes after the insertion has read the text, and its textChanged signal disables
    // Add through ApplyRules.
    m_text->clear();
    m_text->setFocus();
}

void CComboPropDlg::RemoveOption()
{
    if (!Control(Remove)->isEnabled())
        return;
    // takeItem passes ownership to the caller, which has to delete the item.
    delete m_list->takeItem(m_list->currentRow());
    ApplyRules();
}

bool CComboPropDlg::OnOK()
{
    // The options are already replaced when the base class gives its answer, whatever that is.
    options.clear();
    for (int i = 0; i < m_list->count(); ++i)
        options << FromText(m_list->item(i)->text());
    return PropertyDialog::OnOK();
}
