/*
 * Shows one picture at its own size in a separate window. ShowImage decodes the file before it
 * touches the widget, so a failure leaves the window as it was.
 */
#include "PicWnd.h"

#include "HostArguments.h"

#include <Cp1252.h>
#include <HalvaneView.h>

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

CPicWnd::CPicWnd(CHalvaneView* view)
    : QWidget(view, Qt::Window), m_view(view), m_picture(new QLabel(this))
{
    // Closing also deletes the object, so it must be created with new, and pointers to it dangle
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_picture);
}

bool CPicWnd::ShowImage(const QByteArray& file, const QByteArray& title)
{
    QString path = m_view ? m_view->screenPictures().FindMediaFile(file) : QString();
    // Reached without a view or when its search finds nothing; a refused name leaves the path
    // empty, which ends in a null image.
    if (path.isEmpty())
        path = HostArguments::ConfinedPath(file).value_or(QString());
    const QImage image = path.isEmpty() ? QImage() : QImage(path);
    if (image.isNull())
        return false;
    m_picture->setPixmap(QPixmap::fromImage(image));
    setWindowTitle(FromCp1252(title));
    resize(image.size());
    const QScreen* screen = m_view ? m_view->window()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // The maximum keeps the top left corner on the screen: a 3000 pixel wide image on an area
        // from 0 to 1919 would start at 959 - 1500 = -541 and is moved to 0.
        move(std::max(area.left(), area.center().x() - image.width() / 2),
             std::max(area.top(), area.center().y() - image.height() / 2));
    }
    show();
    return true;
}

void CPicWnd::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_0) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
