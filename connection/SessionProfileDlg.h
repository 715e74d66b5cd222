#pragma once

#include <QDialog>

class CCommOptsDlg;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The "Session Profile" dialog (146): the window over a profile holder, in
// which the user creates, edits, deletes and chooses profiles. Every widget's
// objectName is its control id.
class CSessionProfileDlg : public QDialog
{
    Q_OBJECT
public:
    enum ControlId {
        IdHost = 1000,
        IdNetworkHost = 1056,
        IdSerialPort = 1057,
        IdOpenOnStartup = 1060,
        IdDevice = 1065,
        IdStartTime = 1066,
        IdSetup = 1067,
        IdInterval = 1068,
        IdProfileName = 1071,
        IdNew = 1072,
        IdDelete = 1073,
        IdSave = 1074,
        IdInitString = 1086,
        IdLogin = 1087,
        IdPassword = 1088,
        IdDialupPassword = 1089,
        IdAutoLogin = 1194,
        IdSecure = 1388,
        IdSecurePort = 1401,
    };

    CSessionProfileDlg(CCommOptsDlg& profile, QWidget* parent = nullptr);

    void OnInitDialog();
    void OnSelchangeProfile();
    void OnNewProfile();
    void OnSaveProfile();
    void OnDeleteProfile();
    void OnConnectionType();
    void OnSelchangeDevice();
    void OnSetupPort();
    void OnAutoLogin();
    void OnSecureConnection();
    void OnSelchangeStartTime();
    void OnSelchangeInterval();

public slots:
    void accept() override; // OnOK

private:
    void Build();
    void CreateControls();
    void LayOutControls();
    // Edits of a field write it into the holder and mark the profile modified.
    void ConnectFieldEdits();
    void ConnectCommands();
    void LoadSelectedProfile();
    // Brings the controls in line with the holder.
    void ShowProfile();
    void UpdateEnabling();
    // The holder takes what the user set that the edits do not carry.
    void TakeControls();
    bool SaveFromControls();
    void FillProfileCombo();
    QByteArray ProfileNameText() const;

    CCommOptsDlg& m_profile;
    bool m_showing = false;
    QComboBox* m_name;
    QRadioButton* m_network;
    QRadioButton* m_serial;
    QLineEdit* m_host;
    QComboBox* m_device;
    QPushButton* m_setup;
    QLineEdit* m_init;
    QComboBox* m_startTime;
    QComboBox* m_interval;
    QCheckBox* m_autoLogin;
    QLineEdit* m_login;
    QLineEdit* m_password;
    QLineEdit* m_dialup;
    QCheckBox* m_secure;
    QLineEdit* m_port;
    QCheckBox* m_openOnStartup;
    QPushButton* m_new;
    QPushButton* m_save;
    QPushButton* m_delete;
    QDialogButtonBox* m_buttons;
};
