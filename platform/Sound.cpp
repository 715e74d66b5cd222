/*
 * Plays sounds through one process-wide output and maps system sound names to theme files. Callers
 * reach the output through theSound(), which returns the object set by setSound() or else a
 * QtSound made on first use. QtSound keeps one effect and reuses it for each file, so a new sound
 * cuts off the one still playing.
 */
#include "Sound.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace {

// Not owned: the object must outlive its use here, and null brings the standard output back.
Sound* chosenSound = nullptr;

// Longest wait for a sound played with wait.
constexpr int MaxWaitMs = 30000;

} // namespace

// Names match in any case and the stereo folder is tried first: "systemhand" gives its
// dialog-error.wav if that is readable.
QString SystemSoundFile(const QString& name)
{
    static const std::pair<const char*, const char*> themeNames[] = {
        {"SystemAsterisk", "dialog-information"}, {"SystemExclamation", "dialog-warning"},
        {"SystemExit", "service-logout"},         {"SystemHand", "dialog-error"},
        {"SystemQuestion", "dialog-question"},    {"SystemStart", "service-login"},
        {"Default sound", "bell"},
    };
    for (const auto& [system, theme] : themeNames) {
        if (name.compare(QLatin1String(system), Qt::CaseInsensitive) != 0)
            continue;
        for (const char* folder : {"/usr/share/sounds/freedesktop/stereo", "/usr/share/sounds"}) {
            const QString path = QDir(QLatin1String(folder)).filePath(QLatin1String(theme) + QLatin1String(".wav"));
            if (QFileInfo(path).isReadable())
                return path;
        }
    }
    return {};
}

QtSound::QtSound() = default;
QtSound::~QtSound()
{
    // The QPointer is null once the application object has deleted the effect, and deleting null
    // does nothing.
    delete m_effect;
}

bool QtSound::playFile(const QString& path, bool wait)
{
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return false;
    if (!m_effect)
        m_effect = new QSoundEffect(QCoreApplication::instance());
    m_effect->stop();
    m_effect->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    m_effect->play();
    if (wait) {
        QEventLoop loop;
        QObject::connect(m_effect, &QSoundEffect::playingChanged, &loop, [this, &loop] {
            if (!m_effect->isPlaying())
                loop.quit();
        });
        QObject::connect(m_effect, &QSoundEffect::statusChanged, &loop, [this, &loop] {
            if (m_effect->status() == QSoundEffect::Error)
                loop.quit();
        });
        QTimer::singleShot(MaxWaitMs, &loop, &QEventLoop::quit);
        // Without this test a sound that had already ended or failed would hold the caller until
        // the timer fires.
        if (m_effect->isPlaying() || m_effect->status() == QSoundEffect::Loading)
            loop.exec();
    }
    return true;
}

void QtSound::beep()
{
    QApplication::beep();
}

Sound& theSound()
{
    if (chosenSound)
        return *chosenSound;
    static QtSound standard;
    return standard;
}

void setSound(Sound* sound)
{
    chosenSound = sound;
}
