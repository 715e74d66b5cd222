// The map view's mouse-over side: pointer tracking, the per-object
// mouse-over timer, mouse-over reports to the host and the help display.
#include "LvEditView.h"

#include "HelpPopup.h"
#include "MapCanvas.h"
#include "MapToolTip.h"

#include <Cp1252.h>
#include <LvButton.h>
#include <LvEditDoc.h>
#include <LvObject.h>
#include <LvText.h>
#include <MapEvent.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHoverEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <cstdio>

namespace {

// The band along the view's edges in which the pointer counts as leaving.
constexpr int kLeavingBand = 7;
constexpr int kRetryDelay = 200;

} // namespace

// Milliseconds the pointer must rest on an object before its hover runs: option 1 gives 500,
// option 3 gives 200. For other options 0 means that trackPointer starts no timer.
int CLvEditView::HoverDelay(int helpTextOption)
{
    switch (helpTextOption) {
    case 1: return 500;
    case 3: return 200;
    default: return 0;
    }
}

// Compares addresses only, so a remembered pointer can be tested even after its object was removed
// from the document.
bool CLvEditView::IsObjectOnMap(const CLvObject* object) const
{
    for (const auto& o : m_doc.GetObjects())
        if (o.get() == object)
            return true;
    return false;
}

void CLvEditView::KillHoverTimer()
{
    m_hoverTimer.stop();
    m_hoverObject = nullptr;
}

void CLvEditView::TrackMouseOver(const QPoint& at)
{
    trackPointer(at, ObjectFromPoint(at.x(), at.y(), 0));
}

// The web engine's objects carry no run-time type information, so the
// sanitizer's type check cannot judge a call on them: the widget test goes
// through the meta-object, and the cast of its answer is left unchecked.
__attribute__((no_sanitize("vptr"))) QWidget* CLvEditView::asWidget(QObject* watched)
{
    return static_cast<QWidget*>(QWidget::staticMetaObject.cast(watched));
}

// The order matters: security set-up may use up the event first, a focus change is reported but
// still travels on, and a key press ends here with filterEnter's answer. Of the rest, only pointer
// and context menu events on a window owned by a map object are handled, and those still reach the
// window.
bool CLvEditView::eventFilter(QObject* watched, QEvent* event)
{
    if (filterSecuritySetup(watched, event))
        return true;
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn)
        SendFocusEvent(watched);
    if (type == QEvent::KeyPress)
        return filterEnter(watched, static_cast<QKeyEvent*>(event));
    QWidget* window = asWidget(watched);
    if (!window || (type != QEvent::HoverMove && type != QEvent::MouseMove && type != QEvent::ContextMenu))
        return QScrollArea::eventFilter(watched, event);
    CLvObject* owner = nullptr;
    for (const auto& o : m_doc.GetObjects())
        if (o->window == window)
            owner = o.get();
    if (!owner)
        return QScrollArea::eventFilter(watched, event);
    if (type == QEvent::ContextMenu) {
        showHelp(owner, window->mapTo(m_canvas, static_cast<QContextMenuEvent*>(event)->pos()));
        return QScrollArea::eventFilter(watched, event);
    }
    const QPoint local = type == QEvent::HoverMove ? static_cast<QHoverEvent*>(event)->position().toPoint()
                                                   : static_cast<QMouseEvent*>(event)->position().toPoint();
    // The event's position is relative to the object's window. For a window at 100, 40 on the
    // canvas, a move at 5, 3 is tracked as 105, 43.
    trackPointer(window->mapTo(m_canvas, local), owner);
    return QScrollArea::eventFilter(watched, event);
}

