/*
 * Builds the Options sheet from a set of values and returns the edited set through Values();
 * nothing is stored here. The server page is a class of its own because it asks its questions as
 * soon as a field loses focus, not when OK is pressed. Agreeing to another server calls
 * leaveEditMode at once, so that step stays done even if the sheet is cancelled afterwards. The
 * other pages are plain widgets whose controls are read when Values() is called.
 */
#include "OptionsSheet.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Cp1252.h"
#include "MessageBox.h"
#include "ObjectIds.h"
#include "OptionsRules.h"

// The server passed in becomes the one OnKillFocusServer compares with and goes back to.
CServerPage::CServerPage(const EditorOptionValues& values, bool editMode,
                         std::function<void()> leaveEditMode, QWidget* parent)
    : QWidget(parent)
    , m_previousServer(values.server)
    , m_editMode(editMode)
    , m_leaveEditMode(std::move(leaveEditMode))
{
    setObjectName(QStringLiteral("2175"));
    m_server = new QLineEdit(FromCp1252(values.server), this);
    m_server->setObjectName(QString::number(IdServer));
    m_port = new QLineEdit(QString::number(values.port), this);
    m_port->setObjectName(QString::number(IdPort));
    m_port->setValidator(new QIntValidator(0, 65535, m_port));
    auto* form = new QFormLayout(this);
    form->addRow(tr("Map Server"), m_server);
    form->addRow(tr("Port"), m_port);
    // The page watches both fields through eventFilter, which saves subclassing QLineEdit for the
    // focus events.
    m_server->installEventFilter(this);
    m_port->installEventFilter(this);
}

bool CServerPage::eventFilter(QObject* watched, QEvent* event)
{
    // The questions run before the field handles its own focus loss. The event is then passed on
    // through the base class, so the field still sees it.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_port)
            OnKillFocusPort();
        else if (watched == m_server)
            OnKillFocusServer();
    }
    return QWidget::eventFilter(watched, event);
}

void CServerPage::OnKillFocusPort()
{
    // The default port passes silently. Another port is asked about each time the field loses
    // focus, even if it was already set when the sheet opened.
    if (Port() == kDefaultEditorPort)
        return;
    if (MessageBox::show(QString::fromLatin1(kNotDefaultPortQuestion), MessageBox::YesNo,
                         MessageBox::Question, this) != MessageBox::IdYes) {
        // Refusing goes back to the default 2011, not to the port shown before.
        m_port->setText(QString::number(kDefaultEditorPort));
        return;
    }
    MessageBox::show(QString::fromLatin1(kPortNotSaved), MessageBox::Ok, MessageBox::Information,
                     this);
}

void CServerPage::OnKillFocusServer()
{
    const QByteArray now = Server();
    // Compared as code page 1252 bytes, the form in which the values hold the name. Once edit mode
    // is off there is nothing left to lose, so the server can change without a question.
    if (!m_editMode || now == m_previousServer)
        return;
    if (MessageBox::show(QString::fromLatin1(kServerChangeQuestion), MessageBox::YesNo,
                         MessageBox::Question, this) != MessageBox::IdYes) {
        m_server->setText(FromCp1252(m_previousServer));
        return;
    }
    // The accepted server becomes the one to compare with, and clearing m_editMode keeps the
    // question from coming again in this sheet.
    m_previousServer = now;
    m_editMode = false;
    // The callback may be empty, and calling an empty std::function would throw.
    if (m_leaveEditMode)
        m_leaveEditMode();
}

QByteArray CServerPage::Server() const
{
    return ToCp1252(m_server->text());
}

int CServerPage::Port() const
{
    // Text that is not a number, such as an empty field, gives 0, which OnKillFocusPort treats as
    // a port other than the default.
    return m_port->text().toInt();
}

