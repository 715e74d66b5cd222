/*
 * Shows the document's screen and turns keys and mouse actions into bytes or commands for the
 * document. Reported changes gather in ScheduleRepaint, RepaintChanged draws them on the painter's
 * canvas, and paintEvent copies the canvas to the widget and lays the caret over it. Keys run
 * through event and HandleKey, and typed bytes go on to SendToHost, which heeds the keyboard lock
 * and local mode. The mouse handlers share m_pressedCell, the one highlighted cell, which has to
 * be released before another takes its place.
 */
#include "HalvaneView.h"

#include "HalvaneDoc.h"
#include "HostConnection.h"
#include "IniFile.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>


namespace {

constexpr int ChartCartStation = 1;
constexpr int ChartCartStepMs = 1000;

// Tells whether a cell looks like a button and so reacts to the pointer. Sunken counts too, and
// Etched must, because ReleaseHotSpot leaves a cell in that state and it has to light up again
// later.
bool isRaisedBorder(int border)
{
    return border == AttributeStyle::Raised || border == AttributeStyle::Etched
        || border == AttributeStyle::Sunken;
}

} // namespace

CHalvaneView::CHalvaneView(CHalvaneDoc* doc, IniFile* profile, bool primary, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_settings(profile, primary, m_tables, *this),
      m_fonts(doc->screen, m_settings, *this),
      m_programs(new LocalProgramRunner(this))
{
    const ViewOptions& options = m_settings.options();
    m_tables.printBlackOnWhite = options.printBlackOnWhite;
    m_tables.colorSet = options.colorSet;
    // Has to exist before the font signals are connected, since OnCellSizeChanged uses it without
    // a null test.
    m_overlays = std::make_unique<OverlayControls>(*this, *m_doc);

    // Qt then does not erase the widget before a paint, so paintEvent has to cover the whole
    // exposed region itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is down, and mouseMoveEvent could not
    // highlight what the pointer merely passes over.
    setMouseTracking(true);
    setAttribute(Qt::WA_InputMethodEnabled, false);

    m_repaintTimer.setSingleShot(true);
    m_repaintTimer.setInterval(RepaintDelayMs);
    connect(&m_repaintTimer, &QTimer::timeout, this, &CHalvaneView::RepaintChanged);
    connect(m_programs, &LocalProgramRunner::programFinished, this,
            &CHalvaneView::OnProgramFinished);

    // Connected ahead of the first RecalcFont and SetBackground, so that signals they send already
    // reach the view.
    connect(&m_fonts, &ViewFonts::cellSizeChanged, this, &CHalvaneView::OnCellSizeChanged);
    const auto redraw = [this] {
        m_painter.MarkCanvasStale();
        update();
    };
    connect(&m_fonts, &ViewFonts::redrawNeeded, this, redraw);
    connect(&m_screenPictures, &ScreenPictures::redrawNeeded, this, redraw);
    ConnectDocument();
    // What the initial update does: font, proportional text, colour set 1,
    // background.
    m_fonts.RecalcFont(false, -1, -1, -1, m_doc->screen.screenCols);
    m_painter.SetProportionalText(true);
    // Comes before the saved colours are loaded; in the other order the standard set would replace
    // them.
    m_colors.LoadAttributeColors(1);
    // The colours the user saved last come back.
    if (m_settings.profile() && m_tables.LoadSavedColors(*m_settings.profile()))
        m_tables.colorSet = options.colorSet;
    m_screenPictures.SetBackground(false, options.backgroundFile, options.backgroundMode);
}

CHalvaneView::~CHalvaneView()
{
    // The controls are removed while the view is still whole. The hooks are cleared last, because
    // the document would otherwise keep a pointer to a destroyed view; the signal connections end
    // by themselves.
    m_settings.WriteBackgroundFile();
    m_overlays->RemoveAll();
    m_doc->setViewHooks(nullptr);
}

void CHalvaneView::ConnectDocument()
{
    m_doc->setViewHooks(this);
    connect(&m_doc->terminal(), &TerminalState::repaintRequested, this, &CHalvaneView::ScheduleRepaint);
    connect(&m_doc->terminal(), &TerminalState::keyboardLockChanged, this, &CHalvaneView::SetKeyboardLock);
    connect(&m_doc->terminal(), &TerminalState::caretVisibleChanged, this, [this](bool visible) {
        // The first argument names the style bits to set, the second those to clear, so the block
        // or line shape is left alone here.
        m_caret.SetCaretStyle(visible ? ViewCaret::CaretVisible : 0, visible ? 0 : ViewCaret::CaretVisible);
    });
    connect(&m_doc->terminal(), &TerminalState::caretStyleChanged, this, [this](bool block) {
        if (block)
            m_caret.SetCaretStyle(ViewCaret::CaretBlock, ViewCaret::CaretLine);
        else
            m_caret.SetCaretStyle(ViewCaret::CaretLine, ViewCaret::CaretBlock);
    });
    connect(&m_doc->terminal(), &TerminalState::underlineChanged, this, [this](bool on) { m_painter.SetUnderlineEnabled(on); });
    connect(&m_doc->terminal(), &TerminalState::columnsChanged, this,
            [this](int columns) { m_fonts.RecalcFont(true, -1, -1, -1, columns); });
    connect(&m_doc->terminal(), &TerminalState::overlayControlsRemoved, this,
            [this](CellRect rect) { m_overlays->RemoveControlsInRect(rect); });
    connect(&m_doc->terminal(), &TerminalState::screenCleared, this, &CHalvaneView::OnScreenCleared);
    connect(m_doc, &CHalvaneDoc::backgroundCommand, this, &CHalvaneView::OnBackgroundCommand);
    connect(m_doc, &CHalvaneDoc::sessionReset, m_programs, &LocalProgramRunner::CloseProgramWindow);
}

// ---- overlay controls ----

int CHalvaneView::CreateOverlayControl(const OverlayControls::Request& request)
{
    // Normalising lets the request give its corners in either order. Right and bottom lie just
    // past the area, so columns 10 to 18 make a control 8 columns wide.
    const CellRect rect = request.rect.normalized();
    OverlayShape shape;
    shape.type = request.type;
    shape.columns = rect.right - rect.left;
    shape.rows = rect.bottom - rect.top;
    shape.style = request.style;
    shape.enterText = request.enterText;
    shape.checkedText = request.checkedText;
    shape.uncheckedText = request.uncheckedText;
    shape.foreground = m_tables.screen(request.attribute).foreground;
    shape.background = m_tables.screen(request.attribute).background;
    // A browser pane asks by its window, whose index changes as controls
    // before it go.
    std::unique_ptr<OverlayWindow> window;
    // For an empty area or a full list no window is made, but Create is still called with null and
    // its result is what the caller gets.
    if (!rect.isEmpty() && m_overlays->count() < OverlayControls::MaxControls) {
        OverlayControls* overlays = m_overlays.get();
        // The callback needs the widget, which does not exist until CreateQtOverlayWindow returns.
        // The shared holder is captured first and filled afterwards; until then it contains null.
        auto holder = std::make_shared<QWidget*>(nullptr);
        const QList<QUrl> origins = shape.type == OverlayControl::Browser && m_webOrigins ? m_webOrigins() : QList<QUrl>();
        window = CreateQtOverlayWindow(shape, this, origins, [overlays, holder](const QString& address) {
            return overlays->BeforeNavigate(overlays->indexOfWidget(*holder), address);
        });
        *holder = window->widget();
    }
    return m_overlays->Create(request, std::move(window));
}

int CHalvaneView::SyncControlsWithCursor(bool afterOutput)
{
    return m_overlays->SyncWithCursor(afterOutput);
}

void CHalvaneView::cursorStepped(int col, int row)
{
    m_overlays->CursorStepped(col, row);
}

void CHalvaneView::SetUseWindowsControls(bool on)
{
    // Setting the same value again neither writes the option nor repaints.
    if (on == m_overlays->useWindowsControls())
        return;
    m_overlays->SetUseWindowsControls(on);
    m_settings.WriteOption("UseWindowsControls", on);
    update();
}

bool CHalvaneView::GetUseWindowsControls() const
{
    return m_overlays->useWindowsControls();
}

// ---- repaint scheduling ----

void CHalvaneView::ScheduleRepaint(int count)
{
    // Small changes wait for the timer, so that a burst of output is drawn once. A running timer
    // is not restarted, or steady output could put off the paint for ever. During a paint even a
    // large change has to wait, because painting now would enter the painter a second time.
    m_pendingChanges += count;
    if (m_pendingChanges <= RepaintAtOnceAbove || m_painter.painting()) {
        if (!m_repaintTimer.isActive())
            m_repaintTimer.start();
        return;
    }
    m_repaintTimer.stop();
    RepaintChanged();
}

void CHalvaneView::FlushRepaint()
{
    // An idle timer means that no delayed repaint is waiting, so the call then does nothing.
    if (m_repaintTimer.isActive()) {
        m_repaintTimer.stop();
        RepaintChanged();
    }
}

void CHalvaneView::RepaintChanged()
{
    m_repaintTimer.stop();
    // A hidden view keeps its changed flags and its count. Nothing is lost by skipping the paint,
    // since showEvent makes the canvas stale.
    if (!isVisible())
        return;
    // The flags may be cleared only after PaintChanges, which needs them to find the cells to
    // draw.
    const QRegion dirty = m_painter.PaintChanges();
    m_doc->screen.clearChangedFlags();
    m_pendingChanges = 0;
    m_caret.Update();
    if (!dirty.isEmpty())
        update(dirty);
}

void CHalvaneView::paintEvent(QPaintEvent* event)
{
    m_painter.EnsureCanvas();
    QPainter p(this);
    for (const QRect& r : event->region())
        p.drawImage(r, m_painter.canvas(), r);
    const QRect& caret = m_caret.shownRect();
    if (!caret.isEmpty() && event->region().intersects(caret)) {
        // XOR with white inverts the pixels below the caret: 0x102030 becomes 0xEFDFCF. The caret
        // is drawn on the widget and not on the canvas, so copying the canvas again is enough to
        // remove it.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(caret, Qt::white);
    }
}

void CHalvaneView::OnFilePrint()
{
    QPrinter printer;
    // With the dialog switched off, the job goes to the printer as QPrinter sets it up by default.
    if (m_settings.options().showPrintDialog) {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    m_painter.PrintScreen(printer);
}

// ---- geometry ----

CellGeometry CHalvaneView::cellGeometry() const
{
    const ScreenModel& s = m_doc->screen;
    return {s.screenCols, s.screenRows, m_fonts.cellWidth(), m_fonts.cellHeight(), width(), s.statusLineMode != 0,
            !m_painter.painting()};
}

// ---- attributes, caret, font ----

void CHalvaneView::OnCellSizeChanged(bool notifyFrame)
{
    // Lifts any earlier minimum, so that the window can also shrink when the cells become smaller.
    setMinimumSize(0, 0);
    updateGeometry();
    m_caret.Update();
    m_screenPictures.FitBackground();
    m_overlays->RepositionControls();
    m_painter.MarkCanvasStale();
    if (notifyFrame)
        emit frameLayoutRequested();
    update();
}

void CHalvaneView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_painter.MarkCanvasStale();
    if (m_fonts.fitToWindow())
        m_fonts.RecalcFont(true, -1, -1, -1, -1);
    // A new window size need not change the cell size, so the background, controls and caret are
    // adjusted here too and not left to OnCellSizeChanged.
    m_screenPictures.FitBackground();
    m_overlays->RepositionControls();
    m_caret.Update();
}

void CHalvaneView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Output written while the view was hidden was not drawn: the first
    // paint after showing draws the whole screen.
    m_painter.MarkCanvasStale();
    update();
}

