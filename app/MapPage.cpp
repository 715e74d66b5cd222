/*
 * Builds the "Maps" options page and carries its values between the settings objects and the
 * controls. Read gathers a MapPageValues, the constructor fills the controls from it, Values reads
 * them back and Store writes them out. The page stores no setting itself: it only marks itself
 * changed, by comparing Values with the set it opened with after each edit. That comparison relies
 * on every value coming back from its control in the form in which it went in.
 */
#include "MapPage.h"

#include "AppOptions.h"

#include <IniFile.h>
#include <MapOptions.h>
#include <MessageBox.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char* const kResolutions[] = {"800x600", "1024x768", "1280x1024"};
const char kDefaultResolution[] = "default";

// Only the listed sizes have a text of their own: 1024 by 768 gives "1024x768", while 1600 by 1200
// or an empty size gives "default".
QString ResolutionText(QSize size)
{
    for (const char* text : kResolutions)
        if (QString::fromLatin1(text) == QStringLiteral("%1x%2").arg(size.width()).arg(size.height()))
            return QString::fromLatin1(text);
    return QString::fromLatin1(kDefaultResolution);
}

// The counterpart of ResolutionText: "1024x768" is split at the x into 1024 and 768. "default" has
// no x and gives the invalid QSize().
QSize ResolutionOf(const QString& text)
{
    const qsizetype x = text.indexOf(QLatin1Char('x'));
    return x < 0 ? QSize() : QSize(text.left(x).toInt(), text.mid(x + 1).toInt());
}

} // namespace

MapPageValues MapPageValues::Read(CMapOptions* maps, const CAppOptions& app, const IniFile& ini)
{
    MapPageValues v;
    if (maps) {
        v.graphicsEnabled = maps->GetNewMapsEnabled() != 0;
        // Any option other than 1 reads as false, and Store then writes it back as 0.
        v.useLoginServer = maps->GetServerOption() == 1;
        v.server = maps->GetServer();
        v.port = maps->GetPort();
        v.cacheDir = maps->GetCacheDir();
        v.cacheSize = maps->GetCacheSize();
        v.checkVersion = maps->GetCheckVersion();
    }
    v.scaleMaps = app.scaleNewMaps;
    // Going through the text turns a size that is not in the list into QSize(), which is also what
    // Values reads from the "default" choice. Without this, the page would count as changed after
    // any edit, even one taken back.
    v.resolution = ResolutionOf(ResolutionText(app.GetScaleResolution(ini, QSize())));
    return v;
}

bool MapPageValues::Store(CMapOptions* maps, CAppOptions& app, IniFile& ini) const
{
    if (maps) {
        maps->SetNewMapsEnabled(graphicsEnabled ? 1 : 0);
        maps->SetServerOption(useLoginServer ? 1 : 0);
        maps->SetServer(server);
        maps->SetPort(port);
        maps->SetCacheDir(cacheDir);
        // The Cache box is not part of the values, so the cache is stored as enabled whatever the
        // box shows.
        maps->SetCacheEnabled(1);
        maps->SetCacheSize(cacheSize);
        maps->SetCheckVersion(checkVersion);
        // Saving comes after the setters so that the file gets the new values.
        maps->SaveMapSettings(ini.path());
    }
    // The first result is kept in a variable and the second call stands left of the &&, so the
    // resolution is written even when writing the scale flag failed.
    const bool scaleWritten = app.SetScaleNewMaps(ini, scaleMaps);
    return app.SetScaleResolution(ini, resolution) && scaleWritten;
}

