#include "HalvaneView.h"

#include "FontFaces.h"
#include "HalvaneDoc.h"
#include "HostConnection.h"
#include "IniFile.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <cstring>

namespace {

constexpr int ChartCartStation = 1;
constexpr int ChartCartStepMs = 1000;

bool isRaisedBorder(int border)
{
    return border == AttributeStyle::Raised || border == AttributeStyle::Etched
        || border == AttributeStyle::Sunken;
}

// The largest pixel size of the face whose line fits the cell height, and
// the stretch that makes its advance the cell width.
QFont cellFont(int cellWidth, int cellHeight, int weight)
{
    QFont font(LinuxFaceFor(QStringLiteral("Courier New")));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setWeight(QFont::Weight(std::clamp(weight / 100 * 100, 100, 900)));
    font.setHintingPreference(QFont::PreferFullHinting);
    int size = std::max(cellHeight, 2);
    for (; size > 2; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cellHeight)
            break;
    }
    font.setPixelSize(size);
    const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('M'));
    if (advance > 0)
        font.setStretch(std::clamp(int(cellWidth * 100 / advance), 1, 4000));
    return font;
}

} // namespace

CHalvaneView::CHalvaneView(CHalvaneDoc* doc, IniFile* profile, bool primary, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_profile(profile), m_primary(primary),
      m_programs(new LocalProgramRunner(this))
{
    if (m_profile)
        m_options.Read(*m_profile);
    m_tables.printBlackOnWhite = m_options.printBlackOnWhite;
    m_tables.colorSet = m_options.colorSet;
    m_caretStyle = m_options.caretStyle;
    m_overlays = std::make_unique<OverlayControls>(*this, *m_doc);

    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_InputMethodEnabled, false);

    m_repaintTimer.setSingleShot(true);
    m_repaintTimer.setInterval(RepaintDelayMs);
    connect(&m_repaintTimer, &QTimer::timeout, this, &CHalvaneView::RepaintChanged);
    m_blinkTimer.setInterval(BlinkIntervalMs);
    connect(&m_blinkTimer, &QTimer::timeout, this, &CHalvaneView::OnBlinkTimer);
    connect(m_programs, &LocalProgramRunner::programFinished, this,
            &CHalvaneView::OnProgramFinished);

    ConnectDocument();
    // What the initial update does: font, proportional text, colour set 1,
    // background.
    m_columns = m_doc->screen.screenCols;
    RecalcFont(false, -1, -1, -1, m_columns);
    m_proportionalText = true;
    LoadAttributeColors(1);
    // The colours the user saved last come back.
    if (m_profile && m_tables.LoadSavedColors(*m_profile))
        m_tables.colorSet = m_options.colorSet;
    SetBackground(false, m_options.backgroundFile, m_options.backgroundMode);
}

CHalvaneView::~CHalvaneView()
{
    if (m_primary && m_profile)
        m_profile->writeString("Options Section", "BackFileName", m_options.backgroundFile);
    m_overlays->RemoveAll();
    m_doc->setViewHooks(nullptr);
}

void CHalvaneView::ConnectDocument()
{
    m_doc->setViewHooks(this);
    connect(&m_doc->terminal(), &TerminalState::repaintRequested, this, &CHalvaneView::ScheduleRepaint);
    connect(&m_doc->terminal(), &TerminalState::keyboardLockChanged, this, &CHalvaneView::SetKeyboardLock);
    connect(&m_doc->terminal(), &TerminalState::caretVisibleChanged, this, [this](bool visible) {
        SetCaretStyle(visible ? CaretVisible : 0, visible ? 0 : CaretVisible);
    });
    connect(&m_doc->terminal(), &TerminalState::caretStyleChanged, this, [this](bool block) {
        if (block)
            SetCaretStyle(CaretBlock, CaretLine);
        else
            SetCaretStyle(CaretLine, CaretBlock);
    });
    connect(&m_doc->terminal(), &TerminalState::underlineChanged, this, &CHalvaneView::SetUnderlineEnabled);
    connect(&m_doc->terminal(), &TerminalState::columnsChanged, this,
            [this](int columns) { RecalcFont(true, -1, -1, -1, columns); });
    connect(&m_doc->terminal(), &TerminalState::overlayControlsRemoved, this,
            [this](CellRect rect) { m_overlays->RemoveControlsInRect(rect); });
    connect(&m_doc->terminal(), &TerminalState::screenCleared, this, &CHalvaneView::OnScreenCleared);
    connect(m_doc, &CHalvaneDoc::backgroundCommand, this, &CHalvaneView::OnBackgroundCommand);
    connect(m_doc, &CHalvaneDoc::sessionReset, m_programs, &LocalProgramRunner::CloseProgramWindow);
}

