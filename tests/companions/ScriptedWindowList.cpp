#include "ScriptedWindowList.h"

QList<WindowList::Window> ScriptedWindowList::TopLevelWindows()
{
    return m_frames.value(m_frame);
}

std::optional<QString> ScriptedWindowList::Title(WindowId id)
{
    for (const Window& window : TopLevelWindows()) {
        if (window.id == id)
            return window.title;
    }
    return std::nullopt;
}

void ScriptedWindowList::Minimize(WindowId id)
{
    minimized.append({id, m_frame});
}

void ScriptedWindowList::Advance()
{
    if (m_frame + 1 < m_frames.size())
        ++m_frame;
}
