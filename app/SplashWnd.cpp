/*
 * Shows at most one splash window, held in a pointer shared by the static methods. The window
 * starts its own timer and watches the application's events; the timeout and the first key or
 * button press both end in HideSplash. EnableSplash must come before ShowSplash, since the splash
 * is off at first.
 */
#include "SplashWnd.h"

#include <FontFaces.h>

#include <QApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

bool splashEnabled = false;
// A guarded pointer: it turns null by itself when the splash is deleted, for instance along with
// its parent frame.
QPointer<CSplashWnd> theSplash;

} // namespace

void CSplashWnd::EnableSplash(bool on)
{
    splashEnabled = on;
}

bool CSplashWnd::IsShowing()
{
    return theSplash && theSplash->isVisible();
}

void CSplashWnd::ShowSplash(QWidget* frame)
{
    if (!splashEnabled || theSplash)
        return;
    theSplash = new CSplashWnd(frame);
    theSplash->show();
    theSplash->raise();
}

void CSplashWnd::HideSplash()
{
    if (!theSplash)
        return;
    CSplashWnd* splash = theSplash;
    // Cleared before the window goes, so a second call finds nothing to do and IsShowing() is
    // false at once.
    theSplash = nullptr;
    qApp->removeEventFilter(splash);
    splash->hide();
    // Deleted later, because this call can come from the splash's own event filter, which must
    // still return.
    splash->deleteLater();
}

QImage CSplashWnd::SplashPicture()
{
    QImage picture(420, 240, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 0, picture.height());
    sky.setColorAt(0, QColor(0x1d, 0x4e, 0x89));
    sky.setColorAt(1, QColor(0x0b, 0x24, 0x47));
    p.fillRect(picture.rect(), sky);
    p.setPen(Qt::white);
    QFont title(LinuxFaceFor(QStringLiteral("Arial")), 30, QFont::Bold);
    p.setFont(title);
    // The cut rectangles shift the centred texts: the title is centred at about y 100 and the
    // version at about y 150 of the 240 pixels.
    p.drawText(picture.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, QStringLiteral("Brindlepax"));
    p.setFont(QFont(LinuxFaceFor(QStringLiteral("Arial")), 11));
    p.drawText(picture.rect().adjusted(0, 60, 0, 0), Qt::AlignCenter,
               QStringLiteral("Version %1").arg(QStringLiteral(BP_VERSION)));
    return picture;
}

CSplashWnd::CSplashWnd(QWidget* frame)
    : QWidget(frame, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      m_picture(SplashPicture())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(m_picture.size());
    // Centred over the frame if it is visible, else on the primary screen, else on an assumed 800
    // by 600 area.
    const QRect over = frame && frame->isVisible() ? frame->frameGeometry()
                       : QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                           : QRect(0, 0, 800, 600);
    move(over.center() - rect().center());
    // With the splash as context the timer dies with it, so an early end cannot let it hide a
    // later splash.
    QTimer::singleShot(ShowMs, this, [] { HideSplash(); });
    qApp->installEventFilter(this);
}

CSplashWnd::~CSplashWnd()
{
    qApp->removeEventFilter(this);
    if (theSplash == this)
        theSplash = nullptr;
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        // The filter sits on the application and sees events for all its objects; a press counts
        // only on its way to a widget or window.
        if (!watched->isWidgetType() && !watched->isWindowType())
            return false;
        HideSplash();
        // Swallows the press, so it does not also act on what lies under the splash.
        return true;
    default:
        return false;
    }
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, m_picture);
}