// ---- overlay controls ----

int CHalvaneView::CreateOverlayControl(const OverlayControls::Request& request)
{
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
    if (!rect.isEmpty() && m_overlays->count() < OverlayControls::MaxControls) {
        OverlayControls* overlays = m_overlays.get();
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
    if (on == m_overlays->useWindowsControls())
        return;
    m_overlays->SetUseWindowsControls(on);
    WriteOption("UseWindowsControls", on);
    update();
}

// ---- repaint scheduling ----

void CHalvaneView::ScheduleRepaint(int count)
{
    m_pendingChanges += count;
    if (m_pendingChanges <= RepaintAtOnceAbove || m_painting) {
        if (!m_repaintTimer.isActive())
            m_repaintTimer.start();
        return;
    }
    m_repaintTimer.stop();
    RepaintChanged();
}

void CHalvaneView::FlushRepaint()
{
    if (m_repaintTimer.isActive()) {
        m_repaintTimer.stop();
        RepaintChanged();
    }
}

// ---- geometry ----

QSize CHalvaneView::gridSize() const
{
    return {m_doc->screen.screenCols * m_cellWidth, m_doc->screen.screenRows * m_cellHeight};
}

int CHalvaneView::gridOffset() const
{
    return std::max(0, (width() - gridSize().width()) / 2);
}

QPoint CHalvaneView::CellToPixel(int col, int row) const
{
    const ScreenModel& s = m_doc->screen;
    const QSize grid = gridSize();
    if (s.statusLineMode && row == 0)
        return {width() * col / s.screenCols, 0};
    return {grid.width() * col / s.screenCols + gridOffset(), grid.height() * row / s.screenRows};
}

void CHalvaneView::PixelToCell(int x, int y, int& col, int& row) const
{
    const ScreenModel& s = m_doc->screen;
    const QSize grid = gridSize();
    row = grid.height() > 0 ? y * s.screenRows / grid.height() : 0;
    if (s.statusLineMode && row == 0 && !m_painting)
        col = width() > 0 ? s.screenCols * x / width() : 0;
    else
        col = grid.width() > 0 ? s.screenCols * (x - gridOffset()) / grid.width() : 0;
}

QRect CHalvaneView::CellRectToPixels(const CellRect& rect) const
{
    // Columns by the geometry of the top row (the label line spans the
    // whole width).
    const QPoint topLeft = CellToPixel(rect.left, rect.top);
    const int right = CellToPixel(rect.right, rect.top).x();
    const int bottom = CellToPixel(rect.left, rect.bottom).y();
    return QRect(topLeft, QPoint(right - 1, bottom - 1));
}

CellRect CHalvaneView::PixelRectToCells(const QRect& rect) const
{
    CellRect r;
    PixelToCell(rect.left(), rect.top(), r.left, r.top);
    PixelToCell(rect.right() + 1, rect.bottom() + 1, r.right, r.bottom);
    return r;
}

// ---- attributes, caret, font ----

void CHalvaneView::LoadAttributeColors(int set)
{
    m_tables.LoadAttributeColors(set, m_profile);
}

void CHalvaneView::SetUnderlineEnabled(bool on)
{
    m_underlineEnabled = on;
}

void CHalvaneView::SetPrintBlackOnWhite(bool on)
{
    m_options.printBlackOnWhite = on;
    m_tables.printBlackOnWhite = on;
    m_tables.BuildAttributeVariants();
    WriteOption("PrtScrBlackOnWhite", on);
}

void CHalvaneView::SetShowPrintDialog(bool on)
{
    m_options.showPrintDialog = on;
    WriteOption("ShowPrintDialog", on);
}

void CHalvaneView::SetDecreasePrintWidth(bool on)
{
    m_options.decreasePrintWidth = on;
    WriteOption("DecreasePrintWidth", on);
}

void CHalvaneView::SetCaretStyle(int setBits, int clearBits)
{
    m_caretStyle = (m_caretStyle | setBits) & ~clearBits;
    UpdateCaret();
}

int CHalvaneView::CursorTextSize() const
{
    const ScreenModel& s = m_doc->screen;
    return std::max(1, s.getTextSize(s.cursorCol, s.cursorRow));
}

QRect CHalvaneView::CaretRect() const
{
    if (!(m_caretStyle & CaretVisible) || !hasFocus())
        return {};
    const ScreenModel& s = m_doc->screen;
    const int size = CursorTextSize();
    int col = s.cursorCol;
    int row = s.cursorRow;
    if (size > 1) {
        int zoneCol = col, zoneRow = row;
        s.getZoneCell(col, row, zoneCol, zoneRow);
        const CellFormat& f = s.formats[ScreenModel::index(zoneCol, zoneRow)];
        col = f.originCol;
        row = f.originRow;
    }
    const QPoint at = CellToPixel(col, row);
    const int w = m_cellWidth * size;
    const int cellBottom = at.y() + m_cellHeight * size;
    const int h = (m_caretStyle & CaretLine) ? (2 + 1) * size : m_cellHeight * size;
    return QRect(at.x(), cellBottom - h, w, h);
}

void CHalvaneView::UpdateCaret()
{
    const QRect now = CaretRect();
    if (now == m_caretRect)
        return;
    update(m_caretRect);
    m_caretRect = now;
    update(m_caretRect);
}

void CHalvaneView::SetFitToWindow(bool fit)
{
    m_fitToWindow = fit;
    RecalcFont(true, -1, -1, -1, -1);
}

void CHalvaneView::UseFontOf(const LogFont& font)
{
    m_logFont = font;
    m_fixedFont = true;
    RecalcFont(false, -1, -1, -1, -1);
}

void CHalvaneView::TakeFontSettings(const ViewFontSettings& settings)
{
    m_usePropFont = settings.usePropFont;
    m_variableFont = settings.variableFont;
    m_canvasStale = true;
    UseFontOf(settings.font);
    update();
}

bool CHalvaneView::RecalcFont(bool notifyFrame, int width, int height, int weight, int columns)
{
    const int cols = columns > 0 ? columns : m_doc->screen.screenCols;
    const bool wide = cols > 80;
    int newWidth, newHeight, newWeight;
    if (m_fixedFont) {
        newWidth = std::abs(m_logFont.width);
        newHeight = std::abs(m_logFont.height);
        newWeight = m_logFont.weight;
    } else {
        int& w = wide ? m_options.width132 : m_options.width80;
        int& h = wide ? m_options.height132 : m_options.height80;
        int& wt = wide ? m_options.weight132 : m_options.weight80;
        if (width > 0)
            w = width;
        if (height > 0)
            h = height;
        if (weight > 0)
            wt = weight;
        if ((width > 0 || height > 0 || weight > 0) && m_primary && m_profile)
            m_options.WriteFontSizes(*m_profile);
        newWidth = w;
        newHeight = h;
        newWeight = wt;
        if (m_fitToWindow && this->width() > 0 && this->height() > 0) {
            newWidth = std::max(1, this->width() / cols);
            newHeight = std::max(1, this->height() / m_doc->screen.screenRows);
            newWeight = wide ? m_options.autoWeight132 : m_options.autoWeight80;
        }
    }
    newWidth = std::max(newWidth, 1);
    newHeight = std::max(newHeight, 2);
    const bool changed = newWidth != m_cellWidth || newHeight != m_cellHeight
        || newWeight != m_logFont.weight || cols != m_columns || m_font.family().isEmpty();
    m_columns = cols;
    m_cellWidth = newWidth;
    m_cellHeight = newHeight;
    if (!m_fixedFont) {
        m_logFont = LogFont();
        m_logFont.height = newHeight;
        m_logFont.width = newWidth;
        m_logFont.weight = newWeight;
        m_logFont.charSet = 255;          // OEM
        m_logFont.pitchAndFamily = 0x31;  // fixed pitch, modern
        std::strncpy(m_logFont.faceName, "Courier New", sizeof m_logFont.faceName - 1);
    }
    if (!changed)
        return false;
    RebuildFont();
    setMinimumSize(0, 0);
    updateGeometry();
    UpdateCaret();
    FitBackground();
    m_overlays->RepositionControls();
    m_canvasStale = true;
    if (notifyFrame)
        emit frameLayoutRequested();
    update();
    if (!m_fixedFont)
        emit fontSettingsChanged();
    return true;
}

QFont CHalvaneView::TerminalFont(int cellWidth, int cellHeight, int weight)
{
    return cellFont(cellWidth, cellHeight, weight);
}

void CHalvaneView::RebuildFont()
{
    m_font = cellFont(m_cellWidth, m_cellHeight, m_logFont.weight);
    m_rawFont = QRawFont::fromFont(m_font);
    m_rawFonts.clear();
}

void CHalvaneView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_canvasStale = true;
    if (m_fitToWindow)
        RecalcFont(true, -1, -1, -1, -1);
    FitBackground();
    m_overlays->RepositionControls();
    UpdateCaret();
}

