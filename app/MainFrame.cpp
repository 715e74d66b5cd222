/*
 * Runs the client's main window: menus, tool bars and status panes around a terminal view, with a
 * size that follows the screen mode. OnCreate builds the menus and bars; SetTerminalView and
 * SetDocument then supply what the panes and the size calculation read. UpdatePanes recomputes
 * pane texts from that state, driven by document signals, the blink timer and the idle event loop.
 * The mode in m_maxWindowMode takes effect while the window is zoomed, and a change refits first
 * the font, then the window. Placement is recorded on moves, resizes and state changes and written
 * by the destructor.
 */
#include "MainFrame.h"

#include "FrameIds.h"
#include "FrameKeyState.h"
#include "FrameViewInterface.h"

#include "Cp1252.h"
#include "HalvaneDoc.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "Monitors.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <utility>

namespace {

const QByteArray optionsSection = "Options Section";

QString IdName(int id)
{
    return QString::number(id);
}

// UpdatePanes runs very often, so unchanged text is left alone to avoid needless repaints. A null
// pane is skipped.
void SetPaneText(QLabel* pane, const QString& text)
{
    if (pane && pane->text() != text)
        pane->setText(text);
}

QString PaneText(const QByteArray& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : FromCp1252(text);
}

// Modes outside 0 to 2 become 1, so a stored 3 or -1 both give 1.
int ValidScreenMode(int mode)
{
    return mode >= 0 && mode <= 2 ? mode : 1;
}

} // namespace

CMainFrame::CMainFrame(IniFile& profile, int stationFunction, bool timeClockRun, QWidget* parent)
    : QMainWindow(parent),
      m_profile(profile),
      m_stationFunction(stationFunction),
      m_timeClockRun(timeClockRun)
{
    m_maxWindowMode = StationScreenMode();
    m_phyWebEnabled = m_profile.readInt(optionsSection, "PhyWeb", 0) != 0;
    // The interval is in milliseconds, so a blinking text goes through one blank and one shown
    // phase per second. UpdateBlinkTimer starts the timer when there is text to show.
    m_blinkTimer.setInterval(500);
    connect(&m_blinkTimer, &QTimer::timeout, this, &CMainFrame::OnTimer);
}

CMainFrame::~CMainFrame()
{
    // A secondary window must not overwrite the placement and mode stored for the primary one.
    if (m_secondaryWindow)
        return;
    WritePlacement();
    if (m_stationFunction != 1)
        m_profile.writeInt(optionsSection, "MaxWindow", m_maxWindowMode);
}

void CMainFrame::SetSecondaryWindow(bool on)
{
    // OnCreate reads this flag, so it has to be set before that call. The mode is assigned
    // directly, without the refit that SetScreenMode makes.
    m_secondaryWindow = on;
    if (on)
        m_maxWindowMode = 0;
}

bool CMainFrame::OnCreate()
{
    // A secondary window gets no menus, bars or key state; the pane methods cope by checking their
    // bars for null.
    if (m_secondaryWindow)
        return true;

    m_placementSaved = LoadWindowPlacement(m_profile, m_placement);
    // An empty rectangle carries no usable size, so the window then keeps its default geometry.
    if (m_placementSaved && !m_placement.normalRect.isEmpty())
        setGeometry(m_placement.normalRect);

    BuildMenus();
    // ChartCart must come before TopStatus, because it creates reBar, which the top status bar
    // uses as its parent and is placed in.
    static constexpr std::pair<Bar, const char*> bars[] = {
        {Bar::ChartCart, "Failed to create chart cart toolbar"},
        {Bar::Edit, "Failed to create edit toolbar"},
        {Bar::Resource, "Failed to create resource toolbar"},
        {Bar::TopStatus, "Failed to create top status bar"},
        {Bar::BottomStatus, "Failed to create bottom status bar"},
    };
    for (const auto& [bar, failure] : bars) {
        if (!CreateBar(bar)) {
            MessageBox::show(QString::fromLatin1(failure), MessageBox::Ok, MessageBox::Warning,
                             this);
            return false;
        }
    }
    // The menus must exist by now, as this looks up an item in them.
    RemoveTimeClockMenu();

    m_keyState = new FrameKeyState(this);
    // Filtering on the application lets the key state see key events whichever widget has the
    // focus.
    qApp->installEventFilter(m_keyState);
    connect(m_keyState, &FrameKeyState::changed, this, &CMainFrame::UpdatePanes);
    // Panes that follow state without a signal (cursor, Caps Lock, labels)
    // are brought up to date whenever the event loop falls idle.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &CMainFrame::UpdatePanes);
    UpdatePanes();
    return true;
}

