#pragma once

#include <WindowList.h>

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Watches the window that shows a document. A program maps its first
// window a while after it starts, so the watch first waits (at most 30
// seconds) for a top-level window that was not there before the start, or
// for one whose title holds the document's name. Then it takes the first
// window whose title holds the name, waiting up to 15 seconds more while
// the program's new window or an "Acrobat Reader" window is still loading
// the document; looks at it every second until its title no longer holds
// the name; and minimises it.
class DocumentWatcher
{
public:
    static constexpr int kMaxFirstWindowWaits = 30;
    static constexpr int kMaxLoadingWaits = 15;
    static constexpr int kLookIntervalMs = 1000;

    using Pause = std::function<void(int msecs)>;

    // documentName: the document's file name (compared without case);
    // before: the top-level windows that were there before the program
    // started.
    DocumentWatcher(WindowList& windows, const QString& documentName, QList<WindowList::WindowId> before,
                    Pause pause);

    // True when the window was found and minimised.
    bool Watch();

private:
    bool WaitForFirstWindow();
    bool FindDocumentWindow();
    bool IsLoading();

    WindowList& m_windows;
    QString m_name;
    QList<WindowList::WindowId> m_before;
    Pause m_pause;
    std::optional<WindowList::WindowId> m_window;
    std::optional<WindowList::WindowId> m_programWindow;
};
