/*
 * Shows a map document's objects on a scrollable canvas and turns the user's clicks, keys and
 * focus changes into event text for the host. OnInitialUpdate scales the objects, sizes the canvas
 * and creates their windows, then starts the tooltip and the security setup; ShowMergedObjects
 * repeats the scaling and creation for objects appended later. Input is resolved to an object and
 * usually runs through ClickObject and OnObjectCommand to SendToHost, which falls silent once
 * m_closing is set. The objects point back to this view, so its destructor has to undo those
 * links.
 */
#include "LvEditView.h"

#include "MapCanvas.h"
#include "MapHoverTracker.h"
#include "MapPrinter.h"
#include "MapSecuritySetup.h"
#include "MapWebPane.h"

#include <BrowserCommandText.h>
#include <Cp1252.h>

#include <LvBrowser.h>
#include <LvButton.h>
#include <LvEditCtrl.h>
#include <LvEditDoc.h>
#include <LvObject.h>
#include <LvListBox.h>
#include <LvListCtrl.h>
#include <LvRadioButton.h>
#include <LvTab.h>
#include <LvText.h>
#include <MapEvent.h>
#include <MapEventChannel.h>
#include <MapSession.h>
#include <FontFaces.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>

namespace {

constexpr int kFirstObjectId = 1;
constexpr int kLastObjectId = 9999;

// IDs outside 1 to 9999 name no object, so an ID of 0 can stand for none, as the tab ID does for
// an object on no tab page.
bool IsObjectId(int id)
{
    return id >= kFirstObjectId && id <= kLastObjectId;
}

} // namespace

// The hover, security and printer helpers receive *m_canvas, so m_canvas has to be declared before
// them in the class.
CLvEditView::CLvEditView(CLvEditDoc& doc, MapEventChannel& events, QWidget* parent)
    : QScrollArea(parent), m_doc(doc), m_events(events), m_canvas(new MapCanvas(*this)),
      m_hover(std::make_unique<MapHoverTracker>(*this, m_doc, *m_canvas)),
      m_security(std::make_unique<MapSecuritySetup>(*this, m_doc, *m_canvas)),
      m_printer(std::make_unique<MapPrinter>(*this, m_doc, *m_canvas))
{
    setWidget(m_canvas);
    // The canvas keeps the size fitCanvas gives it instead of following the window, which is what
    // makes the scroll bars work.
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    addViewCommands();
    m_doc.SetMapView(this);
    // Painting stops when a sub-map is merged; during the opening, OnInitialUpdate turns it on
    // again once all windows exist.
    connect(&m_doc, &CLvEditDoc::subMapMerged, this, [this] { SetRedraw(false); });
    connect(&m_doc, &CLvEditDoc::viewsNeedUpdate, this, [this](CLvObject* hint) {
        if (hint)
            InvalidateObject(hint, true);
        else
            m_canvas->update();
    });
}

CLvEditView::~CLvEditView()
{
    // Set first, so that focus changes and commands during the teardown send nothing more to the
    // host.
    m_closing = true;
    m_hover->KillHoverTimer();
    if (m_doc.GetMapView() == this)
        m_doc.SetMapView(nullptr);
    // Only links that still point here are cleared, because the document may already belong to
    // another view.
    for (const auto& o : m_doc.GetObjects())
        if (o->view == this)
            o->SetView(nullptr);
}

// Sizes the canvas to hold the map rectangle and every object, also those lying outside the map.
// QRect::right() is the last pixel inside, so a right edge of 799 gives a width of 800; an empty
// map still gets 1 by 1.
void CLvEditView::fitCanvas()
{
    QRect area = m_doc.GetHeader().mapRect.ToQRect().normalized();
    for (const auto& o : m_doc.GetObjects())
        area |= o->rect.ToQRect().normalized();
    m_canvas->resize(std::max(area.right() + 1, 1), std::max(area.bottom() + 1, 1));
}