// ---- keyboard ----

void CHalvaneView::SendToHost(const QByteArray& bytes)
{
    // Bytes typed while the keyboard is locked are dropped, not kept for later. In local mode they
    // are processed as if the host had sent them and do not go out on the line.
    if (m_keyboardLocked || bytes.isEmpty())
        return;
    if (m_localMode)
        m_doc->ProcessHostData(bytes);
    else
        m_doc->Send(bytes, false, false);
}

void CHalvaneView::OnAltDelete()
{
    // Takes the same path as the real key, so the Alt+Del option and the running logout apply here
    // as well.
    HandleKey({Qt::Key_Delete, Qt::AltModifier, {}, 1});
}

bool CHalvaneView::HandleKey(const KeyTranslator::Key& key)
{
    // Reports the key as handled, so that typing cannot mix with the bytes of the logout sequence.
    if (m_chartCartLogoutRunning)
        return true;
    KeyTranslator::Context cx;
    cx.useAltDel = m_settings.options().useAltDel;
    cx.altF4Exits = m_settings.options().altF4Exits;
    cx.hasConnection = m_doc->connection() != nullptr;
    cx.chartCart = m_doc->stationFunction == ChartCartStation;
    cx.fkeyStrings = &m_doc->terminal().fkeyStrings;
    cx.homeKeyString = m_doc->terminal().homeKeyString;
    const KeyTranslator::Action a = KeyTranslator::Translate(key, cx);
    switch (a.kind) {
    case KeyTranslator::Action::Unhandled:
        // False lets keyPressEvent pass the key to QWidget; after true it goes no further.
        return false;
    case KeyTranslator::Action::Swallowed:
        break;
    case KeyTranslator::Action::Send:
        SendToHost(a.bytes);
        break;
    case KeyTranslator::Action::Tab:
    case KeyTranslator::Action::BackTab:
        // With overlay controls on the screen, Tab moves among them, once per repeat. With none,
        // it falls through and is sent like a character.
        if (m_overlays->count() > 0) {
            for (int i = 0; i < a.repeat; ++i)
                m_overlays->HandleViewTab(a.kind == KeyTranslator::Action::BackTab);
            break;
        }
        [[fallthrough]];
    case KeyTranslator::Action::Character:
        // Escape is first offered to the page as a command and reaches the host only if the page
        // does not take it.
        if (a.bytes == "\x1b" && m_doc->hotSpotCommands().DoPageCommand(CHalvaneDoc::ZeroOutCommand, true))
            break;
        for (int i = 0; i < a.repeat; ++i) {
            ReleaseHotSpot();
            SendToHost(a.bytes);
        }
        break;
    case KeyTranslator::Action::ToggleLocalMode:
        m_localMode = !m_localMode;
        // The view and the terminal each keep this state, so both have to change together.
        m_doc->terminal().SetLocalMode(m_localMode);
        break;
    case KeyTranslator::Action::UnlockKeyboard:
        OnUnlockKeyboard();
        break;
    case KeyTranslator::Action::ChartCartLogout:
        StartChartCartLogout();
        break;
    case KeyTranslator::Action::CloseWindow:
        emit closeWindowRequested();
        window()->close();
        break;
    case KeyTranslator::Action::Pause:
        m_doc->OnPause();
        break;
    case KeyTranslator::Action::Resume:
        m_doc->OnResume();
        break;
    case KeyTranslator::Action::SaveScreenDoc:
        m_doc->screenDoc().OnSaveScreenDoc();
        break;
    case KeyTranslator::Action::Print:
        OnFilePrint();
        break;
    case KeyTranslator::Action::SlavePrintKey:
        return m_doc->FeedSlavePrintKey();
    }
    return true;
}

