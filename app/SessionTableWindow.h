#pragma once

#include "SessionWindowTable.h"

#include <memory>

class CSessionWindow;

// A session window in the window table: its frame, document and connection.
class SessionTableWindow : public TableWindow
{
public:
    // The primary window, owned by the application.
    explicit SessionTableWindow(CSessionWindow& window);
    // A secondary window, owned here.
    explicit SessionTableWindow(std::unique_ptr<CSessionWindow> window);
    ~SessionTableWindow() override;

    CSessionWindow& window() const { return m_window; }
    // Gives the owned window away (it is deleted later, once no caller runs in it).
    std::unique_ptr<CSessionWindow> release() { return std::move(m_owned); }

    void TakeOverConnection(TableWindow& from) override;
    void SetWindowActive(bool active) override;
    void BringToForeground() override;
    void ResumeHostData() override;
    void CloseTemporaryView() override;
    bool HideForLock() override;
    void ShowAfterLock() override;

private:
    std::unique_ptr<CSessionWindow> m_owned;
    CSessionWindow& m_window;
};
