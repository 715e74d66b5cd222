#include "OptionsSheet.h"

#include "SheetLayout.h"

#include <MessageBox.h>

#include <QTabWidget>

COptionsSheet::COptionsSheet(const MapPageValues& maps, QWidget* parent)
    : QDialog(parent), m_openedPort(maps.port)
{
    setWindowTitle(tr("Options"));
    auto* tabs = new QTabWidget(this);
    m_maps = new CMapPage(maps, tabs);
    tabs->addTab(m_maps, tr("Maps"));
    LayOutSheet(*this, tabs);
}

void COptionsSheet::accept()
{
    // A port the user typed is one of the map server ports; the one the
    // site wrote stays as it is.
    const int port = m_maps->Values().port;
    if (port != m_openedPort && (port < CMapPage::MinPort || port > CMapPage::MaxPort)) {
        MessageBox::show(QStringLiteral("Please enter an integer between %1 and %2.")
                             .arg(CMapPage::MinPort)
                             .arg(CMapPage::MaxPort));
        return;
    }
    QDialog::accept();
}