// Ties the object to this view and creates its window, if it has one, with the visibility its tab
// page calls for. The tab has to have its window by then, so it must stand before its page's
// objects in the list; otherwise the object's own visible value stays in force.
void CLvEditView::createObject(CLvObject* object)
{
    object->SetView(this);
    // An object on a tab page shows when its page is the tab's current one.
    int tabId = 0;
    int page = 0;
    object->GetTabPosition(&tabId, &page);
    int visible = object->visible;
    if (auto* tab = dynamic_cast<CLvTab*>(objectById(tabId)); tab && tab->TabBar())
        visible = tab->TabBar()->currentIndex() == page;
    if (object->CreateWindowOnce(this, visible)) {
        // Every created window takes the view's font.
        const LogFont viewFont = m_doc.GetMapFont();
        object->SetFont(&viewFont);
        InvalidateObject(object, true);
        if (tabId)
            object->SetPageVisible(visible);
    }
    // Outside the block above, so a window that existed before is watched as well; installing the
    // same filter twice does not deliver events twice.
    if (object->window)
        object->window->installEventFilter(this); // the pointer over it (mouse-over)
    if (auto* tab = dynamic_cast<CLvTab*>(object); tab && tab->TabBar()) {
        connect(tab->TabBar(), &QTabBar::currentChanged, this,
                [this, tab](int index) { showTabPage(tab, index); });
        // The signal reports later changes only, so the page that is current now is applied by
        // hand.
        showTabPage(tab, tab->TabBar()->currentIndex());
    }
}

// Stops the hover timer before the document's objects are replaced, and marks the view as not
// ready until OnInitialUpdate has run again.
void CLvEditView::PrepareReopen()
{
    m_hover->KillHoverTimer();
    m_initialized = false;
}

void CLvEditView::OnInitialUpdate()
{
    m_initialized = false;
    // A map smaller than the window stands in its middle; vertically only
    // when the map asks for it.
    setAlignment(Qt::AlignHCenter | (m_doc.GetHeader().view.centreVertically ? Qt::AlignVCenter : Qt::AlignTop));
    setFont(FontFromLogFont(m_doc.GetMapFont()));
    // Scaling changes the object rectangles, so it comes before fitCanvas measures them and before
    // windows are created from them.
    ScaleObjects(0, 0, 0);
    fitCanvas();
    // Creating windows may merge sub-maps, which append to the list.
    for (int i = 0; i < m_doc.GetObjects().GetCount(); ++i)
        createObject(m_doc.GetObjects().GetAt(i));
    m_initialized = true;
    if (m_doc.IsHostTransferPending()) {
        // The hold mode is forced to 1 for this one line and then put back, so the mode set before
        // stays in force for later events.
        const int hold = m_events.GetHoldMode();
        m_events.SetHoldMode(1);
        SendToHost("done\n");
        m_events.SetHoldMode(hold);
        m_doneSent = true;
        m_doc.SetHostTransfer(true, false);
    }
    m_hover->CreateToolTip();
    SetRedraw(true);
    m_security->Start();
}

void CLvEditView::ShowMergedObjects(int count, const QPoint& corner)
{
    const CLvObList& list = m_doc.GetObjects();
    // Merged objects are the last ones in the list: with 12 objects and a count of 5 they start at
    // index 7. A count larger than the list starts at 0.
    const int first = std::max(0, list.GetCount() - count);
    for (int i = first; i < list.GetCount(); ++i)
        list.GetAt(i)->SetView(this);
    ScaleObjects(first, corner.x(), corner.y());
    for (int i = first; i < list.GetCount(); ++i)
        createObject(list.GetAt(i));
    fitCanvas();
    m_canvas->update();
}

void CLvEditView::paintMap(QPainter& painter, const QRect& area)
{
    // Kept for GetPaintRect, so that objects can ask which area is being painted.
    m_paintRect = area;
    painter.fillRect(area, ToQColor(m_doc.GetHeader().view.backgroundColor));
    // While the automatic sign-off holds the session, the map shows nothing.
    const IMapApplication* application = GetMapApplication();
    // Without an application object the map counts as unlocked and is drawn.
    if (!application || !application->IsSessionLocked()) {
        MapDC dc{painter, false};
        for (const auto& o : m_doc.GetObjects())
            o->DrawIfVisible(dc);
    }
    // Browser panes are windows the map does not draw: each catches up here.
    for (const auto& o : m_doc.GetObjects())
        if (auto* browser = dynamic_cast<CLvBrowser*>(o.get()))
            browser->RefreshOnPaint();
}