// The order of the menus matters: ShowTrailingItem finds Edit at index 1 and View at index 2.
// Inserting a menu before them would send the map items to the wrong place.
void CMainFrame::BuildMenus()
{
    QMenuBar* menus = menuBar();
    QMenu* file = menus->addMenu(tr("&File"));
    AddCommand(file, tr("&Open...\tCtrl+O"), FrameId::FileOpen);
    file->addSeparator();
    AddCommand(file, tr("Recent Site"), FrameId::RecentSite)->setEnabled(false);
    file->addSeparator();
    AddCommand(file, QStringLiteral("Set Workstation &Printer"), FrameId::SetWorkstationPrinter);
    AddFileCommands(file);
    file->addSeparator();
    AddCommand(file, tr("E&xit"), FrameId::AppExit);
    menus->addMenu(tr("&Edit"));
    QMenu* view = menus->addMenu(tr("&View"));
    AddCommand(view, tr("&Size..."), FrameId::ScreenSize);
    AddCommand(view, tr("Cycle &Full Screen"), FrameId::CycleFullScreen);
    AddViewCommands(view);
    QMenu* tools = menus->addMenu(tr("&Tools"));
    AddCommand(tools, QStringLiteral("Remote &Time Clock Status"), FrameId::TimeClockStatus);
    // Enabled while automatic sign-off is on.
    AddCommand(tools, QStringLiteral("&Activate Auto Signoff"), FrameId::ActivateAutoSignoff)->setEnabled(false);
    AddCommand(tools, QStringLiteral("&Voice Recognition Training"), FrameId::VoiceTraining);
    // The text after the tab is only displayed; setShortcut is what makes the keys work.
    AddCommand(tools, QStringLiteral("&ASCII Table\tCtrl+Shift+A"), FrameId::AsciiTable)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    AddCommand(tools, QStringLiteral("&On Screen Keyboard"), FrameId::ScreenKeyboardItem);
    QMenu* help = menus->addMenu(tr("&Help"));
    AddToolCommands(tools);
    AddHelpCommands(help);
    AddCommand(help, QStringLiteral("&About Brindlepax..."), FrameId::AppAbout);
    auto* closeMaps = new QAction(this);
    closeMaps->setObjectName(IdName(FrameId::CloseMapWindows));
    closeMaps->setData(FrameId::CloseMapWindows);
    closeMaps->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // An action reacts to its shortcut only once it belongs to a widget. This one is in no menu,
    // so the frame itself takes it.
    addAction(closeMaps);
}

void CMainFrame::ShowMapHistoryItem(bool show)
{
    ShowTrailingItem(2, QStringLiteral("Map History"), FrameId::MapHistory, show);
}

void CMainFrame::ShowMapSecurityItem(bool show)
{
    ShowTrailingItem(1, QStringLiteral("Set Map Secu&rity\tCtrl-Shift-R"), FrameId::SetMapSecurity, show);
}