CMapPage::CMapPage(const MapPageValues& values, QWidget* parent)
    : CPropertyPage(tr("Maps"), 2146, parent), m_values(values)
{
    m_graphics = Named(new QCheckBox(tr("Graphics enabled"), this), IdGraphics);
    m_graphics->setChecked(values.graphicsEnabled);
    m_useLoginServer = Named(new QCheckBox(tr("Use login server"), this), IdUseLoginServer);
    m_useLoginServer->setChecked(values.useLoginServer);
    m_server = Named(new QLineEdit(QString::fromLatin1(values.server), this), IdServer);
    m_server->setMaxLength(260);
    m_port = Named(new QLineEdit(QString::number(values.port), this), IdPort);
    // The range starts at 0, so the validator lets a number below MinPort through; Validate tests
    // the lower bound.
    m_port->setValidator(new QIntValidator(0, MaxPort, m_port));
    m_scale = Named(new QCheckBox(tr("Scale Maps"), this), IdScaleMaps);
    m_scale->setChecked(values.scaleMaps);
    m_resolution = Named(new QComboBox(this), IdResolution);
    for (const char* text : kResolutions)
        m_resolution->addItem(QString::fromLatin1(text));
    m_resolution->addItem(QString::fromLatin1(kDefaultResolution));
    m_resolution->setCurrentText(ResolutionText(values.resolution));
    auto* resolutionLabel = new QLabel(tr("Scale at Resolution:"), this);
    m_cache = Named(new QCheckBox(tr("Cache"), this), IdCache);
    m_cache->setChecked(true); // the cache is always used
    m_cacheDir = Named(new QLineEdit(QString::fromLocal8Bit(values.cacheDir), this), IdCacheDir);
    // Display only: Values keeps the directory the page opened with.
    m_cacheDir->setEnabled(false);
    m_cacheSize = Named(new QLineEdit(QString::number(values.cacheSize), this), IdCacheSize);
    m_cacheSize->setValidator(new QIntValidator(0, MaxCacheSize, m_cacheSize));
    auto* clear = Named(new QPushButton(tr("Clear"), this), IdClear);
    m_clear = clear;
    auto* versions = new QGroupBox(tr("Check Version"), this);
    auto* versionRows = new QVBoxLayout(versions);
    m_checkVersion = new QButtonGroup(this);
    const std::pair<int, const char*> choices[] = {
        {IdOncePerSession, "Once per session"}, {IdEveryTime, "Every time"}, {IdNever, "Never"}};
    // The policy number doubles as the button's id in the group, so "Every time" has group id 1
    // and object name 1248. Values can then take checkedId() directly as checkVersion. A stored
    // value outside 0 to 2 checks no button.
    int policy = 0;
    for (const auto& [id, text] : choices) {
        auto* radio = Named(new QRadioButton(tr(text), versions), id);
        radio->setChecked(policy == values.checkVersion);
        m_checkVersion->addButton(radio, policy++);
        versionRows->addWidget(radio);
    }

    auto* form = new QFormLayout;
    form->addRow(m_graphics);
    form->addRow(m_useLoginServer);
    form->addRow(tr("Server"), m_server);
    form->addRow(tr("Port"), m_port);
    form->addRow(m_scale);
    form->addRow(resolutionLabel, m_resolution);
    form->addRow(m_cache);
    form->addRow(tr("Directory"), m_cacheDir);
    form->addRow(tr("Max size (KBytes)"), m_cacheSize);
    form->addRow(clear);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(versions);

    // The signals are connected only now, after the controls have their values, so that filling
    // the page does not call Edited on half-built controls. The cache box is left out of the
    // Edited connections below, as its state is not among the values.
    for (QCheckBox* box : {m_graphics, m_useLoginServer, m_scale, m_cache})
        connect(box, &QCheckBox::toggled, this, &CMapPage::UpdateEnabling);
    // The label is no member, so UpdateEnabling cannot reach it; it follows the box through its
    // own connection and gets its first state further down.
    connect(m_scale, &QCheckBox::toggled, resolutionLabel, &QWidget::setEnabled);
    connect(clear, &QPushButton::clicked, this, &CMapPage::OnClear);
    for (QCheckBox* box : {m_graphics, m_useLoginServer, m_scale})
        connect(box, &QCheckBox::toggled, this, &CMapPage::Edited);
    for (QLineEdit* edit : {m_server, m_port, m_cacheSize})
        connect(edit, &QLineEdit::textChanged, this, &CMapPage::Edited);
    connect(m_resolution, &QComboBox::currentTextChanged, this, &CMapPage::Edited);
    connect(m_checkVersion, &QButtonGroup::idToggled, this, &CMapPage::Edited);
    resolutionLabel->setEnabled(values.scaleMaps);
    UpdateEnabling();
}

void CMapPage::Edited()
{
    SetModified(Values() != m_values);
}

// A port equal to the opening one passes even outside the range: a page opened with 5000 accepts
// 5000, but a page opened with 2010 refuses it. An empty field reads as 0 and is refused unless
// the page opened with 0.
bool CMapPage::Validate() const
{
    const int port = Values().port;
    if (port == m_values.port || (port >= MinPort && port <= MaxPort))
        return true;
    MessageBox::show(
        QStringLiteral("Please enter an integer between %1 and %2.").arg(MinPort).arg(MaxPort));
    return false;
}

// Derives the enabled states afresh from the check boxes, so it can run after any toggle and in
// any order. The server field needs graphics on and the login server off; the resolution depends
// on Scale Maps alone.
void CMapPage::UpdateEnabling()
{
    const bool graphics = m_graphics->isChecked();
    m_useLoginServer->setEnabled(graphics);
    m_server->setEnabled(graphics && !m_useLoginServer->isChecked());
    m_cache->setEnabled(graphics);
    const bool cache = graphics && m_cache->isChecked();
    m_clear->setEnabled(cache);
    for (QAbstractButton* radio : m_checkVersion->buttons())
        radio->setEnabled(cache);
    m_resolution->setEnabled(m_scale->isChecked());
}

void CMapPage::OnClear()
{
    if (MessageBox::show(QStringLiteral("Are you sure?"), MessageBox::YesNo, MessageBox::Question)
        != MessageBox::IdYes)
        return;
    QDir(m_cacheDir->text()).removeRecursively();
}

MapPageValues CMapPage::Values() const
{
    // Starting from the opening values keeps the directory, which is not read from its field.
    MapPageValues v = m_values;
    v.graphicsEnabled = m_graphics->isChecked();
    v.useLoginServer = m_useLoginServer->isChecked();
    v.server = m_server->text().toLatin1();
    v.port = m_port->text().toInt();
    v.scaleMaps = m_scale->isChecked();
    v.resolution = ResolutionOf(m_resolution->currentText());
    // An empty field gives 0, as toInt() does for any text that is not a number.
    v.cacheSize = m_cacheSize->text().toInt();
    v.checkVersion = m_checkVersion->checkedId();
    return v;
}
