/*
 * Turns pointer moves into mouse-over looks, delayed help and reports to the host. Moves over the
 * canvas and over the objects' own windows both end in trackPointer, which redraws objects as
 * needed and starts one single-shot timer for the object found. When the pointer has rested long
 * enough, OnHoverTimer may first move the focus out of an edit field and retry, then reports the
 * mouse-over and shows the help. m_helpObject remembers the object handled last, so resting on it
 * again starts nothing.
 */
#include "MapHoverTracker.h"

#include "HelpPopup.h"
#include "LvEditView.h"
#include "MapToolTip.h"
#include "WidgetCast.h"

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

MapHoverTracker::MapHoverTracker(CLvEditView& view, CLvEditDoc& doc, QWidget& canvas)
    : m_view(view), m_doc(doc), m_canvas(canvas)
{
    m_hoverTimer.setSingleShot(true);
    QObject::connect(&m_hoverTimer, &QTimer::timeout, &m_view, [this] { OnHoverTimer(); });
}

MapHoverTracker::~MapHoverTracker() = default;

int MapHoverTracker::HoverDelay(int helpTextOption)
{
    // Zero makes trackPointer start no timer, so such an object gets neither delayed help nor a
    // mouse-over report.
    switch (helpTextOption) {
    case 1: return 500;
    case 3: return 200;
    default: return 0;
    }
}

void MapHoverTracker::CreateToolTip()
{
    if (!m_toolTip)
        m_toolTip = new MapToolTip(&m_view);
}

bool MapHoverTracker::isObjectOnMap(const CLvObject* object) const
{
    // Only addresses are compared, so a pointer to an object that has left the map can be checked
    // without being read.
    for (const auto& o : m_doc.GetObjects())
        if (o.get() == object)
            return true;
    return false;
}

void MapHoverTracker::KillHoverTimer()
{
    m_hoverTimer.stop();
    m_hoverObject = nullptr;
}

void MapHoverTracker::TrackMouseOver(const QPoint& at)
{
    trackPointer(at, m_view.ObjectFromPoint(at.x(), at.y(), 0));
}

void MapHoverTracker::WatchWindowEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    QWidget* window = AsWidget(watched);
    if (!window || (type != QEvent::HoverMove && type != QEvent::MouseMove && type != QEvent::ContextMenu))
        return;
    CLvObject* owner = nullptr;
    for (const auto& o : m_doc.GetObjects())
        if (o->window == window)
            owner = o.get();
    if (!owner)
        return;
    if (type == QEvent::ContextMenu) {
        showHelp(owner, window->mapTo(&m_canvas, static_cast<QContextMenuEvent*>(event)->pos()));
        return;
    }
    const QPoint local = type == QEvent::HoverMove ? static_cast<QHoverEvent*>(event)->position().toPoint()
                                                   : static_cast<QMouseEvent*>(event)->position().toPoint();
    // mapTo needs the canvas to be an ancestor of the window; the rest of the class works in
    // canvas coordinates.
    trackPointer(window->mapTo(&m_canvas, local), owner);
}

void MapHoverTracker::trackLeaving(const QPoint& at)
{
    // QRect includes both corners: in a view 400 wide, x from 7 to 392 is inside, which leaves
    // seven pixels on either side.
    const QRect inside(QPoint(kLeavingBand, kLeavingBand),
                       QPoint(m_view.width() - kLeavingBand - 1, m_view.height() - kLeavingBand - 1));
    if (inside.contains(m_canvas.mapTo(&m_view, at))) {
        m_pointerInside = true;
    } else if (m_pointerInside) {
        // Sent once per departure, because only a move inside sets the flag again.
        m_view.SendToHost(MapEvent::Prefix(0, MapEvent::PointerLeft));
        m_pointerInside = false;
    }
}

void MapHoverTracker::trackPointer(const QPoint& at, CLvObject* found)
{
    m_lastMouse = at;
    if (m_hoverTracking)
        trackLeaving(at);
    for (const auto& o : m_doc.GetObjects())
        if (o->UpdateMouseOver(o.get() == found))
            m_view.InvalidateObject(o.get(), true);
    // Each move stops the wait, so the timer fires only after a rest. Over empty map the function
    // ends below with m_helpObject kept, so coming back to the same object starts no new wait.
    KillHoverTimer();
    if (!found || found == m_helpObject)
        return;
    CHelpWnd2::CloseHelpWindow();
    if (m_toolTip)
        m_toolTip->Hide();
    m_helpObject = nullptr;
    if (!found->IsEnabled())
        return;
    m_hoverTabDeferred = false;
    if (const int delay = HoverDelay(found->GetHelpTextOption())) {
        m_hoverObject = found;
        m_hoverTimer.start(delay);
    }
}

bool MapHoverTracker::focusInEditField() const
{
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus))
        return true;
    // A combo box holds the hover back only on the first try, a text field on every retry that
    // finds the focus in one.
    return qobject_cast<QComboBox*>(focus) && !m_hoverTabDeferred;
}

void MapHoverTracker::reportMouseOver(CLvObject* object)
{
    const bool isText = dynamic_cast<CLvText*>(object) != nullptr;
    const QPoint corner = m_canvas.mapToGlobal(QPoint(object->rect.left, object->rect.bottom));
    char position[32];
    // A corner at screen x 120, y 45 gives "C0120R0045A" for a text and "R0120C0045A" for a
    // button, each with a carriage return; x comes first in both.
    std::snprintf(position, sizeof position, isText ? "C%04dR%04dA\r" : "R%04dC%04dA\r", corner.x(), corner.y());
    if (!m_doc.IsHostTransferPending())
        m_view.SendToHost(MapEvent::Prefix(object->ID, MapEvent::MouseOver) + position);
}

void MapHoverTracker::OnHoverTimer()
{
    CLvObject* object = std::exchange(m_hoverObject, nullptr);
    m_hoverTimer.stop();
    if (!object || !isObjectOnMap(object))
        return;
    auto* text = dynamic_cast<CLvText*>(object);
    auto* button = dynamic_cast<CLvButton*>(object);
    const bool settingSecurity = GetMapApplication() && GetMapApplication()->IsSettingSecurity();
    // While security is being set the host gets no report, but the help still shows.
    if ((text || button) && !settingSecurity) {
        if (object->sendhovertabs && focusInEditField()) {
            // The field being left reports its value before the hover does.
            m_hoverTabDeferred = true;
            m_view.FocusNextTabItem();
            m_hoverObject = object;
            m_hoverTimer.start(kRetryDelay);
            return;
        }
        if (text ? text->sendmoevent : button->sendmouseover)
            reportMouseOver(object);
    }
    showHelp(object, m_lastMouse);
    // Set even if the object has no help text, so its mouse-over is not reported again until
    // another object is found.
    m_helpObject = object;
}

void MapHoverTracker::ShowObjectHelp(const QPoint& at)
{
    showHelp(m_view.ObjectFromPoint(at.x(), at.y(), 0), at);
}

void MapHoverTracker::showHelp(const CLvObject* object, const QPoint& at)
{
    if (!object || object->GetHelpText().isEmpty())
        return;
    const QString text = FromCp1252(object->GetHelpText());
    const QPoint screen = m_canvas.mapToGlobal(at);
    if (m_toolTip)
        m_toolTip->ShowAt(text, screen);
    else
        CHelpWnd2::Open(text, screen, &m_view);
}
