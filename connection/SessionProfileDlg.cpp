/*
 * Lets the user choose, edit, save and delete session profiles, working on the profile holder
 * m_profile. Most edits are written to the holder as they happen and set its modified flag;
 * TakeControls collects the few values read at the end. LoadSelectedProfile and ShowProfile go the
 * other way, from the stored profile to the controls. UpdateEnabling derives which controls are
 * usable, so the holder and the radio buttons must be up to date before it runs. Secure connection
 * and auto login exclude each other throughout.
 */
#include "SessionProfileDlg.h"

#include "CommOptsDlg.h"
#include "ConnectionContext.h"
#include "Cp1252.h"
#include "MessageBox.h"
#include "SerialSetupDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Offered as the only entry when no profile is stored. It is not added to profileNames.
const QString DefaultProfileName = QStringLiteral("TORV System");
const QString RemoteTimeClockHost = QStringLiteral("127.0.0.1");

bool IsRemoteTimeClock()
{
    return theConnectionContext().isRemoteTimeClock();
}

QString Text(const QByteArray& bytes)
{
    return FromCp1252(bytes);
}

QByteArray Bytes(const QString& text)
{
    return ToCp1252(text);
}

// Blank, then the hours of the day from "12:00 AM" to "11:00 PM".
QStringList StartTimeChoices()
{
    // The profile keeps the index into this list: blank is 0 and hour h is h + 1. Hour 13 is shown
    // as " 1:00 PM" at index 14.
    QStringList choices{QString()};
    for (int hour = 0; hour < 24; ++hour) {
        const int shown = hour % 12 == 0 ? 12 : hour % 12;
        choices << QStringLiteral("%1:00 %2").arg(shown, 2).arg(hour < 12 ? "AM" : "PM");
    }
    return choices;
}

// The profile keeps the position in this list, not the text, so changing the order changes what a
// stored interval means.
const QStringList IntervalChoices = {"Never", "Once", "Every 30 Minutes", "Every Hour", "Every 2 Hours",
                                     "Every 3 Hours", "Every 4 Hours", "Every 5 Hours", "Every 6 Hours",
                                     "Every 8 Hours", "Every 12 Hours"};

// Names the widget by its control id, so it can be found with findChild, and returns it so that
// creation and assignment fit in one expression.
template <typename W> W* Control(W* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

} // namespace

CSessionProfileDlg::CSessionProfileDlg(CCommOptsDlg& profile, QWidget* parent)
    : QDialog(parent), m_profile(profile)
{
    setWindowTitle(QStringLiteral("Session Profile"));
    Build();
    OnInitDialog();
}

// The controls must exist before the other steps, which use their pointers.
void CSessionProfileDlg::Build()
{
    CreateControls();
    LayOutControls();
    ConnectFieldEdits();
    ConnectCommands();
}