void CHalvaneView::keyPressEvent(QKeyEvent* event)
{
    // The repeat count is at least 1, so a key event that reports 0 still acts once.
    if (!HandleKey({event->key(), event->modifiers(), event->text(), std::max(1, event->count())}))
        QWidget::keyPressEvent(event);
}

// A chart-cart station logs out of the host application by itself: DEL,
// ESC and ":q!" CR a second apart, then the line is dropped.
void CHalvaneView::StartChartCartLogout()
{
    auto* status = new QDialog(this);
    status->setWindowTitle(QStringLiteral("TORV Chart Cart Logout Status"));
    status->setAttribute(Qt::WA_DeleteOnClose);
    auto* label = new QLabel(status);
    (new QVBoxLayout(status))->addWidget(label);
    status->show();
    m_chartCartLogoutRunning = true;
    emit chartCartLogoutRunning(true);

    struct Step
    {
        const char* text;
        const char* bytes;
    };
    // A null text leaves the previous message standing. The four steps go out at 0, 1, 2 and 3
    // seconds, and the call at 4 seconds finds no step left and ends the logout.
    static const Step steps[] = {
        {"Exiting TORV Application...", "\x7f"},
        {"Closing all Documents...", "\x1b"},
        {nullptr, ":q!\r"},
        {"Terminating Connection...", "\x7f"},
    };
    // The user may close the dialog early, which deletes it together with its label. The label may
    // therefore be touched only while the guard is set; the sequence itself runs on without it.
    QPointer<QDialog> guard(status);
    // The function captures its own shared pointer and so stays alive between the timer calls,
    // after this method has returned.
    auto run = std::make_shared<std::function<void(int)>>();
    *run = [this, guard, label, run](int n) {
        if (n < int(std::size(steps))) {
            if (guard && steps[n].text)
                label->setText(QString::fromLatin1(steps[n].text));
            m_doc->Send(steps[n].bytes);
            // With the view as context object, Qt drops the pending step if the view is destroyed
            // first.
            QTimer::singleShot(ChartCartStepMs, this, [run, n] { (*run)(n + 1); });
            return;
        }
        if (guard)
            guard->close();
        m_chartCartLogoutRunning = false;
        emit chartCartLogoutRunning(false);
        // Asked for only now, because the connection can be null by the time the last step is
        // done.
        if (HostConnection* c = m_doc->connection())
            c->dropLine();
        *run = nullptr; // breaks the cycle
    };
    (*run)(0);
}

