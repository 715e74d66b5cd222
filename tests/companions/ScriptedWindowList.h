#pragma once

#include <WindowList.h>

#include <QList>

// A desktop whose top-level windows follow a script: one list of windows
// per frame; Advance() moves to the next frame (the last one stays).
class ScriptedWindowList : public WindowList
{
public:
    explicit ScriptedWindowList(QList<QList<Window>> frames) : m_frames(std::move(frames)) {}

    QList<Window> TopLevelWindows() override;
    std::optional<QString> Title(WindowId id) override;
    void Minimize(WindowId id) override;

    void Advance();
    int frame() const { return m_frame; }

    struct Minimized
    {
        WindowId id;
        int frame;
        bool operator==(const Minimized&) const = default;
    };
    QList<Minimized> minimized;

private:
    QList<QList<Window>> m_frames;
    int m_frame = 0;
};