void CSessionProfileDlg::CreateControls()
{
    m_name = Control(new QComboBox, IdProfileName);
    m_name->setEditable(true);
    // Typed names are not added to the list by the combo box; entries come from FillProfileCombo.
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_network = Control(new QRadioButton(QStringLiteral("Network Host")), IdNetworkHost);
    m_serial = Control(new QRadioButton(QStringLiteral("Serial Port")), IdSerialPort);
    m_host = Control(new QLineEdit, IdHost);
    m_device = Control(new QComboBox, IdDevice);
    m_device->addItems({"COM1", "COM2", "COM3", "COM4"});
    m_setup = Control(new QPushButton(QStringLiteral("Setup")), IdSetup);
    m_init = Control(new QLineEdit, IdInitString);
    m_startTime = Control(new QComboBox, IdStartTime);
    m_startTime->addItems(StartTimeChoices());
    m_interval = Control(new QComboBox, IdInterval);
    m_interval->addItems(IntervalChoices);
    m_autoLogin = Control(new QCheckBox(QStringLiteral("Auto Login")), IdAutoLogin);
    m_login = Control(new QLineEdit, IdLogin);
    m_password = Control(new QLineEdit, IdPassword);
    m_password->setEchoMode(QLineEdit::Password);
    m_dialup = Control(new QLineEdit, IdDialupPassword);
    m_dialup->setEchoMode(QLineEdit::Password);
    m_secure = Control(new QCheckBox(QStringLiteral("Secure Connection")), IdSecure);
    m_port = Control(new QLineEdit, IdSecurePort);
    // Five digits are enough for the highest TCP port, 65535.
    m_port->setMaxLength(5);
    m_openOnStartup = Control(new QCheckBox(QStringLiteral("Open on startup")), IdOpenOnStartup);
    m_new = Control(new QPushButton(QStringLiteral("New")), IdNew);
    m_save = Control(new QPushButton(QStringLiteral("Save")), IdSave);
    m_delete = Control(new QPushButton(QStringLiteral("Delete")), IdDelete);
    // Without this, Enter in a text field could press one of these buttons instead of OK.
    for (QPushButton* b : {m_setup, m_new, m_save, m_delete})
        b->setAutoDefault(false);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

void CSessionProfileDlg::LayOutControls()
{
    // The controls were made without a parent; this layout makes them children of the dialog,
    // which then deletes them. The row number advances with the last control of each row.
    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Profile:")), row, 0);
    grid->addWidget(m_name, row++, 1, 1, 3);
    grid->addWidget(m_network, row, 0);
    grid->addWidget(m_host, row++, 1, 1, 3);
    grid->addWidget(m_serial, row, 0);
    grid->addWidget(m_device, row, 1);
    grid->addWidget(m_setup, row++, 2);
    grid->addWidget(new QLabel(QStringLiteral("Initial String:")), row, 0);
    grid->addWidget(m_init, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Start Time:")), row, 0);
    grid->addWidget(m_startTime, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Interval:")), row, 2);
    grid->addWidget(m_interval, row++, 3);
    grid->addWidget(m_autoLogin, row++, 0);
    grid->addWidget(new QLabel(QStringLiteral("Login:")), row, 0);
    grid->addWidget(m_login, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Password:")), row, 0);
    grid->addWidget(m_password, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Dial-up Password:")), row, 0);
    grid->addWidget(m_dialup, row++, 1, 1, 3);
    grid->addWidget(m_secure, row, 0);
    grid->addWidget(new QLabel(QStringLiteral("Port:")), row, 1);
    grid->addWidget(m_port, row++, 2);
    grid->addWidget(m_openOnStartup, row++, 0);
    grid->addWidget(m_new, row, 0);
    grid->addWidget(m_save, row, 1);
    grid->addWidget(m_delete, row++, 2);
    grid->addWidget(m_buttons, row, 0, 1, 4);
}

void CSessionProfileDlg::ConnectFieldEdits()
{
    // The pointer to member lets one handler serve five text fields. textEdited fires for typing
    // only, so the setText calls in ShowProfile do not mark the profile as modified.
    auto edited = [this](QLineEdit* edit, QByteArray CCommOptsDlg::*field) {
        connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
            m_profile.*field = Bytes(text);
            m_profile.modified = true;
        });
    };
    edited(m_host, &CCommOptsDlg::host);
    edited(m_init, &CCommOptsDlg::initString);
    edited(m_login, &CCommOptsDlg::loginName);
    edited(m_password, &CCommOptsDlg::password);
    edited(m_dialup, &CCommOptsDlg::dialupPassword);
    connect(m_port, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Text that is not a number gives 0.
        m_profile.securePort = text.toInt();
        m_profile.modified = true;
    });
    connect(m_openOnStartup, &QCheckBox::clicked, this, [this](bool checked) {
        m_profile.openOnStartup = checked;
        m_profile.modified = true;
    });
    // A typed name that exactly matches a listed one, case included, loads that profile at once.
    // Any other text only renames the profile in the holder, leaving the fields and the modified
    // flag as they are.
    connect(m_name->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        const int match = m_name->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        m_profile.profileName = Bytes(text);
        if (match >= 0) {
            m_name->setCurrentIndex(match);
            LoadSelectedProfile();
        }
    });
}

void CSessionProfileDlg::ConnectCommands()
{
    // The activated and clicked signals come from the user only, so setting an index or a check
    // mark in code does not start these handlers.
    connect(m_name, &QComboBox::activated, this, &CSessionProfileDlg::OnSelchangeProfile);
    connect(m_network, &QRadioButton::clicked, this, &CSessionProfileDlg::OnConnectionType);
    connect(m_serial, &QRadioButton::clicked, this, &CSessionProfileDlg::OnConnectionType);
    connect(m_device, &QComboBox::activated, this, &CSessionProfileDlg::OnSelchangeDevice);
    connect(m_setup, &QPushButton::clicked, this, &CSessionProfileDlg::OnSetupPort);
    connect(m_startTime, &QComboBox::activated, this, &CSessionProfileDlg::OnSelchangeStartTime);
    connect(m_interval, &QComboBox::activated, this, &CSessionProfileDlg::OnSelchangeInterval);
    connect(m_autoLogin, &QCheckBox::clicked, this, &CSessionProfileDlg::OnAutoLogin);
    connect(m_secure, &QCheckBox::clicked, this, &CSessionProfileDlg::OnSecureConnection);
    connect(m_new, &QPushButton::clicked, this, &CSessionProfileDlg::OnNewProfile);
    connect(m_save, &QPushButton::clicked, this, &CSessionProfileDlg::OnSaveProfile);
    connect(m_delete, &QPushButton::clicked, this, &CSessionProfileDlg::OnDeleteProfile);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CSessionProfileDlg::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CSessionProfileDlg::OnInitDialog()
{
    FillProfileCombo();
    m_name->setCurrentIndex(0);
    if (!m_profile.useLoginDialog)
        m_profile.secure = false;
    LoadSelectedProfile();
}

void CSessionProfileDlg::FillProfileCombo()
{
    m_name->clear();
    for (const QByteArray& name : std::as_const(m_profile.profileNames))
        m_name->addItem(Text(name));
    if (m_name->count() == 0)
        m_name->addItem(DefaultProfileName);
}

QByteArray CSessionProfileDlg::ProfileNameText() const
{
    return Bytes(m_name->currentText());
}

void CSessionProfileDlg::LoadSelectedProfile()
{
    // LoadProfile takes no argument and goes by the name in the holder, so that must be set first.
    m_profile.profileName = ProfileNameText();
    m_profile.LoadProfile();
    ShowProfile();
}

void CSessionProfileDlg::ShowProfile()
{
    // A secure session needs a password typed at login, so secure wins when a profile has both
    // set.
    if (m_profile.secure)
        m_profile.autoLogin = false;
    const bool remoteTimeClock = IsRemoteTimeClock();
    // A remote time clock shows the loopback address in place of the stored host; the holder's own
    // host is not changed by this.
    m_host->setText(remoteTimeClock ? RemoteTimeClockHost : Text(m_profile.host));
    // A stored device outside COM1 to COM4 is added, because a list that cannot be edited shows
    // only its own entries.
    if (m_device->findText(Text(m_profile.device)) < 0)
        m_device->addItem(Text(m_profile.device));
    m_device->setCurrentText(Text(m_profile.device));
    m_init->setText(Text(m_profile.initString));
    m_login->setText(Text(m_profile.loginName));
    m_password->setText(Text(m_profile.password));
    m_dialup->setText(Text(m_profile.dialupPassword));
    m_autoLogin->setChecked(m_profile.autoLogin);
    m_secure->setChecked(m_profile.secure);
    m_port->setText(QString::number(m_profile.securePort));
    m_openOnStartup->setChecked(m_profile.openOnStartup);
    // The connection type is derived from the host: an empty one means a serial line, except on a
    // remote time clock.
    const bool network = remoteTimeClock || !m_profile.host.isEmpty();
    m_network->setChecked(network);
    m_serial->setChecked(!network);
    // An index outside the list is clamped: with 25 start times, 30 becomes 24 and -1 becomes 0.
    m_startTime->setCurrentIndex(qBound(0, m_profile.startTime, int(m_startTime->count()) - 1));
    m_interval->setCurrentIndex(qBound(0, m_profile.interval, int(m_interval->count()) - 1));
    UpdateEnabling();
}

// Reads the connection type from the radio button but secure and auto login from the holder, so
// handlers must store those two before calling it.
void CSessionProfileDlg::UpdateEnabling()
{
    const bool network = m_network->isChecked();
    const bool remoteTimeClock = IsRemoteTimeClock();
    m_host->setEnabled(network);
    m_device->setEnabled(!network);
    m_setup->setEnabled(!network);
    m_init->setEnabled(!network);
    for (QLineEdit* edit : {m_login, m_password, m_dialup})
        edit->setEnabled(m_profile.autoLogin);
    m_autoLogin->setEnabled(!m_profile.secure);
    // Offered only where the login dialog is in use, since that is where the tunnel gets its
    // password.
    m_secure->setEnabled(m_profile.useLoginDialog && !m_profile.autoLogin && !remoteTimeClock);
    m_port->setEnabled(m_profile.secure);
    m_startTime->setEnabled(remoteTimeClock);
    m_interval->setEnabled(remoteTimeClock);
}

// Takes over what is read from the controls at save or OK. The connection type has no other writer
// in this dialog: OnConnectionType only marks the profile as modified.
void CSessionProfileDlg::TakeControls()
{
    m_profile.networkHost = m_network->isChecked();
    m_profile.securePort = m_port->text().toInt();
    m_profile.openOnStartup = m_openOnStartup->isChecked();
}

// Saves, then rebuilds the name list, since a new name may have been added. Returns false when the
// save was refused.
bool CSessionProfileDlg::SaveFromControls()
{
    TakeControls();
    const bool saved = m_profile.SaveProfile() == 1;
    const QByteArray name = m_profile.profileName;
    FillProfileCombo();
    m_name->setCurrentIndex(m_name->findText(Text(name), Qt::MatchExactly | Qt::MatchCaseSensitive));
    // A name missing from the list gives index -1, which empties the edit field; this puts the
    // name back.
    m_name->setEditText(Text(name));
    if (!saved)
        ShowProfile(); // a refused login name empties the credentials
    return saved;
}

void CSessionProfileDlg::OnSelchangeProfile()
{
    // The combo box already shows the new choice, but the holder still names the profile being
    // left, so the question and the save concern the old one.
    if (m_profile.modified
        && MessageBox::show(QStringLiteral("Save changes to ") + Text(m_profile.profileName) + '?',
                            MessageBox::YesNo, MessageBox::Question, this)
               == MessageBox::IdYes) {
        // Remembered because SaveFromControls refills the list and selects the saved profile. Any
        // answer but Yes drops the edits when the chosen profile is loaded below.
        const QString chosen = m_name->currentText();
        SaveFromControls();
        m_name->setCurrentIndex(m_name->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    LoadSelectedProfile();
}

void CSessionProfileDlg::OnNewProfile()
{
    m_profile.NewProfile();
    m_name->setEditText(QString());
    ShowProfile();
    // Must follow ShowProfile, whose UpdateEnabling ties this field to auto login and could
    // disable it again.
    if (IsRemoteTimeClock())
        m_dialup->setEnabled(true);
    m_name->setFocus();
}

void CSessionProfileDlg::OnSaveProfile()
{
    SaveFromControls();
}

void CSessionProfileDlg::OnDeleteProfile()
{
    const QByteArray name = m_profile.profileName;
    if (MessageBox::show(QStringLiteral("Are you sure you want to delete ") + Text(name) + '?',
                         MessageBox::YesNo, MessageBox::Question, this)
        != MessageBox::IdYes)
        return;
    // The position has to be looked up before the list is rebuilt without the name.
    const int index = m_name->findText(Text(name), Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_profile.DeleteProfile();
    FillProfileCombo();
    // Tests the stored names and not the combo box, which holds the default entry even when no
    // profile is left.
    if (m_profile.profileNames.isEmpty()) {
        m_name->setCurrentIndex(0);
        LoadSelectedProfile();
        return;
    }
    // Moves to the entry before the deleted one: deleting index 3 selects 2. Index 0, or -1 for a
    // name that was not listed, selects the first.
    m_name->setCurrentIndex(qMax(0, index - 1));
    LoadSelectedProfile();
    SaveFromControls();
}

void CSessionProfileDlg::OnConnectionType()
{
    UpdateEnabling();
    m_profile.modified = true;
}

void CSessionProfileDlg::OnSelchangeDevice()
{
    m_profile.device = Bytes(m_device->currentText());
    m_profile.modified = true;
}

void CSessionProfileDlg::OnSetupPort()
{
    // The port dialog gets the settings and hands back its own block, so cancelling it leaves the
    // profile's settings and modified flag alone.
    CSerialSetupDlg setup(m_profile.device, m_profile.dcb, this);
    if (setup.exec() != QDialog::Accepted)
        return;
    m_profile.dcb = setup.block();
    m_profile.modified = true;
}

void CSessionProfileDlg::OnAutoLogin()
{
    // Secure has priority: the tick counts only while secure is off.
    m_profile.autoLogin = m_autoLogin->isChecked() && !m_profile.secure;
    if (m_profile.autoLogin) {
        m_profile.secure = false;
        m_secure->setChecked(false);
    }
    UpdateEnabling();
    m_profile.modified = true;
}

void CSessionProfileDlg::OnSecureConnection()
{
    m_profile.secure = m_secure->isChecked();
    if (m_profile.secure) {
        // Unticking the box in code does not emit clicked, hence the direct call of OnAutoLogin
        // below. It then reads the cleared box, stores auto login as off, refreshes the enabling
        // and marks the profile as modified.
        m_autoLogin->setChecked(false);
        MessageBox::show(QStringLiteral("Secure Connections will require a password on logins"),
                         MessageBox::Ok, MessageBox::Information, this);
    }
    OnAutoLogin();
}

void CSessionProfileDlg::OnSelchangeStartTime()
{
    m_profile.startTime = m_startTime->currentIndex();
    m_profile.modified = true;
}

void CSessionProfileDlg::OnSelchangeInterval()
{
    m_profile.interval = m_interval->currentIndex();
    m_profile.modified = true;
}

void CSessionProfileDlg::accept()
{
    if (m_profile.modified) {
        const int answer = MessageBox::show(QStringLiteral("Save changes to ") + Text(m_profile.profileName) + '?',
                                            MessageBox::YesNoCancel, MessageBox::Question, this);
        // Cancel keeps the dialog open, as does Yes when the save is refused. No closes it and
        // uses the edited values without saving them.
        if (answer == MessageBox::IdCancel)
            return;
        if (answer == MessageBox::IdYes && !SaveFromControls())
            return;
    }
    // Needed even after a save was declined, because the connection type is read here and decides
    // which field is cleared below.
    TakeControls();
    QDialog::accept();
    if (IsRemoteTimeClock())
        return;
    // Only the field of the chosen connection type is kept for connecting, as an empty host stands
    // for a serial line. This comes after any save, so the stored profile is not affected, and a
    // remote time clock keeps both.
    if (m_profile.networkHost)
        m_profile.initString.clear();
    else
        m_profile.host.clear();
}