void CLvEditView::paintEvent(QPaintEvent* event)
{
    // The background fills the whole view, around a map smaller than it too.
    QPainter painter(viewport());
    painter.fillRect(event->rect(), ToQColor(m_doc.GetHeader().view.backgroundColor));
}

// Finds the nearest visible object within the tolerance, a negative distance being a miss. Each
// hit narrows the tolerance to its own distance, and a tie goes to the later object, which is
// painted on top: with tolerance 5 and distances 4, 2 and 2 the third one wins. Tolerance 0
// accepts direct hits only.
CLvObject* CLvEditView::ObjectFromPoint(int x, int y, int tolerance)
{
    CLvObject* found = nullptr;
    for (const auto& o : m_doc.GetObjects()) {
        if (!o->IsVisible() || !o->GetPageVisible())
            continue;
        const int distance = o->HitTest(x, y);
        if (distance >= 0 && distance <= tolerance) {
            tolerance = distance;
            found = o.get();
        }
    }
    return found;
}

// A text object decides for itself, a button shows the hand whenever it is enabled, and other
// kinds never do.
bool CLvEditView::WantsHand(CLvObject* object)
{
    if (!object || !object->IsEnabled())
        return false;
    if (auto* text = dynamic_cast<CLvText*>(object))
        return text->WantsHandCursor();
    return dynamic_cast<CLvButton*>(object) != nullptr;
}

void CLvEditView::mousePressed(const QPoint& at, bool left)
{
    CLvObject* o = ObjectFromPoint(at.x(), at.y(), 0);
    // The click option is a bit mask, 1 for the left button and 2 for the right, so 3 answers to
    // both.
    if (o && (o->GetClickOption() & (left ? 1 : 2)))
        ClickObject(o->ID, left);
}

// Sends the focus to the canvas and back before reporting the click, so whatever the focused field
// does on losing the focus happens first. m_focusJuggling keeps the return from being reported to
// the host as a focus event. The QPointer covers a field that is deleted on the way.
void CLvEditView::ClickObject(int id, bool left)
{
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != m_canvas) {
        QPointer<QWidget> back(focused);
        m_focusJuggling = true;
        m_canvas->setFocus(Qt::OtherFocusReason);
        m_focusJuggling = false;
        if (back)
            back->setFocus(Qt::OtherFocusReason);
    }
    OnObjectCommand(id, left);
}

void CLvEditView::OnSignOffCommand()
{
    SendToHost(MapEvent::Prefix(1, MapEvent::SignOff));
}

// Reports a click on an enabled object. A radio button reports its present checked state instead,
// whichever mouse button was used, and sends nothing while it has no window.
void CLvEditView::OnObjectCommand(int id, bool left)
{
    CLvObject* o = objectById(id);
    if (!o || !o->IsEnabled() || m_closing)
        return;
    int code = left ? MapEvent::Click : MapEvent::RightClick;
    if (auto* radio = dynamic_cast<CLvRadioButton*>(o)) {
        QAbstractButton* button = radio->Button();
        if (!button)
            return;
        code = button->isChecked() ? MapEvent::Checked : MapEvent::Unchecked;
    }
    SendToHost(MapEvent::Prefix(id, code));
}

bool CLvEditView::eventFilter(QObject* watched, QEvent* event)
{
    // The security setup sees each event first and may consume it, so nothing below reports or
    // navigates for an event it has taken.
    if (m_security->FilterEvent(watched, event))
        return true;
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn)
        SendFocusEvent(watched);
    // True swallows the key; false lets the watched window handle it as usual.
    if (type == QEvent::KeyPress)
        return filterKey(watched, static_cast<QKeyEvent*>(event));
    m_hover->WatchWindowEvent(watched, event);
    return QScrollArea::eventFilter(watched, event);
}

