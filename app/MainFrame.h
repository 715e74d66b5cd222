#pragma once

#include "FrameGeometry.h"
#include "FramePlacement.h"

#include <QByteArray>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>

class CHalvaneDoc;
class FrameKeyState;
class FrameViewInterface;
class IniFile;
class QLabel;
class QStatusBar;
class QToolBar;

// The frame of a session window. The primary window has a menu, a rebar row
// with the top status bar and the chart-cart toolbar, the local screen
// editor's two toolbars and a bottom status bar of function-key labels; a
// secondary window is a bare frame. The frame remembers the primary window's
// placement and offers three screen modes for the maximised state.
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    // Show commands of GetInitialShowCommand and ActivateFrame.
    static constexpr int ShowMaximize = 3;
    static constexpr int Show = 5;

    enum class Bar { ChartCart, Edit, Resource, TopStatus, BottomStatus };

    CMainFrame(IniFile& profile, int stationFunction, bool timeClockRun,
               QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Before OnCreate: a secondary window has no bars and never writes its
    // placement; it also starts in screen mode 0.
    void SetSecondaryWindow(bool on);
    bool IsSecondaryWindow() const { return m_secondaryWindow; }

    // Builds the bars (primary window) and takes the saved placement; false
    // when a bar could not be made (the user was told).
    bool OnCreate();

    // The view shown in the frame, and what the frame asks of it.
    void SetTerminalView(QWidget* view, FrameViewInterface* viewHooks);
    // The document whose state the panes show.
    void SetDocument(CHalvaneDoc* document);

    // ShowMaximize when the saved placement was maximised, else Show; from
    // now on the placement follows the window.
    int GetInitialShowCommand();
    void ActivateFrame(int showCommand);
    void RemoveTimeClockMenu();
    // The station function chosen in the Options sheet: chart carts and time
    // clocks run full screen, other stations take their saved mode again,
    // and the time-clock menu item goes when the station does not want it.
    void SetStationFunction(int function);

    int GetScreenMode() const;
    int GetMaxWindowMode() const { return m_maxWindowMode; }
    void SetScreenMode(int mode);
    void OnCycleFullScreen();
    // The window rectangle in the maximised state of the current screen
    // mode, relative to this window's monitor.
    QRect GetFullScreenRect() const;
    // Limits the window to that rectangle: a maximised window is zoomed as
    // its screen mode asks, any other shrunk to fit.
    void FitToMonitor();
    void SetHoverMode(bool on) { m_hoverMode = on; }
    bool IsPhyWebEnabled() const { return m_phyWebEnabled; }
    void SetPhyWebEnabled(bool on) { m_phyWebEnabled = on; }

    void SavePlacement();
    bool IsPlacementSaved() const { return m_placementSaved; }

    // Brings every pane up to date (run at idle and on document changes).
    void UpdatePanes();
    void OnTimer();
    bool IsBlinkTimerActive() const { return m_blinkTimer.isActive(); }

    // The chart-cart toolbar: shown on chart-cart stations that have a
    // physicians' web target or an on-screen keyboard, with a button for
    // each of the two that exists (MainFrameCommands.cpp).
    void UpdateChartCartBar(bool physiciansWeb, bool screenKeyboard);

    // The "Map History" item at the end of the View menu, after a separator.
    void ShowMapHistoryItem(bool show);
    // "Set Map Security" at the end of the Edit menu, after a separator.
    void ShowMapSecurityItem(bool show);

    QAction* FindCommand(int id) const;
    QLabel* Pane(int id) const;

public slots:
    // The view's font changed: the window follows the new grid.
    void RecalcLayout();

protected:
    // Makes one bar; false when it could not be made.
    virtual bool CreateBar(Bar which);

    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

signals:
    // The primary frame was minimised (true) or came back (false).
    void minimisedChanged(bool minimised);

private:
    void BuildMenus();
    // The option and screen-print commands of the File, View, Tools and
    // Help menus (MainFrameCommands.cpp).
    void AddFileCommands(QMenu* file);
    void AddViewCommands(QMenu* view);
    void AddToolCommands(QMenu* tools);
    void AddHelpCommands(QMenu* help);
    QAction* AddCommand(QMenu* menu, const QString& text, int id);
    // Adds the item, after a separator, to the end of the menu bar's menu at
    // that index, or removes it and its separator.
    void ShowTrailingItem(int menuIndex, const QString& text, int id, bool show);
    QLabel* AddPane(QStatusBar* bar, int id, const QString& defaultText, int stretch);
    // Maximised, or full screen in mode 2.
    bool IsZoomed() const;
    FrameMetrics CurrentMetrics() const;
    void ApplyOuterGeometry(const QRect& outer);
    void ScreenModeChanged();
    // Full screen on chart carts and time clocks, else the saved "MaxWindow".
    int StationScreenMode() const;
    void UpdateCursorPane();
    void UpdateLabelPanes();
    void UpdateBlinkTimer();
    void WritePlacement();
    bool IsKeyboardLocked() const;

    IniFile& m_profile;
    int m_stationFunction;
    const bool m_timeClockRun;

    bool m_secondaryWindow = false;
    int m_maxWindowMode = 1;
    bool m_phyWebEnabled = false;
    WindowPlacement m_placement;
    bool m_placementSaved = false;
    bool m_shown = false;
    bool m_hoverMode = false;
    bool m_touchPhase = false;
    QTimer m_blinkTimer;

    QPointer<QWidget> m_view;
    FrameViewInterface* m_viewHooks = nullptr;
    QPointer<CHalvaneDoc> m_document;
    FrameKeyState* m_keyState = nullptr;

    QToolBar* reBar = nullptr;
    QToolBar* chartCartToolBar = nullptr;
    QToolBar* editToolBar = nullptr;
    QToolBar* resourceToolBar = nullptr;
    QStatusBar* topStatusBar = nullptr;
    QStatusBar* bottomStatusBar = nullptr;
    std::array<QLabel*, 16> m_labelPanes{};
    QHash<int, QLabel*> m_panes;
};