// ---- mouse and hot spots ----

void CHalvaneView::ReleaseHotSpot()
{
    // A negative x means that no cell is highlighted. The border is looked up again because the
    // screen may have changed since the highlight was set; a cell that no longer looks like a
    // button is left as it is.
    if (m_pressedCell.x() >= 0) {
        const int col = m_pressedCell.x();
        const int row = m_pressedCell.y();
        m_pressedCell = {-1, -1};
        if (isRaisedBorder(m_tables.screen(m_doc->screen.attrAt(col, row)).border)) {
            m_doc->hotSpots.SetKindAt(col, row, AttributeStyle::Etched);
            m_doc->terminal().InvalidateArea(col, row);
        }
    }
    unsetCursor();
}

void CHalvaneView::mousePressEvent(QMouseEvent* event)
{
    int col = 0, row = 0;
    cellGeometry().PixelToCell(int(event->position().x()), int(event->position().y()), col, row);
    // With this option a right press only sends CR: it neither clicks on the screen nor ends a
    // highlight.
    if (event->button() == Qt::RightButton && m_settings.options().rightClickIsCR) {
        setFocus(Qt::MouseFocusReason);
        SendByte(0x0D);
        return;
    }
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    setFocus(Qt::MouseFocusReason);
    ReleaseHotSpot();
    // PixelToCell can give a cell outside the grid, for instance from the margins, and such a
    // press only takes the focus.
    if (ScreenModel::inGrid(col, row))
        m_doc->hotSpotCommands().OnScreenClick(col, row);
    // Remembered so that a left release counts only after a left press in this view. A right press
    // clears it.
    m_leftDown = event->button() == Qt::LeftButton;
}

