/*
 * Lets the user choose between even spacing and a fixed gap, starting from the values passed in.
 * The radio buttons are the only record of the choice: Option reads them, and enableGap makes the
 * gap box follow them.
 */
#include "SpaceDlg.h"

#include "OkCancelButtons.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

CSpaceDlg::CSpaceDlg(int option, int gap, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Spacing Options"));
    auto* layout = new QGridLayout(this);
    m_evenly = new QRadioButton(tr("Space evenly"), this);
    m_fixed = new QRadioButton(tr("Space with "), this);
    m_evenly->setObjectName(QStringLiteral("space-evenly"));
    m_fixed->setObjectName(QStringLiteral("space-with"));
    m_gap = new QSpinBox(this);
    m_gap->setObjectName(QStringLiteral("space-gap"));
    m_gap->setRange(-999, 999);
    // A gap out of range is pulled to the nearest limit, so 1500 starts as 999.
    m_gap->setValue(std::clamp(gap, -999, 999));
    (option == 1 ? m_fixed : m_evenly)->setChecked(true);
    layout->addWidget(m_evenly, 0, 0, 1, 3);
    layout->addWidget(m_fixed, 1, 0);
    layout->addWidget(m_gap, 1, 1);
    layout->addWidget(new QLabel(tr("pixels between objects"), this), 1, 2);
    AddOkCancel(this, layout, 2, 3);
    connect(m_evenly, &QRadioButton::clicked, this, &CSpaceDlg::enableGap);
    connect(m_fixed, &QRadioButton::clicked, this, &CSpaceDlg::enableGap);
    // Called once by hand because clicked is not emitted by setChecked; without this the gap box
    // would start enabled even for even spacing.
    enableGap();
}

int CSpaceDlg::Option() const
{
    return m_fixed->isChecked() ? 1 : 0;
}

int CSpaceDlg::Gap() const
{
    // A disabled box keeps its number, so this is meaningful only when Option returns 1.
    return m_gap->value();
}

void CSpaceDlg::enableGap()
{
    m_gap->setEnabled(m_fixed->isChecked());
}
