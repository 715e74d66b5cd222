#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

// The desktop's top-level windows, as far as a program may see and
// minimise them.
class WindowList
{
public:
    using WindowId = quint32;
    struct Window
    {
        WindowId id = 0;
        QString title;
    };

    virtual ~WindowList() = default;
    // In the desktop's order.
    virtual QList<Window> TopLevelWindows() = 0;
    // None when the window is gone or has no title.
    virtual std::optional<QString> Title(WindowId id) = 0;
    virtual void Minimize(WindowId id) = 0;

    // The desktop's window list; null with the reason when this desktop
    // does not let a program watch other programs' windows (Wayland).
    static std::unique_ptr<WindowList> OpenDesktop(QString& whyNot);
};