void CHalvaneView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press before the double click, which has sent
    // one CR already: a double click sends CR, CR CR in all.
    if (event->button() == Qt::RightButton && m_settings.options().rightClickIsCR) {
        SendByte(0x0D);
        return;
    }
    // The base class hands a double click to mousePressEvent, so other double clicks act as a
    // press.
    QWidget::mouseDoubleClickEvent(event);
}

void CHalvaneView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    // A left release needs its own earlier press. A right release counts only while the right
    // button is not used for CR, since that press has already done its work.
    if (left ? !m_leftDown : (event->button() != Qt::RightButton || m_settings.options().rightClickIsCR))
        return;
    m_leftDown = false;
    int col = 0, row = 0;
    cellGeometry().PixelToCell(int(event->position().x()), int(event->position().y()), col, row);
    if (!ScreenModel::inGrid(col, row))
        return;
    // A cell the pointer has already highlighted stays as it is. Otherwise the cell is marked now,
    // so that a click without a preceding move shows a response too.
    if (m_pressedCell.x() < 0) {
        m_pressedCell = {col, row};
        if (isRaisedBorder(m_tables.screen(m_doc->screen.attrAt(col, row)).border)) {
            m_doc->hotSpots.SetKindAt(col, row, AttributeStyle::Raised);
            m_doc->terminal().InvalidateArea(col, row);
        }
    }
    m_doc->hotSpotCommands().OnToolbarClick(col, row);
}