CLvObject* CLvEditView::objectById(int id) const
{
    return IsObjectId(id) ? m_doc.FindObject(id) : nullptr;
}

bool CLvEditView::hasControlWindows() const
{
    for (const auto& o : m_doc.GetObjects())
        if (o->window)
            return true;
    return false;
}

bool CLvEditView::keyPressed(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        CLvObject* target = defaultButton();
        // Without a default button the object with ID 1 takes the Enter, but only on a map that
        // has at least one window.
        if (!target && hasControlWindows())
            target = objectById(1);
        if (target && target->IsEnabled()) {
            ClickObject(target->ID, true);
            return true;
        }
        return false;
    }
    if (key == Qt::Key_Delete) {
        QWidget* focused = QApplication::focusWidget();
        // In an edit field Delete belongs to the text, and in security setup mode it is not
        // reported either.
        if (m_security->IsSecuritySetupMode() || qobject_cast<QLineEdit*>(focused) || qobject_cast<QTextEdit*>(focused))
            return false;
        emit deleteKeyPressed();
        return true;
    }
    if (key == Qt::Key_Escape) {
        // On a map with windows Escape clicks object 2 and is used up even if that object is
        // absent or disabled. A map without windows moves the focus on, tells the host and leaves
        // the key unhandled.
        if (hasControlWindows()) {
            if (CLvObject* cancel = objectById(2); cancel && cancel->IsEnabled())
                ClickObject(2, true);
            return true;
        }
        FocusNextTabItem();
        SendToHost(MapEvent::kEscape);
        return false;
    }
    return false;
}

// The default set by focus comes before the designated one, which takes over when the first ID
// names no object.
CLvObject* CLvEditView::defaultButton() const
{
    CLvObject* target = objectById(m_focusDefault);
    return target ? target : objectById(m_designatedDefault);
}

// Handles Enter and Tab for edit fields and Enter for lists; any other key or window keeps its
// normal behaviour.
bool CLvEditView::filterKey(QObject* watched, QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter && event->key() != Qt::Key_Tab)
        return false;
    for (const auto& o : m_doc.GetObjects()) {
        if (o->window != watched)
            continue;
        if (auto* edit = dynamic_cast<CLvEditCtrl*>(o.get()))
            return !m_security->IsSecuritySetupMode() && editFieldKey(*edit, enter);
        return enter && enterInList(o.get());
    }
    return false;
}

bool CLvEditView::editFieldKey(CLvEditCtrl& edit, bool enter)
{
    // A masked field first moves to its next input position; from its last
    // one the key goes on to the navigation.
    if (edit.NextMaskPosition())
        return true;
    // The focus moves on here, yet the result stays false, so the key itself still gets its usual
    // handling.
    if (enter && edit.entertab && edit.IsMasked())
        FocusNextTabItem();
    return false;
}

bool CLvEditView::enterInList(CLvObject* list)
{
    auto* box = dynamic_cast<CLvListBox*>(list);
    auto* control = dynamic_cast<CLvListCtrl*>(list);
    if (!box && !control)
        return false;
    // A default button takes the Enter; without one the list reports.
    if (CLvObject* target = defaultButton()) {
        // A disabled default button does not fall back to the list's own report; the key goes on
        // to the list window.
        if (!target->IsEnabled())
            return false;
        ClickObject(target->ID, true);
    } else if (box) {
        box->ReportEnter();
    } else {
        control->ReportEnter();
    }
    return true;
}

// Takes the mark off both remembered buttons, stores the new ID and marks the one now in force.
// With 5 designated and 8 set by focus, 8 carries the mark; a later call with ID 0 and focused set
// gives it back to 5.
void CLvEditView::SetDefaultButton(int id, int focused)
{
    for (const int old : {m_focusDefault, m_designatedDefault})
        if (auto* button = dynamic_cast<CLvButton*>(objectById(old)))
            button->SetDefault(0);
    if (focused)
        m_focusDefault = id;
    else
        m_designatedDefault = id;
    const int effective = IsObjectId(m_focusDefault) ? m_focusDefault : m_designatedDefault;
    if (auto* button = dynamic_cast<CLvButton*>(objectById(effective)))
        button->SetDefault(1);
}

