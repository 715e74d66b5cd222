#include "ScreenSizeSheet.h"

#include "SheetLayout.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

CScreenSizeSheet::CScreenSizeSheet(int mode, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Options"));
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, tr("Screen Size"));
    auto* frame = new QGroupBox(tr("Maximized Window"), page);
    auto* radios = new QVBoxLayout(frame);
    m_modes = new QButtonGroup(this);
    const std::pair<int, const char*> choices[] = {
        {IdLessThanFull, "May be Less than Full Screen"},
        {IdFullWithTitle, "Full Screen with Title Bar and Menu"},
        {IdFullScreen, "Full Screen"},
    };
    int index = 0;
    for (const auto& [id, text] : choices) {
        auto* radio = new QRadioButton(tr(text), frame);
        radio->setObjectName(QString::number(id));
        radio->setChecked(index == mode);
        m_modes->addButton(radio, index++);
        radios->addWidget(radio);
    }
    (new QVBoxLayout(page))->addWidget(frame);
    LayOutSheet(*this, tabs);
}

int CScreenSizeSheet::mode() const
{
    return m_modes->checkedId();
}