void CHalvaneView::mouseMoveEvent(QMouseEvent* event)
{
    int col = 0, row = 0;
    cellGeometry().PixelToCell(int(event->position().x()), int(event->position().y()), col, row);
    if (!ScreenModel::inGrid(col, row))
        return;
    // While a button is held, each move acts as a click on the cell below the pointer and
    // highlighting is suspended.
    if (event->buttons() & (Qt::LeftButton | Qt::RightButton)) {
        ReleaseHotSpot();
        m_doc->hotSpotCommands().OnScreenClick(col, row);
        return;
    }
    if (!isRaisedBorder(m_tables.screen(m_doc->screen.attrAt(col, row)).border)) {
        ReleaseHotSpot();
        return;
    }
    const HotSpot* now = m_doc->hotSpots.RectAt(col, row);
    const HotSpot* pressed =
        m_pressedCell.x() >= 0 ? m_doc->hotSpots.RectAt(m_pressedCell.x(), m_pressedCell.y()) : nullptr;
    // Cells belong together if their hot spots have the same rectangle or, when either has none,
    // if the highlighted cell lies in the attribute area around the pointer. Moving from column 10
    // to 12 of one hot spot thus changes nothing and avoids a repaint for each cell crossed.
    const bool same = m_pressedCell.x() >= 0
        && (now && pressed ? now->rect() == pressed->rect()
                           : m_doc->terminal().GetAttributeArea(col, row).contains(m_pressedCell.x(),
                                                                        m_pressedCell.y()));
    if (same)
        return;
    // The old highlight has to go first, because this call resets both the cell and the cursor
    // that are set next.
    ReleaseHotSpot();
    m_doc->hotSpots.SetKindAt(col, row, AttributeStyle::Raised);
    m_pressedCell = {col, row};
    m_doc->terminal().InvalidateArea(col, row);
    setCursor(Qt::PointingHandCursor);
}

// ---- focus, events, programs ----

void CHalvaneView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_caret.Update();
}

void CHalvaneView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    m_caret.Update();
}

bool CHalvaneView::InputGoesToProgram(QEvent* event)
{
    // While a program window is open the terminal gets no key or mouse input. A press brings that
    // window to the front; moves and releases are merely swallowed, so that they do not arrive
    // here without their press.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!m_programs->HasProgramWindow())
            return false;
        m_programs->OnBringProgramToFront();
        return true;
    case QEvent::KeyRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return m_programs->HasProgramWindow();
    default:
        return false;
    }
}

bool CHalvaneView::event(QEvent* event)
{
    // Tested before the Tab handling, so that Tab is held back as well while a program is open.
    if (InputGoesToProgram(event))
        return true;
    // Tab belongs to the terminal (and its overlay controls), not to the
    // widget focus chain.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void CHalvaneView::OnProgramFinished()
{
    if (hasFocus())
        window()->activateWindow();
    // Focus is taken only in the active window, so a program that ends in the background does not
    // pull the user out of other work.
    if (window()->isActiveWindow())
        setFocus();
    m_doc->ProcessHostData();
}

void CHalvaneView::OnBackgroundCommand(const QByteArray& command)
{
    // The match is exact: "on" in lower case would be taken for the name of a picture, like any
    // other text, and would also switch the background on.
    if (command == "ON")
        m_screenPictures.SetBackgroundMode(true);
    else if (command == "OFF")
        m_screenPictures.SetBackgroundMode(false);
    else
        m_screenPictures.SetBackground(true, command, true);
}

void CHalvaneView::OnScreenCleared(const CellRect& rect, bool whole)
{
    ReleaseHotSpot();
    // Goes back to the user's own background, undoing what OnBackgroundCommand may have set for
    // the previous screen.
    m_screenPictures.SetBackground(true, m_settings.options().backgroundFile, m_settings.options().backgroundMode);
    // An empty rectangle stands for the whole list, so a full clear also drops areas that a given
    // rectangle would only partly cover.
    m_painter.ClearFormatRects(whole ? CellRect() : rect);
    if (!whole)
        m_painter.SetProportionalText(true);
}
