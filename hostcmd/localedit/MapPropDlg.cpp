/*
 * Lets the user edit a screen's display and help settings: the constructor fills the widgets from
 * a MapProperties value and properties() reads them back into a new one. The help box shows a
 * prefix from EditorAttributes in front of the stored text, and m_prefix holds the one on display
 * so that it can be cut off again. After filling, toggles rebuild the prefix and the enabling, and
 * KeepPrefix undoes edits that damage the prefix.
 */
#include "MapPropDlg.h"

#include "EditorAttributes.h"

#include <Cp1252.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace localedit {
namespace {

QCheckBox* Check(int id, const char* text, QWidget* parent)
{
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(QString::number(id));
    return box;
}

// A group box of radio buttons, each with its id as object name and as
// its id in the button group.
QGroupBox* Radios(const char* title, std::initializer_list<std::pair<int, const char*>> buttons,
                  QButtonGroup*& group, QWidget* parent)
{
    auto* box = new QGroupBox(QString::fromLatin1(title), parent);
    auto* layout = new QHBoxLayout(box);
    // The group belongs to the box and lives as long as it does. Button groups are exclusive by
    // default, so at most one radio is checked.
    group = new QButtonGroup(box);
    for (const auto& [id, text] : buttons) {
        auto* radio = new QRadioButton(QString::fromLatin1(text), box);
        radio->setObjectName(QString::number(id));
        group->addButton(radio, id);
        layout->addWidget(radio);
    }
    return box;
}

// An id without a button leaves the selection as it was; in a fresh group nothing is checked then
// and checkedId() is -1.
void Choose(QButtonGroup* group, int id)
{
    if (QAbstractButton* b = group->button(id))
        b->setChecked(true);
}

} // namespace

CMapPropDlg::CMapPropDlg(const MapProperties& p, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Map Properties"));
    setObjectName(QString::number(DialogId));
    auto* layout = new QVBoxLayout(this);
    m_clear = Check(1118, "Clear screen before display", this);
    m_proportional = Check(1258, "Use proportional font when possible", this);
    layout->addWidget(m_clear);
    layout->addWidget(m_proportional);
    layout->addWidget(Radios("Columns", {{1123, "80"}, {1124, "132"}}, m_columns, this));
    layout->addWidget(Radios("Cursor", {{1120, "On"}, {1121, "Off"}, {1122, "No Change"}}, m_cursor, this));
    layout->addWidget(Radios("Background", {{1132, "Yes"}, {1133, "No"}, {1131, "Default"}},
                             m_background, this));
    auto* fileRow = new QFormLayout;
    m_backgroundFile = new QLineEdit(this);
    m_backgroundFile->setObjectName(QStringLiteral("1000"));
    m_backgroundFile->setMaxLength(20);
    fileRow->addRow(QStringLiteral("File Name:"), m_backgroundFile);
    layout->addLayout(fileRow);
    layout->addWidget(Radios("Help", {{1252, "Don't change help"}, {1253, "Disable help button"},
                                      {1254, "Enable help using:"}},
                             m_helpMode, this));
    m_webPage = Check(1282, "Web page", this);
    m_defaultServer = Check(1283, "Retrieve from default server", this);
    layout->addWidget(m_webPage);
    layout->addWidget(m_defaultServer);
    m_helpText = new QTextEdit(this);
    m_helpText->setObjectName(QStringLiteral("1001"));
    m_helpText->setAcceptRichText(false);
    layout->addWidget(m_helpText);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    m_clear->setChecked(p.clearScreen);
    m_proportional->setChecked(p.proportional);
    // Only two widths can be chosen, so a value such as 100 selects 132.
    Choose(m_columns, p.columns > 80 ? 1124 : 1123);
    // Clamping keeps the id within the three buttons: 1 gives 1121 (Off), and 7 is held at 2 and
    // gives 1122 (No Change).
    Choose(m_cursor, 1120 + std::clamp(p.cursor, 0, 2));
    Choose(m_background, p.background);
    if (p.background == 1132)
        m_backgroundFile->setText(FromCp1252(p.backgroundFile));
    Choose(m_helpMode, 1252 + std::clamp(p.helpMode, 0, 2));
    m_webPage->setChecked(p.webPage);
    m_defaultServer->setChecked(p.defaultServer);
    m_prefix = EditorAttributes::HelpPrefix(p.webPage, p.defaultServer);
    m_helpText->setPlainText(FromCp1252(m_prefix + p.helpText));

    // Connected after the initial values, so that filling the widgets does not run the handlers.
    for (QCheckBox* box : {m_clear, m_webPage, m_defaultServer})
        connect(box, &QCheckBox::toggled, this, [this] {
            RebuildHelpPrefix();
            UpdateEnabling();
        });
    // Switching radios toggles two buttons, so this runs twice; the second rebuild gives the same
    // text because it first strips the prefix just added.
    for (QButtonGroup* group : {m_background, m_helpMode})
        connect(group, &QButtonGroup::idToggled, this, [this] {
            RebuildHelpPrefix();
            UpdateEnabling();
        });
    connect(m_helpText, &QTextEdit::textChanged, this, &CMapPropDlg::KeepPrefix);
    connect(m_helpText, &QTextEdit::cursorPositionChanged, this, [this] {
        QTextCursor c = m_helpText->textCursor();
        const int start = int(m_prefix.size());
        if (c.position() < start || c.anchor() < start) {
            c.setPosition(std::max(c.anchor(), start));
            c.setPosition(std::max(c.position(), start), QTextCursor::KeepAnchor);
            m_helpText->setTextCursor(c);
        }
    });
    // The handlers have not run yet, so the first state is set here.
    UpdateEnabling();
}

