#pragma once

#include <Sound.h>

#include <QStringList>

// Sound output for tests: installed while it lives; every file played and
// every beep is kept in order ("play PATH", "beep").
class RecordingSound : public Sound
{
public:
    RecordingSound() { setSound(this); }
    ~RecordingSound() override { setSound(nullptr); }

    bool playFile(const QString& path, bool) override
    {
        calls.append(QStringLiteral("play ") + path);
        return true;
    }
    void beep() override { calls.append(QStringLiteral("beep")); }

    QStringList calls;
};
