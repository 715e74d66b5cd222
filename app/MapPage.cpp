#include "MapPage.h"

#include <Cp1252.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

CMapPage::CMapPage(const Values& values, QWidget* parent)
    : CPropertyPage(tr("Maps"), 2146, parent), m_start(values),
      m_server(Named(new QLineEdit(FromCp1252(values.server)), IdServer)),
      m_serverOption(Named(new QCheckBox(tr("Use this server")), IdServerOption)),
      m_port(Named(new QSpinBox, IdPort)),
      m_cacheDir(Named(new QLineEdit(FromCp1252(values.cacheDir)), IdCacheDir)),
      m_cacheSize(Named(new QSpinBox, IdCacheSize)), m_checkVersion(Named(new QSpinBox, IdCheckVersion)),
      m_newMaps(Named(new QCheckBox(tr("Graphics")), IdNewMaps)),
      m_scaleNewMaps(Named(new QCheckBox(tr("Scale New Maps")), IdScaleNewMaps)),
      m_scaleWidth(Named(new QSpinBox, IdScaleWidth)), m_scaleHeight(Named(new QSpinBox, IdScaleHeight))
{
    m_serverOption->setChecked(values.serverOption);
    m_port->setRange(0, 65535);
    m_port->setValue(values.port);
    m_cacheSize->setRange(0, 1 << 30);
    m_cacheSize->setValue(values.cacheSize);
    m_checkVersion->setRange(0, 9);
    m_checkVersion->setValue(values.checkVersion);
    m_newMaps->setChecked(values.newMaps);
    m_scaleNewMaps->setChecked(values.scaleNewMaps);
    for (QSpinBox* spin : {m_scaleWidth, m_scaleHeight})
        spin->setRange(0, 99999);
    m_scaleWidth->setValue(values.resolution.isEmpty() ? 0 : values.resolution.width());
    m_scaleHeight->setValue(values.resolution.isEmpty() ? 0 : values.resolution.height());
    // The cache is always on.
    auto* cache = Named(new QCheckBox(tr("Cache maps")), IdCacheEnabled);
    cache->setChecked(true);
    cache->setEnabled(false);

    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Server:"), m_server);
    layout->addRow(m_serverOption);
    layout->addRow(tr("Port:"), m_port);
    layout->addRow(cache);
    layout->addRow(tr("Cache folder:"), m_cacheDir);
    layout->addRow(tr("Cache size:"), m_cacheSize);
    layout->addRow(tr("Version check:"), m_checkVersion);
    layout->addRow(m_newMaps);
    layout->addRow(m_scaleNewMaps);
    layout->addRow(tr("Scale width (0: the screen's):"), m_scaleWidth);
    layout->addRow(tr("Scale height (0: the screen's):"), m_scaleHeight);
    for (QLineEdit* edit : {m_server, m_cacheDir})
        connect(edit, &QLineEdit::textEdited, this, &CMapPage::Edited);
    for (QSpinBox* spin : {m_port, m_cacheSize, m_checkVersion, m_scaleWidth, m_scaleHeight})
        connect(spin, &QSpinBox::valueChanged, this, &CMapPage::Edited);
    for (QCheckBox* check : {m_serverOption, m_newMaps, m_scaleNewMaps})
        connect(check, &QCheckBox::toggled, this, &CMapPage::Edited);
}

CMapPage::Values CMapPage::values() const
{
    Values v;
    v.server = ToCp1252(m_server->text());
    v.serverOption = m_serverOption->isChecked();
    v.port = m_port->value();
    v.cacheDir = ToCp1252(m_cacheDir->text());
    v.cacheSize = m_cacheSize->value();
    v.checkVersion = m_checkVersion->value();
    v.newMaps = m_newMaps->isChecked();
    v.scaleNewMaps = m_scaleNewMaps->isChecked();
    // Either number 0 stands for the screen's own resolution.
    const QSize scale(m_scaleWidth->value(), m_scaleHeight->value());
    v.resolution = scale.isEmpty() ? QSize() : scale;
    return v;
}

void CMapPage::Edited()
{
    SetModified(values() != m_start);
}