void CHalvaneView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Output written while the view was hidden was not drawn: the first
    // paint after showing draws the whole screen.
    m_canvasStale = true;
    update();
}

QRect CHalvaneView::SnapRectToCells(const QRect& rect, bool grow) const
{
    const QRect r = rect.normalized();
    const int offset = gridOffset();
    const int w = std::max(m_cellWidth, 1);
    const int h = std::max(m_cellHeight, 1);
    const auto nearest = [](int pixels, int cell) { return (pixels + cell / 2) / cell; };
    const auto down = [](int pixels, int cell) { return pixels / cell; };
    const auto up = [](int pixels, int cell) { return (pixels + cell - 1) / cell; };
    const int left = grow ? down(r.left() - offset, w) : nearest(r.left() - offset, w);
    const int top = grow ? down(r.top(), h) : nearest(r.top(), h);
    const int right = grow ? up(r.right() + 1 - offset, w) : nearest(r.right() + 1 - offset, w);
    const int bottom = grow ? up(r.bottom() + 1, h) : nearest(r.bottom() + 1, h);
    return QRect(QPoint(left * w + offset, top * h), QPoint(right * w + offset - 1, bottom * h - 1));
}

// ---- keyboard ----

void CHalvaneView::SendToHost(const QByteArray& bytes)
{
    if (m_keyboardLocked || bytes.isEmpty())
        return;
    if (m_localMode)
        m_doc->ProcessHostData(bytes);
    else
        m_doc->Send(bytes, false, false);
}