// Disabled widgets keep their values, and properties() still reads them.
void CMapPropDlg::UpdateEnabling()
{
    m_proportional->setEnabled(m_clear->isChecked());
    m_backgroundFile->setEnabled(m_background->checkedId() == 1132);
    const bool help = m_helpMode->checkedId() == 1254;
    m_helpText->setEnabled(help);
    m_webPage->setEnabled(help);
    m_defaultServer->setEnabled(help && m_webPage->isChecked());
}

void CMapPropDlg::RebuildHelpPrefix()
{
    // The old prefix must be cut off by its old length before m_prefix changes. That length counts
    // Cp1252 bytes but serves as a position in the QString, which works because the code page has
    // one byte per character.
    const QString text = m_helpText->toPlainText().mid(m_prefix.size());
    m_prefix = EditorAttributes::HelpPrefix(m_webPage->isChecked(), m_defaultServer->isChecked());
    // setPlainText() emits textChanged, and the flag keeps KeepPrefix() from answering with an
    // undo. The call also clears the undo history, so a later undo cannot bring back the previous
    // prefix.
    m_rebuilding = true;
    m_helpText->setPlainText(FromCp1252(m_prefix) + text);
    m_rebuilding = false;
}

void CMapPropDlg::KeepPrefix()
{
    // The undo below emits textChanged again, and the nested call returns here once the prefix is
    // back. An empty prefix matches any text, so no edit is refused then.
    if (m_rebuilding || m_helpText->toPlainText().startsWith(FromCp1252(m_prefix)))
        return;
    // An edit inside the protected prefix is refused.
    m_helpText->undo();
}

MapProperties CMapPropDlg::properties() const
{
    MapProperties p;
    p.clearScreen = m_clear->isChecked();
    p.proportional = m_proportional->isChecked();
    p.columns = m_columns->checkedId() == 1124 ? 132 : 80;
    // Subtracting the first button's id reverses the constructor: Off is 1121 - 1120 = 1. The
    // background instead keeps its button id as the value.
    p.cursor = m_cursor->checkedId() - 1120;
    p.background = m_background->checkedId();
    p.backgroundFile = ToCp1252(m_backgroundFile->text());
    p.helpMode = m_helpMode->checkedId() - 1252;
    p.webPage = m_webPage->isChecked();
    p.defaultServer = m_defaultServer->isChecked();
    // Left in the text, the prefix would be added a second time when the dialog next opens.
    p.helpText = ToCp1252(m_helpText->toPlainText().mid(m_prefix.size()));
    return p;
}

} // namespace localedit