// Adds or removes one item at the end of a menu together with the separator before it. The item's
// presence is the only record of whether it is shown.
void CMainFrame::ShowTrailingItem(int menuIndex, const QString& text, int id, bool show)
{
    const QList<QAction*> menus = menuBar()->actions();
    QMenu* menu = menus.size() > menuIndex ? menus[menuIndex]->menu() : nullptr;
    QAction* item = FindCommand(id);
    // Repeated calls with the same value stop here, so no second item or separator appears.
    if (!menu || show == (item != nullptr))
        return;
    if (show) {
        // A separator already at the end is reused, so two never stand together.
        if (menu->actions().isEmpty() || !menu->actions().last()->isSeparator())
            menu->addSeparator();
        AddCommand(menu, text, id);
        return;
    }
    const QList<QAction*> items = menu->actions();
    const qsizetype at = items.indexOf(item);
    // The index is -1 if the item is in another menu and 0 if it comes first; in both cases no
    // entry precedes it to be checked.
    if (at > 0 && items[at - 1]->isSeparator())
        delete items[at - 1];
    // Deleting an action also takes it out of its menu.
    delete item;
}

QAction* CMainFrame::AddCommand(QMenu* menu, const QString& text, int id)
{
    QAction* action = menu->addAction(text);
    // The id is stored twice: FindCommand searches by the object name, while the data gives the
    // number back from the action itself.
    action->setObjectName(IdName(id));
    action->setData(id);
    return action;
}

bool CMainFrame::CreateBar(Bar which)
{
    switch (which) {
    case Bar::ChartCart:
        reBar = new QToolBar(this);
        reBar->setObjectName(IdName(FrameId::ReBar));
        reBar->setMovable(false);
        reBar->setFloatable(false);
        addToolBar(Qt::TopToolBarArea, reBar);
        // Created here but laid out in the TopStatus case, so that it follows the status bar
        // within reBar.
        chartCartToolBar = new QToolBar(reBar);
        chartCartToolBar->setObjectName(IdName(FrameId::ChartCartToolBar));
        chartCartToolBar->setMinimumWidth(30);
        chartCartToolBar->resize(60, chartCartToolBar->height());
        return true;
    case Bar::Edit:
        editToolBar = new QToolBar(this);
        editToolBar->setObjectName(IdName(FrameId::EditToolBar));
        addToolBar(Qt::LeftToolBarArea, editToolBar);
        editToolBar->hide();
        return true;
    case Bar::Resource:
        resourceToolBar = new QToolBar(this);
        resourceToolBar->setObjectName(IdName(FrameId::ResourceToolBar));
        addToolBar(Qt::RightToolBarArea, resourceToolBar);
        resourceToolBar->hide();
        return true;
    case Bar::TopStatus:
        topStatusBar = new QStatusBar(reBar);
        topStatusBar->setObjectName(IdName(FrameId::TopStatusBar));
        topStatusBar->setSizeGripEnabled(false);
        topStatusBar->setMinimumWidth(400);
        AddPane(topStatusBar, FrameId::CapsPane, QStringLiteral("CAPS"), 0);
        AddPane(topStatusBar, FrameId::ModePane, QStringLiteral("FDX"), 0);
        // The cursor pane changes with every piece of host output: its size
        // is fixed, so that a new position repaints the pane without laying
        // out the bar again.
        {
            // The format string serves as sample text for measuring the width; UpdateCursorPane
            // later replaces it with numbers.
            QLabel* cursor = AddPane(topStatusBar, FrameId::CursorPane, QStringLiteral("%2d %2d"), 0);
            cursor->setFixedSize(cursor->minimumWidth(), cursor->sizeHint().height());
        }
        // The only pane with a stretch factor, so it takes the width the others leave over.
        AddPane(topStatusBar, FrameId::MessagePane, QStringLiteral(" "), 1);
        AddPane(topStatusBar, FrameId::TouchPane, QStringLiteral("TOUCH "), 0);
        AddPane(topStatusBar, FrameId::SecurePane, QStringLiteral("SECURE"), 0);
        reBar->addWidget(topStatusBar);
        // The chart-cart band shows once it has buttons to offer.
        reBar->addWidget(chartCartToolBar)->setVisible(false);
        return true;
    case Bar::BottomStatus:
        bottomStatusBar = new QStatusBar(this);
        bottomStatusBar->setObjectName(IdName(FrameId::BottomStatusBar));
        bottomStatusBar->setSizeGripEnabled(true);
        // The label panes are clipped rather than keep the window wide.
        bottomStatusBar->setMinimumWidth(1);
        for (int i = 0; i < FrameId::LabelPaneCount; ++i)
            m_labelPanes[i] = AddPane(bottomStatusBar, FrameId::FirstLabelPane + i,
                                      QStringLiteral(" "), 0);
        setStatusBar(bottomStatusBar);
        return true;
    }
    // Reached only for a value that is none of the listed bars; OnCreate then reports the failure
    // and gives up.
    return false;
}

