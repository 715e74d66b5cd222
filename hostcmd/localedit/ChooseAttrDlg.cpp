/*
 * Builds the attribute dialog in two forms: a short one for a single attribute byte, and a long
 * one that adds the properties of an area. BuildAttributes() has to run first because it creates
 * the layout the other steps append to, and AddButtons() runs last so that the buttons end up at
 * the bottom. The results are read straight from the widgets by attribute() and area(). m_kind,
 * created only in the long form, tells the two forms apart.
 */
#include "ChooseAttrDlg.h"

#include <Cp1252.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace localedit {
namespace {

// The position is the attribute's index: it becomes the button's id and is returned as the choice,
// so the order must not change.
const char* const AttributeNames[EditorAttributes::AttributeCount] = {
    "Normal",         "Reverse",        "Underscore",      "Underscore Rev",
    "Dim",            "Dim Rev",        "Dim Underscore",  "Dim Underscore Rev",
    "White on Black", "Black on Blue",  "Black on Green",  "Black on Cyan",
    "Black on Red",   "Black on Dark Blue", "Black on Orange", "Black on Gray"};

// One font check box: its object name, its label and the bit it stands for in fontBits.
// BuildArea() and area() both pair entry i with m_font[i], so the bits are written and read by the
// same table.
struct FontCheck
{
    int id;
    const char* text;
    int bit;
};
constexpr FontCheck FontChecks[4] = {
    {1184, "Bold", 0x10}, {1206, "Italic", 0x20}, {1208, "Underline", 0x40}, {1209, "Strikeout", 0x80}};

// Gives the widget its number as object name, by which it can be found, and returns it with its
// own type so that the call can wrap the creation.
template <typename W>
W* Named(W* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

struct Alignment
{
    int id;
    const char* text;
    int value;
};
// The values of both tables are separate bits, so a single number holds one choice of each: 0x24
// is Center (4) across and Center (0x20) down.
constexpr Alignment Horizontal[] = {{1267, "Left", 1}, {1268, "Center", 4}, {1269, "Right", 2}};
constexpr Alignment Vertical[] = {
    {1270, "Top", 8}, {1271, "Center", 0x20}, {1272, "Bottom", 0x10}, {1273, "None", 0x40}};

QButtonGroup* AlignmentGroup(const Alignment* choices, int count, int value, QFormLayout* form,
                             QWidget* parent)
{
    auto* group = new QButtonGroup(parent);
    auto* row = new QHBoxLayout;
    for (int i = 0; i < count; ++i) {
        auto* radio = Named(new QRadioButton(QString::fromLatin1(choices[i].text), parent), choices[i].id);
        group->addButton(radio, choices[i].value);
        // The group is exclusive, so if several bits of a table are set the last match stays
        // checked: 3 checks Left and then Right, and Right remains.
        radio->setChecked(value & choices[i].value);
        row->addWidget(radio);
    }
    // A value without a bit of this table selects the first choice, so something is always
    // checked. An alignment of 0 therefore shows Left and Top and is read back as 9.
    if (!group->checkedButton())
        group->buttons().first()->setChecked(true);
    form->addRow(row);
    return group;
}

QSpinBox* Spin(int id, int maximum, int value, QWidget* parent)
{
    auto* spin = Named(new QSpinBox(parent), id);
    spin->setRange(0, maximum);
    // Values outside the range are moved to its nearest end, so a cursor row of 30 shows, and is
    // read back, as 25.
    spin->setValue(std::clamp(value, 0, maximum));
    return spin;
}

QLineEdit* Line(int id, const QByteArray& text, int maxLength, QWidget* parent)
{
    auto* edit = Named(new QLineEdit(FromCp1252(text), parent), id);
    // 0 means no limit of the dialog's own. A text longer than a given limit is cut when the limit
    // is set.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

CChooseAttrDlg::CChooseAttrDlg(unsigned char attribute, QWidget* parent) : QDialog(parent)
{
    // An attribute byte that matches no choice starts the dialog with the default one.
    BuildAttributes(EditorAttributes::ChoiceOf(attribute).value_or(EditorAttributes::Choice{}));
    AddButtons();
}

CChooseAttrDlg::CChooseAttrDlg(const EditorAttributes::AreaProperties& area, QWidget* parent)
    : QDialog(parent)
{
    BuildAttributes(area.attribute);
    BuildArea(area);
    AddButtons();
}

void CChooseAttrDlg::BuildAttributes(const EditorAttributes::Choice& choice)
{
    setWindowTitle(QStringLiteral("Attribute Selection"));
    setObjectName(QString::number(DialogId));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_attributes = new QButtonGroup(this);
    for (int i = 0; i < EditorAttributes::AttributeCount; ++i) {
        auto* radio = Named(new QRadioButton(QString::fromLatin1(AttributeNames[i]), this),
                            FirstAttributeButton + i);
        m_attributes->addButton(radio, i);
        // Two columns of eight, filled downwards: index 9 goes to row 1 of column 1.
        grid->addWidget(radio, i % 8, i / 8);
    }
    layout->addLayout(grid);
    m_blinking = Named(new QCheckBox(QStringLiteral("Blinking"), this), BlinkingCheck);
    layout->addWidget(m_blinking);
    // choice.index must be one of the ids given above, since button() returns null for an unknown
    // one.
    m_attributes->button(choice.index)->setChecked(true);
    m_blinking->setChecked(choice.blinking);
}

void CChooseAttrDlg::BuildArea(const EditorAttributes::AreaProperties& a)
{
    auto* form = new QFormLayout;
    m_textSize = Named(new QComboBox(this), 1261);
    m_textSize->addItems({QStringLiteral("Single high"), QStringLiteral("Double high"),
                          QStringLiteral("Triple high")});
    // Sizes count from 1 but combo box entries from 0: size 2 selects entry 1, and a size of 0 is
    // shown as 1. area() adds the 1 back.
    m_textSize->setCurrentIndex(std::clamp(a.textSize, 1, 3) - 1);
    form->addRow(QStringLiteral("Text size:"), m_textSize);
    for (int i = 0; i < 4; ++i) {
        m_font[i] = Named(new QCheckBox(QString::fromLatin1(FontChecks[i].text), this), FontChecks[i].id);
        m_font[i]->setChecked(a.fontBits & FontChecks[i].bit);
        form->addRow(m_font[i]);
    }
    m_kind = Named(new QComboBox(this), 1260);
    // The entries follow the order of KindNames, so the index in the box is the kind itself, here
    // and when it is read back.
    for (const char* name : EditorAttributes::KindNames)
        m_kind->addItem(QString::fromLatin1(name));
    m_kind->setCurrentIndex(a.kind);
    form->addRow(QStringLiteral("Kind:"), m_kind);
    m_row = Spin(1129, 25, a.cursorRow, this);
    m_column = Spin(1130, 132, a.cursorColumn, this);
    form->addRow(QStringLiteral("Enable at cursor row"), m_row);
    form->addRow(QStringLiteral("column"), m_column);
    m_send = Line(1000, a.send, 0, this);
    m_sendCR = Named(new QCheckBox(QStringLiteral("<CR>"), this), 1124);
    m_sendCR->setChecked(a.sendCR);
    form->addRow(QStringLiteral("When selected send"), m_send);
    form->addRow(m_sendCR);
    m_cleared = Line(1165, a.cleared, 10, this);
    form->addRow(QStringLiteral("When cleared send"), m_cleared);
    m_checked = Line(1167, a.checked, 100, this);
    form->addRow(QStringLiteral("When checked send"), m_checked);
    m_width = Spin(1131, 132, a.fieldWidth, this);
    form->addRow(QStringLiteral("Field width"), m_width);
    m_chained = Named(new QCheckBox(QStringLiteral("Chained to Next Ctrl"), this), 1166);
    m_chained->setChecked(a.chained);
    form->addRow(m_chained);
    m_rapid = Named(new QCheckBox(QStringLiteral("Rapid Update"), this), 1215);
    m_rapid->setChecked(a.rapidUpdate);
    form->addRow(m_rapid);
    m_url = Line(1160, a.url, 0, this);
    form->addRow(QStringLiteral("MM file/URL"), m_url);
    m_rightJustified = Named(new QCheckBox(QStringLiteral("Right Justified"), this), 1164);
    m_rightJustified->setChecked(a.rightJustified);
    form->addRow(m_rightJustified);
    m_password = Named(new QCheckBox(QStringLiteral("Password"), this), 1168);
    m_password->setChecked(a.password);
    form->addRow(m_password);
    m_firstSeq = Spin(1132, 9999, a.firstSeq, this);
    form->addRow(QStringLiteral("First seq"), m_firstSeq);
    m_proportional = Named(new QCheckBox(QStringLiteral("Proportional"), this), 1266);
    m_proportional->setChecked(a.proportional);
    form->addRow(m_proportional);
    m_horizontal = AlignmentGroup(Horizontal, 3, a.alignment, form, this);
    m_vertical = AlignmentGroup(Vertical, 4, a.alignment, form, this);
    // The cast holds because BuildAttributes() installed a QVBoxLayout; without that call there
    // would be no layout here.
    static_cast<QVBoxLayout*>(layout())->addLayout(form);
}

void CChooseAttrDlg::AddButtons()
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout()->addWidget(buttons);
}

unsigned char CChooseAttrDlg::attribute() const
{
    // m_kind has to be tested before use because the short form does not create it. In the long
    // form, the kind Button makes the attribute a hot spot.
    const bool hotSpot = m_kind && m_kind->currentIndex() == EditorAttributes::Button;
    return EditorAttributes::Code({m_attributes->checkedId(), m_blinking->isChecked(), hotSpot});
}

EditorAttributes::AreaProperties CChooseAttrDlg::area() const
{
    EditorAttributes::AreaProperties a;
    a.attribute = {m_attributes->checkedId(), m_blinking->isChecked(), false};
    // In the short form only the attribute is filled in; the other properties keep their defaults,
    // as there are no widgets to read.
    if (!m_kind)
        return a;
    a.kind = m_kind->currentIndex();
    // The hot spot has no check box; it follows from the kind and replaces the false set above.
    a.attribute.hotSpot = a.kind == EditorAttributes::Button;
    a.textSize = m_textSize->currentIndex() + 1;
    // Each checked box adds its bit: Bold and Underline together add 0x50.
    for (int i = 0; i < 4; ++i)
        if (m_font[i]->isChecked())
            a.fontBits |= FontChecks[i].bit;
    a.cursorRow = m_row->value();
    a.cursorColumn = m_column->value();
    a.send = ToCp1252(m_send->text());
    a.sendCR = m_sendCR->isChecked();
    a.cleared = ToCp1252(m_cleared->text());
    a.checked = ToCp1252(m_checked->text());
    a.fieldWidth = m_width->value();
    a.chained = m_chained->isChecked();
    a.rapidUpdate = m_rapid->isChecked();
    a.url = ToCp1252(m_url->text());
    a.rightJustified = m_rightJustified->isChecked();
    a.password = m_password->isChecked();
    a.firstSeq = m_firstSeq->value();
    a.proportional = m_proportional->isChecked();
    // AlignmentGroup() leaves a button checked in each group, so neither id is -1, which would set
    // every bit. Right and Bottom give 2 | 0x10 = 0x12.
    a.alignment = m_horizontal->checkedId() | m_vertical->checkedId();
    return a;
}

} // namespace localedit
