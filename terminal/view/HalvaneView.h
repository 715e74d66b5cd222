#pragma once

#include "AttributeTables.h"
#include "CellGeometry.h"
#include "CellRect.h"
#include "KeyTranslator.h"
#include "LocalProgramRunner.h"
#include "OverlayControls.h"
#include "ScreenModel.h"
#include "ScreenPainter.h"
#include "ScreenPictures.h"
#include "TerminalViewHooks.h"
#include "ViewCaret.h"
#include "ViewColors.h"
#include "ViewFonts.h"
#include "ViewSettings.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QUrl>
#include <functional>
#include <memory>

class CHalvaneDoc;
class IniFile;

// The terminal view of a session window: shows the document's screen as
// its painter draws it (in the view's colours, fonts and pictures, each a
// class of its own) with the caret at the host cursor, schedules the
// repaints of changed cells, turns keys and clicks into host bytes, holds
// the overlay controls and runs local programs for the host.
class CHalvaneView : public QWidget, public TerminalViewHooks
{
    Q_OBJECT

public:
    static constexpr int RepaintDelayMs = 30;
    static constexpr int RepaintAtOnceAbove = 600;

    // profile: the INI file of the options (none: defaults, nothing
    // written); only a primary view writes.
    explicit CHalvaneView(CHalvaneDoc* doc, IniFile* profile = nullptr, bool primary = true,
                          QWidget* parent = nullptr);
    ~CHalvaneView() override;

    CHalvaneDoc* GetDocument() const { return m_doc; }

    // Overlay controls (the local screen editor's view overrides both).
    virtual int CreateOverlayControl(const OverlayControls::Request& request);
    virtual int SyncControlsWithCursor(bool afterOutput);
    OverlayControls& overlays() { return *m_overlays; }
    // The sites whose browser panes may send their "cobol:" links to the
    // host, asked when a pane is made; none without it.
    void SetWebOrigins(std::function<QList<QUrl>()> origins) { m_webOrigins = std::move(origins); }

    // TerminalViewHooks.
    bool isHotAttribute(unsigned char code) const override { return m_tables.IsHot(code); }
    bool sameAttributeClass(unsigned char a, unsigned char b) const override
    {
        return m_tables.SameClass(a, b);
    }
    int runningProgramCount() const override { return m_programs->GetRunningProgramCount(); }
    void cursorStepped(int col, int row) override;

    // Repainting of changed cells.
    void ScheduleRepaint(int count);
    void FlushRepaint();
    void RepaintChanged();
    bool repaintPending() const { return m_repaintTimer.isActive(); }
    int pendingChanges() const { return m_pendingChanges; }

    // Where the cells lie in the view's pixels, as the view is now.
    CellGeometry cellGeometry() const;
    // The view wants room for the whole grid; in a smaller window it
    // scrolls.
    QSize sizeHint() const override { return cellGeometry().gridSize(); }
    QSize minimumSizeHint() const override { return cellGeometry().gridSize(); }

    // Attributes and colours.
    AttributeTables& attributeTables() { return m_tables; }
    // The colour sets and the Colors page.
    ViewColors& colors() { return m_colors; }

    // The caret at the host cursor.
    ViewCaret& caret() { return m_caret; }
    const ViewCaret& caret() const { return m_caret; }

    // The terminal and proportional fonts and the cell size.
    ViewFonts& fonts() { return m_fonts; }

    // The background picture, the pictures over the screen and the
    // pictures of hot spots.
    ScreenPictures& screenPictures() { return m_screenPictures; }
    const ScreenPictures& screenPictures() const { return m_screenPictures; }
    // Paints the screen into the view's canvas and for printing.
    ScreenPainter& painter() { return m_painter; }
    const ScreenPainter& painter() const { return m_painter; }

    // The print command: one page, after the print dialog when
    // "ShowPrintDialog" is set.
    void OnFilePrint();

    // Keyboard.
    void SendToHost(const QByteArray& bytes);
    void SendByte(unsigned char byte) { SendToHost(QByteArray(1, char(byte))); }
    void SetKeyboardLock(bool on) { m_keyboardLocked = on; }
    bool keyboardLocked() const { return m_keyboardLocked; }
    bool localMode() const { return m_localMode; }
    void OnUnlockKeyboard() { m_keyboardLocked = false; }
    void OnAltDelete();
    // Carries out a key as the view's key handler does (tests drive it
    // through key events).
    bool HandleKey(const KeyTranslator::Key& key);

    // Local programs.
    LocalProgramRunner& programs() { return *m_programs; }
    void RunLocalProgram(const QByteArray& commandLine, bool hidden, bool wait)
    {
        m_programs->RunLocalProgram(commandLine, hidden, wait);
    }

    // Mouse and hot spots.
    void ReleaseHotSpot();
    QPoint pressedCell() const { return m_pressedCell; }

    // Options.
    ViewSettings& settings() { return m_settings; }
    void SetUseWindowsControls(bool on);
    bool GetUseWindowsControls() const;

signals:
    // A new cell size asked the frame to lay itself out again.
    void frameLayoutRequested();
    // The frame closes the window (Alt+F4 with "AltF4Exits").
    void closeWindowRequested();
    // The chart cart's log-out keys started (running) or the last was sent.
    void chartCartLogoutRunning(bool running);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::function<QList<QUrl>()> m_webOrigins;

    void ConnectDocument();
    // Lays the view out again for the fonts' new cell size.
    void OnCellSizeChanged(bool notifyFrame);
    void OnProgramFinished();
    void OnBackgroundCommand(const QByteArray& command);
    void OnScreenCleared(const CellRect& rect, bool whole);
    bool InputGoesToProgram(QEvent* event);
    void StartChartCartLogout();

    CHalvaneDoc* m_doc;
    AttributeTables m_tables;
    ViewSettings m_settings;
    ViewColors m_colors{*this, m_tables, m_settings};
    ViewFonts m_fonts;
    ScreenPictures m_screenPictures{*this};
    ScreenPainter m_painter{*this};
    ViewCaret m_caret{*this, m_settings};
    std::unique_ptr<OverlayControls> m_overlays;
    LocalProgramRunner* m_programs;

    // Repainting.
    QTimer m_repaintTimer;
    int m_pendingChanges = 0;

    // Keyboard and mouse.
    bool m_keyboardLocked = false;
    bool m_localMode = false;
    bool m_leftDown = false;
    QPoint m_pressedCell{-1, -1};
    bool m_chartCartLogoutRunning = false;
};