void CLvEditView::FocusNextTabItem()
{
    QWidget* from = QApplication::focusWidget();
    // A focus outside the map, or none, starts the search at the canvas.
    if (!from || !m_canvas->isAncestorOf(from))
        from = m_canvas;
    QWidget* next = from->nextInFocusChain();
    // The focus chain is a ring through the whole window, so widgets outside the canvas are
    // skipped and coming back to the start ends the search.
    while (next && next != from && !(m_canvas->isAncestorOf(next) && next->isVisible() && next->isEnabled() &&
                                      (next->focusPolicy() & Qt::TabFocus)))
        next = next->nextInFocusChain();
    if (next && next != from)
        next->setFocus(Qt::TabFocusReason);
}

// Shows the objects of the chosen page and hides those of the tab's other pages. Only objects
// after the tab in the list count; one standing before it is left as it is, even when it names
// this tab.
void CLvEditView::showTabPage(CLvObject* tab, int index)
{
    const CLvObList& list = m_doc.GetObjects();
    bool after = false;
    for (const auto& o : list) {
        if (o.get() == tab) {
            after = true;
            continue;
        }
        int tabId = 0;
        int page = 0;
        o->GetTabPosition(&tabId, &page);
        if (!after || tabId != tab->ID)
            continue;
        const bool visible = page == index;
        o->SetVisibleState(visible, 1);
        o->SetPageVisible(visible);
    }
    InvalidateObject(tab, true);
    m_canvas->update();
}

void CLvEditView::SelectTab(int tabControlId, int index)
{
    auto* tab = dynamic_cast<CLvTab*>(objectById(tabControlId));
    if (!tab || !tab->TabBar())
        return;
    // A tab bar signals real changes only, so a page that is already current is applied directly.
    if (tab->TabBar()->currentIndex() != index)
        tab->SetCurSel(index); // the page change shows the page's objects
    else
        showTabPage(tab, index);
}

IMapDocument* CLvEditView::GetDocument()
{
    return &m_doc;
}

void CLvEditView::ScaleObjects(int first, int dx, int dy)
{
    const bool scale = m_doc.GetContext().scaleNewMaps;
    const QSize design = GetDesignResolution();
    const QSize display = GetDisplayResolution();
    const CLvObList& list = m_doc.GetObjects();
    for (int i = first; i < list.GetCount(); ++i) {
        CLvObject* o = list.GetAt(i);
        if (scale) {
            o->ScaleFontSize(design.width(), design.height(), display.width(), display.height(), 1);
            o->ScaleToResolution(design.width(), design.height(), display.width(), display.height(), 1);
        }
        // Added after the scaling, so dx and dy are display pixels and are not scaled themselves.
        o->Offset(dx, dy);
    }
}

