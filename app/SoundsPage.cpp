/*
 * Edits a private copy of the sound events, one event at a time, through a single set of controls.
 * ShowEvent fills the controls from the copy and StoreShown writes them back, with m_shown telling
 * which event they belong to. The controls must therefore be stored before another event is shown,
 * before a preview and before the copy is handed out. UpdateControls enables just what fits the
 * chosen kind of sound.
 */
#include "SoundsPage.h"

#include <Cp1252.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

const char* const eventNames[CSoundEvents::Count] = {"Button Click", "Page Up", "Page Down",
                                                     "Zero Out", "Notification", "Bell"};
const char* const systemSounds[] = {"SystemAsterisk", "SystemExclamation", "SystemExit", "SystemHand",
                                    "SystemQuestion", "SystemStart", "Default sound"};


} // namespace

CSoundsPage::CSoundsPage(const CSoundEvents& events, Player play, QWidget* parent)
    : CPropertyPage(tr("Sounds"), 232, parent), m_events(events), m_play(std::move(play)),
      m_eventCombo(Named(new QComboBox, IdEvent)), m_kinds(new QButtonGroup(this)),
      m_systemSounds(Named(new QListWidget, IdSystemList)), m_file(Named(new QLineEdit, IdFile)),
      m_browse(Named(new QPushButton(tr("Browse")), IdBrowse)),
      m_preview(Named(new QPushButton(tr("Preview")), IdPreview))
{
    auto* layout = new QFormLayout(this);
    for (int i = 0; i < CSoundEvents::Count; ++i)
        m_eventCombo->addItem(tr(eventNames[i]), i);
    layout->addRow(m_eventCombo);
    const std::pair<int, const char*> kinds[] = {
        {IdNoSound, "Don't play a sound"},
        {IdSystemSound, "Play a system defined sound:"},
        {IdFileSound, "Play a sound file:"},
    };
    // Runs parallel to kinds, entry by entry. The sound type becomes the button's id in the group,
    // so checkedId() can be stored as the type without a translation.
    const int kindValues[] = {CSoundEvents::NoSound, CSoundEvents::SystemSound, CSoundEvents::FileSound};
    for (int k = 0; k < 3; ++k) {
        auto* radio = Named(new QRadioButton(tr(kinds[k].second)), kinds[k].first);
        m_kinds->addButton(radio, kindValues[k]);
        layout->addRow(radio);
        // Puts the list right under its own radio button; the file row follows the last button in
        // the same way.
        if (k == 1)
            layout->addRow(m_systemSounds);
    }
    for (const char* name : systemSounds)
        m_systemSounds->addItem(QString::fromLatin1(name));
    layout->addRow(m_file, m_browse);
    layout->addRow(m_preview);
    // Fills the page before the signals are connected, so that this first display does not mark it
    // as modified.
    ShowEvent(0);

    connect(m_eventCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        // m_shown still names the previous event here, so its settings are stored before ShowEvent
        // replaces them in the controls.
        StoreShown();
        ShowEvent(index);
    });
    connect(m_kinds, &QButtonGroup::idClicked, this, [this] {
        UpdateControls();
        SetModified(true);
    });
    connect(m_systemSounds, &QListWidget::currentRowChanged, this, [this] {
        UpdateControls();
        SetModified(true);
    });
    // textEdited comes from the user's typing, not from setText, so showing another event does not
    // land here.
    connect(m_file, &QLineEdit::textEdited, this, [this] {
        UpdateControls();
        SetModified(true);
    });
    connect(m_browse, &QPushButton::clicked, this, &CSoundsPage::Browse);
    connect(m_preview, &QPushButton::clicked, this, [this] {
        // Stored first, so the preview plays what the controls show now and not what was last
        // stored.
        StoreShown();
        const CSoundEvents::SoundEvent& e = m_events.at(m_shown);
        if (m_play)
            m_play(e.soundType, e.soundName);
    });
}

CSoundEvents CSoundsPage::events()
{
    // Picks up changes to the shown event that are still only in the controls.
    StoreShown();
    return m_events;
}

void CSoundsPage::ShowEvent(int event)
{
    m_shown = event;
    const CSoundEvents::SoundEvent& e = m_events.at(event);
    // A type from the ini file may be unknown; it is shown as no sound, because the group has no
    // button for such an id and button() would return null.
    m_kinds->button(e.soundType == CSoundEvents::FileSound || e.soundType == CSoundEvents::SystemSound
                        ? e.soundType
                        : CSoundEvents::NoSound)
        ->setChecked(true);
    const QList<QListWidgetItem*> found =
        e.soundType == CSoundEvents::SystemSound
            ? m_systemSounds->findItems(FromCp1252(e.soundName), Qt::MatchExactly)
            : QList<QListWidgetItem*>();
    // Row -1 clears the selection, for an event of another kind or a name that is not in the list.
    // Otherwise the row of the previous event would stay marked.
    m_systemSounds->setCurrentRow(found.isEmpty() ? -1 : m_systemSounds->row(found.first()));
    m_file->setText(e.soundType == CSoundEvents::FileSound ? FromCp1252(e.soundName) : QString());
    UpdateControls();
}

void CSoundsPage::StoreShown()
{
    // No event is shown until the first ShowEvent, so there is no entry to write to.
    if (m_shown < 0)
        return;
    const int kind = m_kinds->checkedId();
    QByteArray value;
    if (kind == CSoundEvents::FileSound)
        value = ToCp1252(m_file->text());
    else if (kind == CSoundEvents::SystemSound && m_systemSounds->currentItem())
        value = ToCp1252(m_systemSounds->currentItem()->text());
    // The value stays empty for no sound and for a system sound without a selected row, so no name
    // of another kind is left behind.
    m_events.set(m_shown, kind, value);
}

void CSoundsPage::UpdateControls()
{
    const int kind = m_kinds->checkedId();
    m_systemSounds->setEnabled(kind == CSoundEvents::SystemSound);
    m_file->setEnabled(kind == CSoundEvents::FileSound);
    m_browse->setEnabled(kind == CSoundEvents::FileSound);
    // A preview needs a selected system sound or some file name. Whether the file exists is not
    // checked here.
    m_preview->setEnabled((kind == CSoundEvents::SystemSound && m_systemSounds->currentRow() >= 0)
                          || (kind == CSoundEvents::FileSound && !m_file->text().isEmpty()));
}

void CSoundsPage::Browse()
{
    const QString chosen = QFileDialog::getOpenFileName(
        this, QString(), m_file->text(), tr("Sound (*.wav);;All Files (*)"), nullptr,
        QFileDialog::ReadOnly);
    if (chosen.isEmpty())
        return;
    // setText does not raise textEdited, so the store, the update of the controls and the modified
    // mark follow by hand.
    m_file->setText(chosen);
    StoreShown();
    UpdateControls();
    SetModified(true);
}
