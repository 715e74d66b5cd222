#pragma once

#include "WindowList.h"

#include <QString>
#include <functional>
#include <optional>

// Watches the window that shows a document: finds the first top-level
// window whose title holds the document's name (waiting up to 15 seconds
// while an "Acrobat Reader" window is still loading it), then looks every
// second until the title no longer holds the name, and minimises it.
class DocumentWatcher
{
public:
    static constexpr int kMaxLoadingWaits = 15;
    static constexpr int kLookIntervalMs = 1000;

    using Pause = std::function<void(int msecs)>;

    // documentName: the document's file name (compared without case).
    DocumentWatcher(WindowList& windows, const QString& documentName, Pause pause);

    // True when the window was found and minimised.
    bool Watch();

private:
    bool FindDocumentWindow();
    bool ReaderIsLoading();

    WindowList& m_windows;
    QString m_name;
    Pause m_pause;
    std::optional<WindowList::WindowId> m_window;
};