void CLvEditView::trackPointer(const QPoint& at, CLvObject* found)
{
    m_lastMouse = at;
    if (m_hoverTracking) {
        // Both corners of a QRect belong to it, hence the extra 1: in a view 400 wide, x from 7 to
        // 392 is inside, which leaves seven pixels on each side.
        const QRect inside(QPoint(kLeavingBand, kLeavingBand),
                           QPoint(width() - kLeavingBand - 1, height() - kLeavingBand - 1));
        // The canvas can be scrolled, so the point is converted to the view's coordinates before
        // it is held against the view's edges.
        if (inside.contains(m_canvas->mapTo(this, at))) {
            m_pointerInside = true;
        } else if (m_pointerInside) {
            // Sent once per departure: the flag must be set again by a move inside before another
            // leave can be reported.
            SendToHost(MapEvent::Prefix(0, MapEvent::PointerLeft));
            m_pointerInside = false;
        }
    }
    // Goes through all objects, not just the one found, so that the object the pointer has left
    // drops its mouse-over state too.
    for (const auto& o : m_doc.GetObjects())
        if (o->UpdateMouseOver(o.get() == found))
            InvalidateObject(o.get(), true);
    // Each move cancels the pending hover, so the delay counts from the last move. Over empty
    // canvas, or over the object whose hover has already run, nothing is started again.
    KillHoverTimer();
    if (!found || found == m_helpObject)
        return;
    CHelpWnd2::CloseHelpWindow();
    if (m_toolTip)
        m_toolTip->Hide();
    // Forgotten before the enabled test, so passing over a disabled object and back lets the
    // earlier object's hover run again.
    m_helpObject = nullptr;
    if (!found->IsEnabled())
        return;
    m_hoverTabDeferred = false;
    if (const int delay = HoverDelay(found->GetHelpTextOption())) {
        m_hoverObject = found;
        m_hoverTimer.start(delay);
    }
}

bool CLvEditView::focusInEditField() const
{
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus))
        return true;
    // A combo box counts only until this hover has moved the focus once. Otherwise a focus that
    // lands on a combo box would put the hover off again at each retry.
    return qobject_cast<QComboBox*>(focus) && !m_hoverTabDeferred;
}

void CLvEditView::reportMouseOver(CLvObject* object)
{
    const bool isText = dynamic_cast<CLvText*>(object) != nullptr;
    // The object's lower left corner in screen coordinates, padded to four digits: a text at 120,
    // 45 sends C0120R0045A and a carriage return. Two full-length ints still fit the 32 bytes.
    const QPoint corner = m_canvas->mapToGlobal(QPoint(object->rect.left, object->rect.bottom));
    char position[32];
    std::snprintf(position, sizeof position, isText ? "C%04dR%04dA\r" : "R%04dC%04dA\r", corner.x(), corner.y());
    // While a host transfer is pending the report is dropped, not kept for later.
    if (!m_doc.IsHostTransferPending())
        SendToHost(MapEvent::Prefix(object->ID, MapEvent::MouseOver) + position);
}

void CLvEditView::OnHoverTimer()
{
    // Taken and cleared in one step, so a hover runs once unless the retry below sets it again.
    // The map may have changed during the delay, which is why the object is looked up before use.
    CLvObject* object = std::exchange(m_hoverObject, nullptr);
    m_hoverTimer.stop();
    if (!object || !IsObjectOnMap(object))
        return;
    auto* text = dynamic_cast<CLvText*>(object);
    auto* button = dynamic_cast<CLvButton*>(object);
    const bool settingSecurity = GetMapApplication() && GetMapApplication()->IsSettingSecurity();
    if ((text || button) && !settingSecurity) {
        if (object->sendhovertabs && focusInEditField()) {
            // The field being left reports its value before the hover does.
            m_hoverTabDeferred = true;
            FocusNextTabItem();
            m_hoverObject = object;
            m_hoverTimer.start(kRetryDelay);
            return;
        }
        // Each type has its own switch for the report; the help below is shown whether or not a
        // report went out.
        if (text ? text->sendmoevent : button->sendmouseover)
            reportMouseOver(object);
    }
    showHelp(object, m_lastMouse);
    // Set even if the object has no help text: it marks this hover as done, so trackPointer does
    // not start the timer again while the pointer stays on the object.
    m_helpObject = object;
}

void CLvEditView::ShowObjectHelp(const QPoint& at)
{
    showHelp(ObjectFromPoint(at.x(), at.y(), 0), at);
}

void CLvEditView::showHelp(const CLvObject* object, const QPoint& at)
{
    if (!object || object->GetHelpText().isEmpty())
        return;
    const QString text = FromCp1252(object->GetHelpText());
    const QPoint screen = m_canvas->mapToGlobal(at);
    if (m_toolTip)
        m_toolTip->ShowAt(text, screen);
    else
        CHelpWnd2::Open(text, screen, this);
}