void CHalvaneView::OnAltDelete()
{
    HandleKey({Qt::Key_Delete, Qt::AltModifier, {}, 1});
}

bool CHalvaneView::HandleKey(const KeyTranslator::Key& key)
{
    if (m_chartCartLogoutRunning)
        return true;
    KeyTranslator::Context cx;
    cx.useAltDel = m_options.useAltDel;
    cx.altF4Exits = m_options.altF4Exits;
    cx.hasConnection = m_doc->connection() != nullptr;
    cx.chartCart = m_doc->stationFunction == ChartCartStation;
    cx.fkeyStrings = &m_doc->terminal().fkeyStrings;
    cx.homeKeyString = m_doc->terminal().homeKeyString;
    const KeyTranslator::Action a = KeyTranslator::Translate(key, cx);
    switch (a.kind) {
    case KeyTranslator::Action::Unhandled:
        return false;
    case KeyTranslator::Action::Swallowed:
        break;
    case KeyTranslator::Action::Send:
        SendToHost(a.bytes);
        break;
    case KeyTranslator::Action::Tab:
    case KeyTranslator::Action::BackTab:
        if (m_overlays->count() > 0) {
            for (int i = 0; i < a.repeat; ++i)
                m_overlays->HandleViewTab(a.kind == KeyTranslator::Action::BackTab);
            break;
        }
        [[fallthrough]];
    case KeyTranslator::Action::Character:
        if (a.bytes == "\x1b" && m_doc->hotSpotCommands().DoPageCommand(CHalvaneDoc::ZeroOutCommand, true))
            break;
        for (int i = 0; i < a.repeat; ++i) {
            ReleaseHotSpot();
            SendToHost(a.bytes);
        }
        break;
    case KeyTranslator::Action::ToggleLocalMode:
        m_localMode = !m_localMode;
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

    struct Step
    {
        const char* text;
        const char* bytes;
    };
    static const Step steps[] = {
        {"Exiting TORV Application...", "\x7f"},
        {"Closing all Documents...", "\x1b"},
        {nullptr, ":q!\r"},
        {"Terminating Connection...", "\x7f"},
    };
    QPointer<QDialog> guard(status);
    auto run = std::make_shared<std::function<void(int)>>();
    *run = [this, guard, label, run](int n) {
        if (n < int(std::size(steps))) {
            if (guard && steps[n].text)
                label->setText(QString::fromLatin1(steps[n].text));
            m_doc->Send(steps[n].bytes);
            QTimer::singleShot(ChartCartStepMs, this, [run, n] { (*run)(n + 1); });
            return;
        }
        if (guard)
            guard->close();
        m_chartCartLogoutRunning = false;
        if (HostConnection* c = m_doc->connection())
            c->dropLine();
        *run = nullptr; // breaks the cycle
    };
    (*run)(0);
}

// ---- mouse and hot spots ----

void CHalvaneView::ReleaseHotSpot()
{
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
    PixelToCell(int(event->position().x()), int(event->position().y()), col, row);
    if (event->button() == Qt::RightButton && m_options.rightClickIsCR) {
        setFocus(Qt::MouseFocusReason);
        SendByte(0x0D);
        return;
    }
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    setFocus(Qt::MouseFocusReason);
    ReleaseHotSpot();
    if (ScreenModel::inGrid(col, row))
        m_doc->hotSpotCommands().OnScreenClick(col, row);
    m_leftDown = event->button() == Qt::LeftButton;
}

void CHalvaneView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press before the double click, which has sent
    // one CR already: a double click sends CR, CR CR in all.
    if (event->button() == Qt::RightButton && m_options.rightClickIsCR) {
        SendByte(0x0D);
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void CHalvaneView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    if (left ? !m_leftDown : (event->button() != Qt::RightButton || m_options.rightClickIsCR))
        return;
    m_leftDown = false;
    int col = 0, row = 0;
    PixelToCell(int(event->position().x()), int(event->position().y()), col, row);
    if (!ScreenModel::inGrid(col, row))
        return;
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
    PixelToCell(int(event->position().x()), int(event->position().y()), col, row);
    if (!ScreenModel::inGrid(col, row))
        return;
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
    const bool same = m_pressedCell.x() >= 0
        && (now && pressed ? now->rect() == pressed->rect()
                           : m_doc->terminal().GetAttributeArea(col, row).contains(m_pressedCell.x(),
                                                                        m_pressedCell.y()));
    if (same)
        return;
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
    UpdateCaret();
}

void CHalvaneView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    UpdateCaret();
}

bool CHalvaneView::InputGoesToProgram(QEvent* event)
{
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
    if (window()->isActiveWindow())
        setFocus();
    m_doc->ProcessHostData();
}

void CHalvaneView::OnBackgroundCommand(const QByteArray& command)
{
    if (command == "ON")
        SetBackgroundMode(true);
    else if (command == "OFF")
        SetBackgroundMode(false);
    else
        SetBackground(true, command, true);
}

void CHalvaneView::OnScreenCleared(const CellRect& rect, bool whole)
{
    ReleaseHotSpot();
    SetBackground(true, m_options.backgroundFile, m_options.backgroundMode);
    ClearFormatRects(whole ? CellRect() : rect);
    if (!whole)
        m_proportionalText = true;
}