QLabel* CMainFrame::AddPane(QStatusBar* bar, int id, const QString& defaultText, int stretch)
{
    auto* pane = new QLabel(defaultText, bar);
    pane->setObjectName(IdName(id));
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The default text also fixes the least width, so a pane created with "SECURE" keeps that room
    // while its text is empty.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(defaultText) + 8);
    bar->addWidget(pane, stretch);
    m_panes.insert(id, pane);
    return pane;
}

void CMainFrame::SetTerminalView(QWidget* view, FrameViewInterface* viewHooks)
{
    m_view = view;
    // The hooks are kept as a plain pointer beside the view and must stay valid as long as the
    // view does.
    m_viewHooks = viewHooks;
    view->setObjectName(IdName(FrameId::FirstPane));
    // The frame takes ownership of the view here and deletes a central widget set earlier.
    setCentralWidget(view);
    // The view's grid size now counts in the largest window size, so the fit is made again.
    RecalcLayout();
}

void CMainFrame::SetDocument(CHalvaneDoc* document)
{
    // Without this the former document would go on driving the panes, and setting the same one
    // twice would double each connection.
    if (m_document)
        disconnect(&m_document->terminal(), nullptr, this, nullptr);
    m_document = document;
    if (!document)
        return;
    for (auto changed : {&TerminalState::modePaneTextChanged, &TerminalState::hostMessageChanged,
                         &TerminalState::touchTextChanged})
        connect(&document->terminal(), changed, this, &CMainFrame::UpdatePanes);
    connect(&document->terminal(), &TerminalState::keyboardLockChanged, this, &CMainFrame::UpdatePanes);
    connect(&document->terminal(), &TerminalState::columnsChanged, this, &CMainFrame::UpdatePanes);
    connect(&document->terminal(), &TerminalState::repaintRequested, this, &CMainFrame::UpdatePanes);
    UpdatePanes();
}

int CMainFrame::GetInitialShowCommand()
{
    // From here on SavePlacement records changes. Moves and resizes made while the window is being
    // set up thus cannot overwrite the loaded placement, so this has to be called before the
    // window is shown.
    m_shown = true;
    return m_placementSaved && m_placement.showCmd == WindowPlacement::ShowMaximized
               ? ShowMaximize
               : Show;
}

void CMainFrame::ActivateFrame(int showCommand)
{
    if (showCommand == ShowMaximize)
        showMaximized();
    else
        show();
    // FindCommand gives null once the item is gone, so activating the frame again does no harm.
    delete FindCommand(FrameId::VoiceTraining);
}

void CMainFrame::RemoveTimeClockMenu()
{
    // The item stays only for function 5 outside a time clock run. Removal is one-way: nothing
    // here adds it back.
    if (m_stationFunction != 5 || m_timeClockRun)
        delete FindCommand(FrameId::TimeClockStatus);
}

int CMainFrame::StationScreenMode() const
{
    // Functions 1 and 3 use mode 2 whatever the profile holds; others read the stored mode, with 1
    // when none is stored.
    if (m_stationFunction == 1 || m_stationFunction == 3)
        return 2;
    return ValidScreenMode(m_profile.readInt(optionsSection, "MaxWindow", 1));
}

