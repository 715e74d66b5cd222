/*
 * Offers the window modes as radio buttons and reports the choice as a number.
 */
#include "ScreenSizePage.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

CScreenSizePage::CScreenSizePage(int mode, QWidget* parent)
    : CPropertyPage(tr("Screen Size"), 211, parent), m_modes(new QButtonGroup(this))
{
    auto* frame = new QGroupBox(tr("Maximized Window"), this);
    auto* radios = new QVBoxLayout(frame);
    const std::pair<int, const char*> choices[] = {
        {IdLessThanFull, "May be Less than Full Screen"},
        {IdFullWithTitle, "Full Screen with Title Bar and Menu"},
        {IdFullScreen, "Full Screen"},
    };
    int index = 0;
    for (const auto& [id, text] : choices) {
        auto* radio = new QRadioButton(tr(text), frame);
        radio->setObjectName(QString::number(id));
        // A mode outside 0 to 2 matches no index, so no button is checked and mode() returns -1.
        radio->setChecked(index == mode);
        // The group id is the running index, not the control id: "Full Screen" gets 2, not 1085,
        // so checkedId is the mode itself.
        m_modes->addButton(radio, index++);
        radios->addWidget(radio);
    }
    (new QVBoxLayout(this))->addWidget(frame);
    connect(m_modes, &QButtonGroup::idClicked, this,
            [this, mode](int chosen) { SetModified(chosen != mode); });
}

int CScreenSizePage::mode() const
{
    return m_modes->checkedId();
}
