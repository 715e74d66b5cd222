#pragma once

#include "SoundEvents.h"

#include <PropertyPage.h>

#include <functional>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The Sounds page (dialog 232): for each of the six sound events no sound,
// a system sound or a sound file, with Browse and Preview. The page edits a
// copy of the events; the sheet takes them back on OK.
class CSoundsPage : public CPropertyPage
{
    Q_OBJECT
public:
    enum ControlId {
        IdEvent = 1223,
        IdNoSound = 1227,
        IdSystemSound = 1228,
        IdFileSound = 1229,
        IdSystemList = 1226,
        IdFile = 1000,
        IdBrowse = 1224,
        IdPreview = 1230,
    };
    using Player = std::function<void(int type, const QByteArray& name)>;

    CSoundsPage(const CSoundEvents& events, Player play, QWidget* parent = nullptr);
    // The events with the shown settings stored.
    CSoundEvents events();

private:
    void ShowEvent(int event);
    void StoreShown();
    void UpdateControls();
    void Browse();

    CSoundEvents m_events;
    Player m_play;
    int m_shown = -1;
    QComboBox* m_eventCombo;
    QButtonGroup* m_kinds;
    QListWidget* m_systemSounds;
    QLineEdit* m_file;
    QPushButton* m_browse;
    QPushButton* m_preview;
};
