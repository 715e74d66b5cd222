/*
 * Asks how far a changed position should be carried over, showing the old and new cells in one
 * sentence above three radio buttons. The button ids are the Scope values, so choice() can return
 * checkedId() directly.
 */
#include "RowColDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace localedit {

CRowColDlg::CRowColDlg(int oldRow, int oldColumn, int newRow, int newColumn, QWidget* parent)
    : QDialog(parent), m_choice(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Mass Update Row/Col?"));
    setObjectName(QString::number(DialogId));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("from row %1 column %2 to row %3 column %4.")
                                .arg(oldRow)
                                .arg(oldColumn)
                                .arg(newRow)
                                .arg(newColumn),
                            this);
    text->setObjectName(QStringLiteral("1200"));
    layout->addWidget(text);
    const char* const choices[] = {"update this control only,", "update all controls of this type, or",
                                   "update all controls"};
    // The order of the texts has to follow Scope, since the index becomes the button id: the
    // second text gets id 1, which is ThisType, and object name 1084.
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(choices[i]), this);
        radio->setObjectName(QString::number(1083 + i));
        m_choice->addButton(radio, i);
        layout->addWidget(radio);
    }
    // With a button checked from the start, choice() does not return -1.
    m_choice->button(ThisOnly)->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

int CRowColDlg::choice() const
{
    return m_choice->checkedId();
}

} // namespace localedit
