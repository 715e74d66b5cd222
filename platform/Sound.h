#pragma once

#include <QPointer>
#include <QSoundEffect>
#include <QString>

// Sound output: WAV files and the desktop's event sounds played through Qt
// Multimedia, and the warning beep. A machine without a sound device plays
// nothing and that is not an error.
class Sound
{
public:
    virtual ~Sound() = default;

    // Plays the file, asynchronously unless wait is set; false when it does
    // not exist or cannot be read.
    virtual bool playFile(const QString& path, bool wait) = 0;
    // The window system's warning beep.
    virtual void beep() = 0;
};

// The sound theme's file for a system sound name ("SystemAsterisk",
// "SystemExclamation", "SystemExit", "SystemHand", "SystemQuestion",
// "SystemStart", "Default sound"); empty when it has none.
QString SystemSoundFile(const QString& name);

// Qt Multimedia's QSoundEffect.
class QtSound : public Sound
{
public:
    QtSound();
    ~QtSound() override;
    bool playFile(const QString& path, bool wait) override;
    void beep() override;

private:
    // A child of the application object, so that it goes with it.
    QPointer<QSoundEffect> m_effect;
};

// The process's sound output; setSound replaces it (tests); the object given
// stays the caller's.
Sound& theSound();
void setSound(Sound* sound);