void CMainFrame::SetStationFunction(int function)
{
    // The function is stored first because StationScreenMode and RemoveTimeClockMenu both read it.
    m_stationFunction = function;
    SetScreenMode(StationScreenMode());
    RemoveTimeClockMenu();
}

int CMainFrame::GetScreenMode() const
{
    // An unzoomed window counts as mode 0, whatever mode is kept for the next time it is zoomed.
    return IsZoomed() ? m_maxWindowMode : 0;
}

void CMainFrame::SetScreenMode(int mode)
{
    if (mode == m_maxWindowMode)
        return;
    m_maxWindowMode = ValidScreenMode(mode);
    ScreenModeChanged();
}

void CMainFrame::OnCycleFullScreen()
{
    SetScreenMode(NextScreenMode(m_maxWindowMode));
}

void CMainFrame::ScreenModeChanged()
{
    // The font comes first: FitToMonitor reads the grid's pixel size through GetFullScreenRect,
    // and that has to match the new font.
    if (m_viewHooks)
        m_viewHooks->recalcFont(GetScreenMode() != 0);
    FitToMonitor();
}

FrameMetrics CMainFrame::CurrentMetrics() const
{
    FrameMetrics m;
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    // The borders are the gaps between the outer and inner rectangles. With outer left 100 and
    // inner left 108, frameX is 8; with a top gap of 38 and a bottom gap of 8, the caption is 30.
    // The lower limit of 0 covers a top gap smaller than the bottom one.
    m.frameX = inner.left() - outer.left();
    m.frameY = outer.bottom() - inner.bottom();
    m.caption = std::max(0, inner.top() - outer.top() - m.frameY);
    // Only a view derived from QFrame has an edge to add; for others the edge fields keep their
    // initial values.
    if (const auto* frame = qobject_cast<const QFrame*>(m_view.data())) {
        m.edgeX = frame->frameWidth();
        m.edgeY = frame->frameWidth();
    }
    // The menu counts while hidden above the screen in mode 2.
    if (const QWidget* menu = menuWidget())
        m.menu = menu->sizeHint().height();
    for (const QWidget* bar : {static_cast<const QWidget*>(reBar),
                               static_cast<const QWidget*>(bottomStatusBar)}) {
        // isHidden, unlike a visibility test, is false for a bar whose window has not been shown
        // yet, so the bars count before the first show too.
        if (bar && !bar->isHidden())
            m.bars += bar->sizeHint().height();
    }
    return m;
}

QRect CMainFrame::GetFullScreenRect() const
{
    FullScreenRequest request;
    request.screen = CMonitor::FromWindow(this).GetScreenResolution();
    request.metrics = CurrentMetrics();
    // Before a view is set, the grid keeps its initial value in the request.
    if (m_view && m_viewHooks)
        request.grid = m_viewHooks->gridPixelSize();
    request.mode = m_maxWindowMode;
    request.secondary = m_secondaryWindow;
    request.maxPosition = m_placement.maxPosition;
    // The leading colons are needed to reach the free function; without them the name would mean
    // this method.
    return ::GetFullScreenRect(request);
}

void CMainFrame::FitToMonitor()
{
    if (IsZoomed() && !m_hoverMode) {
        // The window manager places a maximised window; mode 2 takes the
        // whole screen without caption, with the menu hidden above it.
        const Qt::WindowStates zoomed = Qt::WindowMaximized | Qt::WindowFullScreen;
        const Qt::WindowState wanted = m_maxWindowMode == 2 ? Qt::WindowFullScreen
                                                            : Qt::WindowMaximized;
        // Setting the state leads to a resize, which calls this method again; the test stops that
        // from repeating. Both zoom bits are cleared before the wanted one is set, while other
        // states are kept.
        if (!windowState().testFlag(wanted))
            setWindowState((windowState() & ~zoomed) | wanted);
    }
    // menuWidget, unlike menuBar, does not create a menu bar where there is none.
    if (QWidget* menu = menuWidget())
        menu->setVisible(GetScreenMode() != 2);

    const QRect monitor = CMonitor::FromWindow(this).GetMonitorRect();
    // The calculated rectangle is relative to its monitor. On a monitor whose corner is at 1920,0,
    // a rectangle at 0,0 moves to 1920,0.
    const QRect target = GetFullScreenRect().translated(monitor.topLeft());
    // Qt's maximum size excludes the window frame: a target 1920 wide with 16 of frame allows
    // 1904.
    const QSize decoration = frameGeometry().size() - geometry().size();
    // The largest the user may make the window, and the largest the window
    // manager may make it when maximising (mode 0: the grid and its bars).
    setMaximumSize((target.size() - decoration).expandedTo(QSize(0, 0)));
    if (m_hoverMode || IsZoomed())
        return;
    const QRect outer = frameGeometry();
    const QRect fitted = FitWindowRect(outer, target, false);
    // Applying the geometry brings a resize event and so another call; that ends once the
    // rectangle already fits.
    if (fitted != outer)
        ApplyOuterGeometry(fitted);
}

