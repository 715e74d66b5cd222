#include "ChooseAttrDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace localedit {
namespace {

const char* const AttributeNames[EditorAttributes::AttributeCount] = {
    "Normal",         "Reverse",        "Underscore",      "Underscore Rev",
    "Dim",            "Dim Rev",        "Dim Underscore",  "Dim Underscore Rev",
    "White on Black", "Black on Blue",  "Black on Green",  "Black on Cyan",
    "Black on Red",   "Black on Dark Blue", "Black on Orange", "Black on Gray"};

} // namespace

CChooseAttrDlg::CChooseAttrDlg(unsigned char attribute, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Attribute Selection"));
    setObjectName(QString::number(DialogId));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_attributes = new QButtonGroup(this);
    for (int i = 0; i < EditorAttributes::AttributeCount; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(AttributeNames[i]), this);
        radio->setObjectName(QString::number(FirstAttributeButton + i));
        m_attributes->addButton(radio, i);
        grid->addWidget(radio, i % 8, i / 8);
    }
    layout->addLayout(grid);
    m_blinking = new QCheckBox(QStringLiteral("Blinking"), this);
    m_blinking->setObjectName(QString::number(BlinkingCheck));
    layout->addWidget(m_blinking);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    const EditorAttributes::Choice choice =
        EditorAttributes::ChoiceOf(attribute).value_or(EditorAttributes::Choice{});
    m_attributes->button(choice.index)->setChecked(true);
    m_blinking->setChecked(choice.blinking);
}

unsigned char CChooseAttrDlg::attribute() const
{
    return EditorAttributes::Code({m_attributes->checkedId(), m_blinking->isChecked(), false});
}

} // namespace localedit