// values is kept whole in m_values, so that Values() can also return the fields that have no
// control to edit them.
COptionsSheet::COptionsSheet(const EditorOptionValues& values, bool editMode,
                             std::function<void()> leaveEditMode, QWidget* parent)
    : QDialog(parent), m_values(values)
{
    setWindowTitle(QStringLiteral("Options"));
    auto* tabs = new QTabWidget(this);
    // every tab in sight: the sheet opens as wide as its tab bar
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideNone);
    m_serverPage = new CServerPage(values, editMode, std::move(leaveEditMode), tabs);
    tabs->addTab(m_serverPage, QStringLiteral("Server"));

    auto* ids = new QWidget(tabs);
    ids->setObjectName(QStringLiteral("2178"));
    auto* unused = new QRadioButton(tr("Next unused"), ids);
    unused->setObjectName(QString::number(IdNextUnused));
    m_specific = new QRadioButton(tr("Specific"), ids);
    m_specific->setObjectName(QString::number(IdSpecific));
    m_nextId = new QSpinBox(ids);
    m_nextId->setObjectName(QString::number(IdNextId));
    m_nextId->setRange(1, kMaxObjectId);
    // A stored ID outside the range is brought to the nearest end: 0 shows as 1, 12000 as 9999.
    m_nextId->setValue(qBound(1, values.nextId, kMaxObjectId));
    auto* lowest = new QLabel(QString::number(values.lowestFreeId), ids);
    lowest->setObjectName(QString::number(IdLowestFree));
    (values.nextIdOption == 1 ? m_specific : unused)->setChecked(true);
    // Set by hand, because the button was checked before toggled is connected below. From then on
    // the spin box follows the Specific button.
    m_nextId->setEnabled(values.nextIdOption == 1);
    connect(m_specific, &QRadioButton::toggled, m_nextId, &QWidget::setEnabled);
    auto* idForm = new QFormLayout(ids);
    idForm->addRow(unused);
    idForm->addRow(m_specific, m_nextId);
    idForm->addRow(tr("Lowest unused ID"), lowest);
    tabs->addTab(ids, QStringLiteral("IDs"));

    auto* ps = new QWidget(tabs);
    ps->setObjectName(QStringLiteral("2180"));
    m_printers = new QComboBox(ps);
    m_printers->setObjectName(QString::number(IdPrinters));
    for (const QByteArray& printer : values.printers)
        m_printers->addItem(FromCp1252(printer));
    const int stored = int(values.printers.indexOf(values.psPrinter));
    // A stored printer that is not in the list falls back to the first one, and an empty list
    // selects nothing. Pressing OK then returns that first printer as the choice.
    m_printers->setCurrentIndex(stored >= 0 ? stored : (values.printers.isEmpty() ? -1 : 0));
    auto* psLayout = new QVBoxLayout(ps);
    psLayout->addWidget(new QLabel(QStringLiteral("Generate Postscript using:"), ps));
    psLayout->addWidget(m_printers);
    psLayout->addStretch();
    tabs->addTab(ps, QStringLiteral("Postscript"));

    auto* recent = new QWidget(tabs);
    recent->setObjectName(QStringLiteral("2187"));
    m_recent = new QSpinBox(recent);
    m_recent->setObjectName(QString::number(IdRecentList));
    m_recent->setRange(8, 16);
    // A stored count outside 8 to 16 is clamped, so 4 comes back from Values() as 8 even if the
    // user touches nothing.
    m_recent->setValue(qBound(8, values.recentList, 16));
    auto* recentForm = new QFormLayout(recent);
    recentForm->addRow(QStringLiteral("Number maps kept in recent list:"), m_recent);
    tabs->addTab(recent, QStringLiteral("Recent Map List"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

EditorOptionValues COptionsSheet::Values() const
{
    // Starts from the values passed in, so lowestFreeId and printers come back unchanged while the
    // edited fields are overwritten.
    EditorOptionValues v = m_values;
    v.server = m_serverPage->Server();
    v.port = m_serverPage->Port();
    v.nextIdOption = m_specific->isChecked() ? 1 : 0;
    v.nextId = m_nextId->value();
    // With no printer selected the name comes back empty, and the stored one is dropped.
    v.psPrinter = m_printers->currentIndex() >= 0 ? ToCp1252(m_printers->currentText()) : QByteArray();
    v.recentList = m_recent->value();
    return v;
}
