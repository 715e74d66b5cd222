/*
 * Polls the top-level windows until the document's window has appeared and then lost the
 * document's name, and minimises it. Watch() drives the stages and pauses between looks, while the
 * other methods answer one question each from a fresh window list. They share two remembered ids:
 * m_window for the document's window and m_programWindow for a new window without the name.
 * Neither is reset, so an object serves one watch.
 */
#include "DocumentWatcher.h"

DocumentWatcher::DocumentWatcher(WindowList& windows, const QString& documentName, QList<WindowList::WindowId> before,
                                 Pause pause)
    : m_windows(windows), m_name(documentName.toLower()), m_before(std::move(before)), m_pause(std::move(pause))
{
}

bool DocumentWatcher::FindDocumentWindow()
{
    // The search ends with the first match; later calls ask only that window, even if another one
    // shows the name.
    if (!m_window) {
        for (const WindowList::Window& window : m_windows.TopLevelWindows()) {
            if (window.title.toLower().contains(m_name)) {
                m_window = window.id;
                break;
            }
        }
        if (!m_window)
            return false;
    }
    // A window without a title counts as having lost the name, which also ends the last loop in
    // Watch().
    const std::optional<QString> title = m_windows.Title(*m_window);
    return title && title->toLower().contains(m_name);
}

bool DocumentWatcher::WaitForFirstWindow()
{
    // With a limit of 30 there are 31 looks and 30 pauses, so the last look comes after the full
    // wait.
    for (int waits = 0;; ++waits) {
        if (FindDocumentWindow())
            return true;
        for (const WindowList::Window& window : m_windows.TopLevelWindows()) {
            if (!m_before.contains(window.id)) {
                m_programWindow = window.id;
                return true;
            }
        }
        if (waits == kMaxFirstWindowWaits)
            return false;
        m_pause(kLookIntervalMs);
    }
}

bool DocumentWatcher::IsLoading()
{
    // Having a title at all is enough here, whatever its text.
    if (m_programWindow && m_windows.Title(*m_programWindow))
        return true;
    for (const WindowList::Window& window : m_windows.TopLevelWindows()) {
        if (window.title == QLatin1String("Acrobat Reader"))
            return true;
    }
    return false;
}

bool DocumentWatcher::Watch()
{
    if (!WaitForFirstWindow())
        return false;
    if (!FindDocumentWindow()) {
        int waits = 0;
        bool found = false;
        while (!found && waits < kMaxLoadingWaits && IsLoading()) {
            m_pause(kLookIntervalMs);
            ++waits;
            found = FindDocumentWindow();
        }
        if (!found)
            return false;
    }
    while (FindDocumentWindow())
        m_pause(kLookIntervalMs);
    // A window that was closed meanwhile is not there to minimise.
    if (!m_windows.Title(*m_window))
        return false;
    m_windows.Minimize(*m_window);
    return true;
}
