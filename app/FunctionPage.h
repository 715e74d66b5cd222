#pragma once

#include <LabLine.h>
#include <PropertyPage.h>

#include <QByteArray>
#include <functional>

class IniFile;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;

// The Function page (dialog 210): what this PC is for, the time clock's RF
// card reader, and the serial ports of the lab and materials-management
// interfaces, each with Setup for its line settings. Choosing a function
// writes "Interface"/"MM" at once, and the RF reader's switch and port are
// written to "TimeClock" as they change: these stay written when the sheet
// is cancelled.
class CFunctionPage : public CPropertyPage
{
    Q_OBJECT
public:
    enum ControlId {
        IdStandardPc = 1087,
        IdChartCart = 1088,
        IdPcBackup = 1089,
        IdTimeClock = 1090,
        IdLabPc = 1091,
        IdRemoteTimeClock = 1305,
        IdMaterials = 1092,
        IdMiscCharge = 1333,
        IdCalibrate = 1195,
        IdRfReader = 1315,
        IdRfPort = 1316,
        IdLabPort = 1065,
        IdLabSetup = 1194,
        IdMaterialsPort = 1066,
        IdMaterialsSetup = 1196,
    };
    // Station functions by index.
    enum Function { StandardPc, ChartCart, PcBackup, TimeClock, LabPc, RemoteTimeClock, Materials, MiscCharge };

    struct Values
    {
        int function = StandardPc;
        LabLine lab;
        LabLine materials;
        bool rfReader = false;
        QByteArray rfPort = "COM1";
    };

    CFunctionPage(const Values& values, IniFile& ini, QWidget* parent = nullptr);
    Values values() const;
    // The interface line that the chosen function uses (the materials
    // management's for that station, else the lab's).
    static const LabLine& InterfaceLine(const Values& values);
    // Calibrate Touchscreen runs this (the session document's calibration).
    void SetCalibration(std::function<void()> calibrate);

signals:
    // The materials-management flag and the RF reader's settings as they
    // were written.
    void materialsManagementChanged(bool on);
    void rfReaderChanged(bool on, const QByteArray& port);

private:
    void FunctionChosen(int function);
    void UpdateControls();
    void ReaderChanged();
    void PortEdited();
    // Setup: the line settings of the port named in the combo.
    void OnSetup(const QComboBox* port, DeviceControlBlock& settings);

    const Values m_start;
    IniFile& m_ini;
    std::function<void()> m_calibrate;
    QButtonGroup* m_functions;
    QPushButton* m_calibrateButton;
    QCheckBox* m_rfReader;
    QComboBox* m_rfPort;
    QComboBox* m_labPort;
    QPushButton* m_labSetup;
    QComboBox* m_materialsPort;
    QPushButton* m_materialsSetup;
    DeviceControlBlock m_labSettings;
    DeviceControlBlock m_materialsSettings;
};
