/*
 * Checks how sound settings travel from an ini file to a player. LoadSaveSounds() fills the event
 * table when its flag is true and writes it out when false; PlaySoundEvent() then looks up the
 * event and hands a file to the sound object, here a recorder that lists its calls. The last test
 * gives QtSound a generated WAV file instead.
 */
#include "RecordingSound.h"

#include <IniFile.h>
#include <SoundEvents.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct SoundsFixture
{
    SoundsFixture()
    {
        QDir(dir.path()).mkdir(QStringLiteral("media"));
        QFile bell(dir.filePath(QStringLiteral("media/bell.wav")));
        bell.open(QIODevice::WriteOnly);
        bell.write("RIFF");
    }
    IniFile Ini() { return IniFile(dir.filePath(QStringLiteral("halvane.ini"))); }

    QTemporaryDir dir;
    RecordingSound sound;
};

TEST(SoundEvents, EachEventPlaysWhatTheSoundsSectionSays)
{
    SoundsFixture f;
    IniFile ini = f.Ini();
    ini.writeInt("Sounds", "Type1", 1);
    ini.writeString("Sounds", "Name1", "bell.wav");
    ini.writeInt("Sounds", "Type2", 1);
    ini.writeString("Sounds", "Name2", "missing.wav");
    // From the media folder this path would reach the existing bell.wav, so the refusal expected
    // below comes from the form of the name, not from a missing file.
    ini.writeInt("Sounds", "Type3", 1);
    ini.writeString("Sounds", "Name3", "../media/bell.wav");
    ini.writeInt("Sounds", "Type4", 7);
    CSoundEvents sounds;
    sounds.LoadSaveSounds(ini, true);
    const QStringList folders = MediaSearchFolders(".\\;media", f.dir.path());
    EXPECT_EQ(folders, QStringList({f.dir.path(), f.dir.filePath(QStringLiteral("media"))}));

    struct Case
    {
        int event;
        bool played;
        QStringList calls;
    };
    const Case cases[] = {
        {CSoundEvents::ButtonClick, true, {}},   // no sound counts as played
        {CSoundEvents::PageUp, true, {QStringLiteral("play ") + f.dir.filePath(QStringLiteral("media/bell.wav"))}},
        {CSoundEvents::PageDown, false, {}},     // not on the search path
        {CSoundEvents::ZeroOut, false, {}},      // a path is not a media name
        {CSoundEvents::Notification, false, {}}, // unknown type
        {CSoundEvents::Bell, true, {}},
        {6, false, {}},
        {-1, false, {}},
    };
    for (const Case& c : cases) {
        // Emptied for each case, since the comparison is with the calls of this event alone.
        f.sound.calls.clear();
        EXPECT_EQ(sounds.PlaySoundEvent(c.event, false, folders, f.sound), c.played) << c.event;
        EXPECT_EQ(f.sound.calls, c.calls) << c.event;
    }
    EXPECT_EQ(sounds.at(CSoundEvents::Bell).eventName, "Bell");
}

TEST(SoundEvents, WrittenSoundsReadBack)
{
    SoundsFixture f;
    IniFile ini = f.Ini();
    ini.writeInt("Sounds", "Type5", 2);
    ini.writeString("Sounds", "Name5", "SystemHand");
    CSoundEvents sounds;
    sounds.LoadSaveSounds(ini, true);
    sounds.LoadSaveSounds(ini, false);
    CSoundEvents again;
    again.LoadSaveSounds(ini, true);
    EXPECT_EQ(again.at(CSoundEvents::Bell).soundType, CSoundEvents::SystemSound);
    EXPECT_EQ(again.at(CSoundEvents::Bell).soundName, "SystemHand");
    // Type1 was not set in the ini file, and it still reads as no sound after the save.
    EXPECT_EQ(again.at(CSoundEvents::PageUp).soundType, CSoundEvents::NoSound);
}

} // namespace

namespace {

// A short silent PCM WAV file.
QByteArray SilentWav()
{
    const auto le16 = [](int v) { return QByteArray{char(v & 0xff), char((v >> 8) & 0xff)}; };
    const auto le32 = [&](int v) { return le16(v & 0xffff) + le16((v >> 16) & 0xffff); };
    const QByteArray samples(800, '\0');
    // One channel of 16-bit samples at 8000 Hz makes 16000 bytes a second, so 800 bytes last 50
    // ms. The RIFF size counts what follows it: 36 bytes of headers plus 800 is 836, written low
    // byte first as 44 03 00 00 in hex.
    return "RIFF" + le32(36 + int(samples.size())) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) + le32(8000)
        + le32(16000) + le16(2) + le16(16) + "data" + le32(int(samples.size())) + samples;
}

TEST(QtSound, PlaysReadableFilesAndRefusesMissingOnes)
{
    QTemporaryDir dir;
    QFile wav(dir.filePath(QStringLiteral("click.wav")));
    ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    wav.write(SilentWav());
    // Closing flushes the bytes to disk before the player opens the file.
    wav.close();
    QtSound sound;
    // No sound device on the machine is not an error.
    EXPECT_TRUE(sound.playFile(wav.fileName(), false));
    EXPECT_FALSE(sound.playFile(dir.filePath(QStringLiteral("missing.wav")), false));
    EXPECT_FALSE(sound.playFile(dir.path(), false));
    EXPECT_TRUE(SystemSoundFile(QStringLiteral("NoSuchSound")).isEmpty());
}

} // namespace
