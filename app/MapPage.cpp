#include "MapPage.h"

#include <Cp1252.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>

namespace {


QString ResolutionText(QSize size)
{
    return size.isEmpty() ? QStringLiteral("default")
                          : QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

CMapPage::CMapPage(const Values& values, QWidget* parent)
    : CPropertyPage(tr("Maps"), 0x8001, parent), m_start(values),
      m_server(Named(new QLineEdit(FromCp1252(values.server)), IdServer)),
      m_serverOption(Named(new QCheckBox(tr("Use this server")), IdServerOption)),
      m_port(Named(new QSpinBox, IdPort)),
      m_cacheDir(Named(new QLineEdit(FromCp1252(values.cacheDir)), IdCacheDir)),
      m_cacheSize(Named(new QSpinBox, IdCacheSize)), m_checkVersion(Named(new QSpinBox, IdCheckVersion)),
      m_newMaps(Named(new QCheckBox(tr("Graphics")), IdNewMaps)),
      m_scaleNewMaps(Named(new QCheckBox(tr("Scale New Maps")), IdScaleNewMaps)),
      m_resolution(Named(new QLineEdit(ResolutionText(values.resolution)), IdResolution))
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
    layout->addRow(tr("Resolution:"), m_resolution);
    for (QLineEdit* edit : {m_server, m_cacheDir, m_resolution})
        connect(edit, &QLineEdit::textEdited, this, &CMapPage::Edited);
    for (QSpinBox* spin : {m_port, m_cacheSize, m_checkVersion})
        connect(spin, &QSpinBox::valueChanged, this, &CMapPage::Edited);
    for (QCheckBox* check : {m_serverOption, m_newMaps, m_scaleNewMaps})
        connect(check, &QCheckBox::toggled, this, &CMapPage::Edited);
}

bool CMapPage::ParseResolution(const QString& text, QSize& size)
{
    if (text.trimmed().compare(QLatin1String("default"), Qt::CaseInsensitive) == 0) {
        size = QSize();
        return true;
    }
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,5})\\s*x\\s*(\\d{1,5})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch() || m.captured(1).toInt() == 0 || m.captured(2).toInt() == 0)
        return false;
    size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    return true;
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
    // A resolution that does not parse keeps the one the page opened with.
    if (!ParseResolution(m_resolution->text(), v.resolution))
        v.resolution = m_start.resolution;
    return v;
}

void CMapPage::Edited()
{
    SetModified(values() != m_start);
}
