#include "KeyboardFirstFilter.h"

#include "KeyboardFirstPolicy.h"
#include "ShownMapView.h"

#include <HostDataTimer.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>

KeyboardFirstFilter::KeyboardFirstFilter(std::function<void()> onUserInput, std::function<ShownMapView*()> mapView,
                                         QObject* parent)
    : QObject(parent), m_onUserInput(std::move(onUserInput)), m_mapView(std::move(mapView))
{
}

namespace {

// Only incoming data waits: a socket's read notification, or host data
// already received whose next piece is due. Writes (a typed key's byte among
// them) go out.
bool IsIncomingData(QObject* object)
{
    auto* notifier = qobject_cast<QSocketNotifier*>(object);
    return (notifier && notifier->type() == QSocketNotifier::Read) || qobject_cast<HostDataTimer*>(object);
}

} // namespace

bool KeyboardFirstFilter::eventFilter(QObject* watched, QEvent* event)
{
    using Policy = KeyboardFirstPolicy;
    const Policy::Kind kind = Policy::KindOf(event->type());
    // Before a socket notification or timer is delivered, one pass of the
    // loop delivers the keys already waiting; incoming data met in that pass
    // waits for the next (sockets stay readable, the host-data timer stays
    // due), so host output never overtakes a key. Events posted during that
    // pass follow before the data too. The pass runs no timers: a timer
    // whose delivery began the pass cannot fire again inside it, so a dialog
    // another timer opened there would wait for it for ever. A loop that a
    // key starts in that pass (a modal dialog) is not held back: its host
    // data and timers are delivered as usual.
    if (Policy::YieldsToKeyboard(kind)) {
        const int loopLevel = QThread::currentThread()->loopLevel();
        if (m_flushing) {
            if (loopLevel == m_flushLoopLevel && IsIncomingData(watched))
                return true;
        } else {
            QPointer<QObject> target(watched);
            m_flushing = true;
            m_flushLoopLevel = loopLevel;
            QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
            QCoreApplication::sendPostedEvents();
            m_flushing = false;
            if (!target)
                return true;
        }
    }
    if (Policy::IsUserInput(kind) && event->type() != QEvent::ShortcutOverride)
        m_onUserInput();
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (ShownMapView* map = m_mapView(); map && map->OnEscapeKey(watched))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