void CMainFrame::ApplyOuterGeometry(const QRect& outer)
{
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    // setGeometry expects the area inside the frame, so each edge moves in by its border. An outer
    // left of 100 with a border of 8 gives 108.
    setGeometry(outer.adjusted(inner.left() - frame.left(), inner.top() - frame.top(),
                               inner.right() - frame.right(), inner.bottom() - frame.bottom()));
}

bool CMainFrame::IsZoomed() const
{
    // Full screen counts as zoomed as well, because mode 2 uses it in place of maximising.
    return windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

void CMainFrame::RecalcLayout()
{
    FitToMonitor();
}

void CMainFrame::SavePlacement()
{
    // A minimised window has no position worth keeping, and before the window is shown or has a
    // view its size is only provisional.
    if (isMinimized() || m_secondaryWindow || !m_shown || !m_view)
        return;
    m_placement.showCmd = IsZoomed() ? WindowPlacement::ShowMaximized
                                     : WindowPlacement::ShowNormal;
    // This gives the unzoomed rectangle even while the window is maximised, so restoring it later
    // works.
    m_placement.normalRect = normalGeometry();
    // In mode 0 the zoomed window can stand anywhere, so its position is kept relative to the
    // monitor: 2000,40 on a monitor at 1920,0 is stored as 80,40. GetFullScreenRect uses it again.
    if (IsZoomed() && m_maxWindowMode == 0)
        m_placement.maxPosition = pos() - CMonitor::FromWindow(this).GetMonitorRect().topLeft();
}

void CMainFrame::WritePlacement()
{
    // A window that never had a size leaves the saved placement alone.
    if (!m_placement.normalRect.isEmpty())
        WriteWindowPlacement(m_profile, m_placement);
}

void CMainFrame::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    SavePlacement();
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The fit comes before the label panes, whose widths are taken from the window's width.
    RecalcLayout();
    UpdateLabelPanes();
    SavePlacement();
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // The cast is valid only because the other event types have returned above.
    const auto old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    // Reports only a real change between minimised and not, and only for the primary window.
    if (!m_secondaryWindow && bool(old & Qt::WindowMinimized) != isMinimized())
        emit minimisedChanged(isMinimized());
    if (m_secondaryWindow && windowState() == Qt::WindowNoState)
        return;
    const bool wasZoomed = old & (Qt::WindowMaximized | Qt::WindowFullScreen);
    // Going from maximised to full screen, as FitToMonitor itself does, leaves both sides true and
    // so does not start another mode change.
    if (IsZoomed() != wasZoomed && !isMinimized())
        ScreenModeChanged();
    SavePlacement();
}

bool CMainFrame::IsKeyboardLocked() const
{
    return m_view && m_viewHooks && m_viewHooks->isKeyboardLocked();
}

