#include "FunctionPage.h"

#include <Cp1252.h>
#include <IniFile.h>
#include <SerialSetupDlg.h>
#include <SettingsWriteCheck.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>

namespace {


QComboBox* PortCombo(int id, const QByteArray& port, bool withUsb)
{
    auto* combo = Named(new QComboBox, id);
    combo->setEditable(true);
    combo->addItems({QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                     QStringLiteral("COM4")});
    if (withUsb)
        combo->addItem(QStringLiteral("USB"));
    combo->setCurrentText(FromCp1252(port));
    return combo;
}

} // namespace

CFunctionPage::CFunctionPage(const Values& values, IniFile& ini, QWidget* parent)
    : CPropertyPage(tr("Function"), 210, parent), m_start(values), m_ini(ini),
      m_functions(new QButtonGroup(this)),
      m_calibrateButton(Named(new QPushButton(tr("Calibrate Touchscreen")), IdCalibrate)),
      m_rfReader(Named(new QCheckBox(tr("RF Reader")), IdRfReader)),
      m_rfPort(PortCombo(IdRfPort, values.rfPort, true)),
      m_labPort(PortCombo(IdLabPort, values.lab.device, false)),
      m_labSetup(Named(new QPushButton(tr("Setup")), IdLabSetup)),
      m_materialsPort(PortCombo(IdMaterialsPort, values.materials.device, false)),
      m_materialsSetup(Named(new QPushButton(tr("Setup")), IdMaterialsSetup)),
      m_labSettings(values.lab.settings),
      m_materialsSettings(values.materials.settings)
{
    auto* layout = new QFormLayout(this);
    const std::pair<int, const char*> functions[] = {
        {IdStandardPc, "Standard PC"},       {IdChartCart, "Chart Cart/Fixed Station"},
        {IdPcBackup, "PC Backup"},           {IdTimeClock, "Time Clock"},
        {IdLabPc, "Lab PC"},                 {IdRemoteTimeClock, "Remote Time Clock"},
        {IdMaterials, "Materials Managment"}, {IdMiscCharge, "Misc Charge PC"},
    };
    int index = 0;
    for (const auto& [id, text] : functions) {
        auto* radio = Named(new QRadioButton(tr(text)), id);
        radio->setChecked(index == values.function);
        m_functions->addButton(radio, index++);
        layout->addRow(radio);
    }
    m_rfReader->setChecked(values.rfReader);
    m_calibrateButton->setEnabled(false);
    layout->addRow(m_calibrateButton);
    layout->addRow(m_rfReader, m_rfPort);
    layout->addRow(m_labPort, m_labSetup);
    layout->addRow(m_materialsPort, m_materialsSetup);
    UpdateControls();

    connect(m_functions, &QButtonGroup::idClicked, this, &CFunctionPage::FunctionChosen);
    connect(m_calibrateButton, &QPushButton::clicked, this, [this] {
        if (m_calibrate)
            m_calibrate();
    });
    connect(m_rfReader, &QCheckBox::toggled, this, &CFunctionPage::ReaderChanged);
    connect(m_rfPort, &QComboBox::currentTextChanged, this, &CFunctionPage::ReaderChanged);
    for (QComboBox* port : {m_labPort, m_materialsPort})
        connect(port, &QComboBox::currentTextChanged, this, &CFunctionPage::PortEdited);
    connect(m_labSetup, &QPushButton::clicked, this, [this] { OnSetup(m_labPort, m_labSettings); });
    connect(m_materialsSetup, &QPushButton::clicked, this,
            [this] { OnSetup(m_materialsPort, m_materialsSettings); });
}

void CFunctionPage::SetCalibration(std::function<void()> calibrate)
{
    m_calibrate = std::move(calibrate);
    m_calibrateButton->setEnabled(bool(m_calibrate));
}

CFunctionPage::Values CFunctionPage::values() const
{
    return {m_functions->checkedId(),
            {ToCp1252(m_labPort->currentText()), m_labSettings},
            {ToCp1252(m_materialsPort->currentText()), m_materialsSettings},
            m_rfReader->isChecked(),
            ToCp1252(m_rfPort->currentText())};
}

const LabLine& CFunctionPage::InterfaceLine(const Values& values)
{
    return values.function == Materials ? values.materials : values.lab;
}

void CFunctionPage::FunctionChosen(int function)
{
    UpdateControls();
    SetModified(function != m_start.function);
    const bool materials = function == Materials;
    CheckSettingsWritten(m_ini.writeInt("Interface", "MM", materials), m_ini, this);
    emit materialsManagementChanged(materials);
}

void CFunctionPage::UpdateControls()
{
    const int function = m_functions->checkedId();
    m_rfReader->setEnabled(function == TimeClock);
    m_rfPort->setEnabled(function == TimeClock && m_rfReader->isChecked());
    m_labPort->setEnabled(function == LabPc);
    m_labSetup->setEnabled(function == LabPc && !m_labPort->currentText().isEmpty());
    m_materialsPort->setEnabled(function == Materials);
    m_materialsSetup->setEnabled(function == Materials && !m_materialsPort->currentText().isEmpty());
}

void CFunctionPage::PortEdited()
{
    UpdateControls();
    SetModified(true);
}

void CFunctionPage::OnSetup(const QComboBox* port, DeviceControlBlock& settings)
{
    CSerialSetupDlg setup(ToCp1252(port->currentText()), settings, this);
    if (setup.exec() != QDialog::Accepted)
        return;
    settings = setup.block();
    SetModified(true);
}

void CFunctionPage::ReaderChanged()
{
    UpdateControls();
    const QByteArray port = ToCp1252(m_rfPort->currentText());
    const bool on = m_rfReader->isChecked();
    CheckSettingsWritten(m_ini.writeInt("TimeClock", "RFReader", on)
                             && m_ini.writeString("TimeClock", "ComPort", port),
                         m_ini, this);
    emit rfReaderChanged(on, port);
    SetModified(true);
}
