#include "PicWnd.h"

#include "HostArguments.h"

#include <Cp1252.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

CPicWnd::CPicWnd(QWidget* parent) : QWidget(parent, Qt::Window), m_picture(new QLabel(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_picture);
}

bool CPicWnd::ShowImage(const QByteArray& file, const QByteArray& title)
{
    const std::optional<QString> path = HostArguments::ConfinedPath(file);
    const QImage image = path ? QImage(*path) : QImage();
    if (image.isNull())
        return false;
    m_picture->setPixmap(QPixmap::fromImage(image));
    setWindowTitle(FromCp1252(title));
    show();
    return true;
}