void CMainFrame::UpdatePanes()
{
    // Also covers calls that come before OnCreate has built the bars.
    if (!topStatusBar)
        return;
    // This must precede the touch pane, as starting the timer resets the phase used there.
    UpdateBlinkTimer();
    const bool capsLock = m_keyState && m_keyState->capsLock();
    // A locked keyboard hides the Caps Lock state, since both share one pane.
    SetPaneText(Pane(FrameId::CapsPane), IsKeyboardLocked() ? "LOCK" : capsLock ? "CAPS" : " ");
    const bool secure = m_view && m_viewHooks && m_viewHooks->isSecureSession();
    SetPaneText(Pane(FrameId::SecurePane), secure ? "SECURE" : "");
    UpdateCursorPane();
    if (m_document) {
        SetPaneText(Pane(FrameId::ModePane), FromCp1252(m_document->terminal().modePaneText));
        SetPaneText(Pane(FrameId::MessagePane), PaneText(m_document->terminal().hostMessage));
        // The text is blanked in every second phase, and only while the terminal asks for
        // blinking.
        const bool blank = m_touchPhase && m_document->terminal().touchBlink;
        SetPaneText(Pane(FrameId::TouchPane),
                    blank ? QStringLiteral(" ") : PaneText(m_document->terminal().touchText));
    }
    UpdateLabelPanes();
}

void CMainFrame::UpdateCursorPane()
{
    if (!m_document)
        return;
    const ScreenModel& screen = m_document->screen;
    // The model counts from 0 and the pane from 1, except for the row in status line mode. Row 4,
    // column 9 shows " 5 10", or " 4 10" in that mode.
    const int row = screen.statusLineMode ? screen.cursorRow : screen.cursorRow + 1;
    SetPaneText(Pane(FrameId::CursorPane),
                QString::asprintf("%2d %2d", row, screen.cursorCol + 1));
}

void CMainFrame::UpdateLabelPanes()
{
    if (!bottomStatusBar)
        return;
    // The view's column count is preferred, then the document's, and 80 serves when neither is
    // set.
    const int columns = m_viewHooks  ? m_viewHooks->columns()
                        : m_document ? m_document->screen.screenCols
                                     : 80;
    const int count = LabelPaneCountFor(columns);
    const int width = LabelPaneWidth(this->width(), count);
    // Holding Shift shows the second set of labels: pane 0 then takes label 16. fkeyLabels
    // therefore needs at least 16 entries beyond the pane count.
    const int shift = m_keyState && m_keyState->shiftDown() ? 16 : 0;
    for (int i = 0; i < FrameId::LabelPaneCount; ++i) {
        QLabel* pane = m_labelPanes[i];
        pane->setVisible(i < count);
        // Setting a fixed width makes the bar lay itself out again, so it is done only when the
        // width changes.
        if (pane->minimumWidth() != width || pane->maximumWidth() != width)
            pane->setFixedWidth(width);
        const QByteArray label = m_document ? m_document->terminal().fkeyLabels[i + shift] : QByteArray();
        SetPaneText(pane, PaneText(label));
    }
}

void CMainFrame::UpdateBlinkTimer()
{
    const bool touch = m_document && !m_document->terminal().touchText.isEmpty();
    if (touch) {
        // UpdatePanes comes through here on each pass. Restarting a running timer would keep
        // putting off its timeout, and the text would never blink.
        if (!m_blinkTimer.isActive()) {
            m_touchPhase = false;
            m_blinkTimer.start();
        }
    } else {
        m_blinkTimer.stop();
    }
}

void CMainFrame::OnTimer()
{
    // With blinking on, the phase alternates true, false, true; with it off, the phase stays false
    // and the text is shown steadily.
    m_touchPhase = m_document && m_document->terminal().touchBlink && !m_touchPhase;
    UpdatePanes();
}

QAction* CMainFrame::FindCommand(int id) const
{
    // The search goes through child menus as well and gives null when the item is absent, which
    // callers use both as a test and as a harmless delete.
    return findChild<QAction*>(IdName(id));
}

QLabel* CMainFrame::Pane(int id) const
{
    // An unknown id gives null, which SetPaneText accepts.
    return m_panes.value(id);
}