QSize CLvEditView::GetDisplayResolution() const
{
    const QSize chosen = m_doc.GetContext().scaleResolution;
    // A size with either side at 0 counts as not chosen, so 1280 by 0 falls through to the
    // screen's size.
    if (!chosen.isEmpty())
        return chosen;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

QSize CLvEditView::GetDesignResolution() const
{
    const MapViewPart& view = m_doc.GetHeader().view;
    return {view.designWidth, view.designHeight};
}

MapRect CLvEditView::InvalidateObject(CLvObject* object, bool)
{
    MapRect r = object->rect;
    // Two extra pixels on each side are repainted, so an object at 10, 10 of 20 by 20 updates 24
    // by 24 from 8, 8. The caller gets the rectangle without this margin.
    const QRect area = r.ToQRect().normalized().adjusted(-2, -2, 2, 2);
    m_canvas->update(area);
    return r;
}

MapRect CLvEditView::GetPaintRect() const
{
    return MapRect::FromQRect(m_paintRect);
}

// The scroll bars limit the values to their range, so a position beyond the map stops at its edge.
void CLvEditView::ScrollToPosition(int x, int y)
{
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

QWidget* CLvEditView::GetObjectParent()
{
    return m_canvas;
}

IBrowserWindow* CLvEditView::CreateBrowserWindow(QWidget* parent)
{
    auto* pane = new MapWebPane(parent);
    pane->setAllowedOrigins(m_webOrigins);
    // A page sends any text to the host by setting its status text to
    // "CM2:" and the text.
    connect(pane, &bp::WebPane::statusText, this, [this](const QString& status) {
        // The status text is converted to code page 1252 first; one that yields no command text is
        // ignored.
        if (const auto text = BrowserCommandText::FromStatusText(ToCp1252(status)))
            SendToHost(*text);
    });
    return pane;
}

void CLvEditView::SendToHost(const QByteArray& text)
{
    if (!m_closing)
        m_events.SendToHost(text);
}

// Selector 0 means the hold mode and any other value the outstanding event; SetEventHold uses the
// same split.
bool CLvEditView::GetEventHold(int which) const
{
    return which == 0 ? m_events.GetHoldMode() != 0 : m_events.GetEventOutstanding() != 0;
}

void CLvEditView::SetEventHold(int which, bool on)
{
    if (which == 0)
        m_events.SetHoldMode(on);
    else
        m_events.SetEventOutstanding(on);
}

void CLvEditView::QueueHeldEvent(const QByteArray& text)
{
    m_events.AppendHeld(text);
}

// Without a session the text is dropped, just as TakeHostFile then returns none.
void CLvEditView::PutTransferText(const QByteArray& text)
{
    if (IMapSession* session = m_events.Session())
        session->PutTransferText(text);
}

std::optional<QByteArray> CLvEditView::TakeHostFile()
{
    IMapSession* session = m_events.Session();
    return session ? session->TakeHostFile() : std::nullopt;
}

void CLvEditView::RefreshObject(CLvObject* object)
{
    m_partialUpdate = true;
    InvalidateObject(object, true);
    m_partialUpdate = false;
}

void CLvEditView::FocusObject(CLvObject* object, bool selectAll)
{
    int tabId = 0;
    int page = 0;
    object->GetTabPosition(&tabId, &page);
    // The object's page comes forward first, because a window on a hidden page cannot take the
    // focus yet.
    if (tabId)
        SelectTab(tabId, page);
    if (!object->window)
        return;
    object->window->setFocus(Qt::OtherFocusReason);
    if (!selectAll)
        return;
    if (auto* line = qobject_cast<QLineEdit*>(object->window))
        line->selectAll();
    else if (auto* text = qobject_cast<QTextEdit*>(object->window))
        text->selectAll();
}

void CLvEditView::SetRedraw(bool on)
{
    // Remembered besides the canvas state, because IsFocusedEditModified answers false while
    // painting is off.
    m_redrawOn = on;
    m_canvas->setUpdatesEnabled(on);
    m_canvas->update();
}

void CLvEditView::SendFocusEvent(QObject* window)
{
    // Silent unless the map asks for focus events, and also during the teardown and the focus
    // round trip of ClickObject.
    if (!m_doc.GetHeader().notifyfocus || m_closing || m_focusJuggling)
        return;
    for (const auto& o : m_doc.GetObjects())
        if (o->window == window) {
            SendToHost(MapEvent::Prefix(o->ID, MapEvent::Focus));
            return;
        }
}

bool CLvEditView::IsFocusedEditModified() const
{
    QWidget* focused = QApplication::focusWidget();
    if (!m_redrawOn || !focused || !m_canvas->isAncestorOf(focused))
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(focused))
        return line->isModified();
    if (auto* text = qobject_cast<QTextEdit*>(focused))
        return text->document()->isModified();
    return false;
}

void CLvEditView::ZoomObjects(int percent)
{
    for (const auto& o : m_doc.GetObjects())
        o->Zoom(percent);
    // Zooming changes the object rectangles, so the canvas is measured again before the repaint.
    fitCanvas();
    m_canvas->update();
}

void CLvEditView::MoveFrameToOrigin()
{
    // Moves the top-level window that contains the view, not the view inside its parent.
    window()->move(0, 0);
}
