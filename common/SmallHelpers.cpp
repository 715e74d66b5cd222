#include "SmallHelpers.h"

#include "MimeAssociations.h"
#include "Registry.h"

#include <QDir>
#include <QPainter>
#include <unistd.h>

QByteArray MakeCurrentDirPath(const QByteArray& name)
{
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd))
        return {};
    int skip = 0;
    while (skip < name.size() && (name[skip] == '\\' || name[skip] == '/'))
        ++skip;
    QByteArray rest = name.mid(skip);
    rest.replace('\\', '/');
    return QByteArray(cwd) + '/' + rest;
}

QRect FitBitmap(QImage& image, int width, int height, bool grow, bool shrink, bool fill,
                const QColor& fillColour)
{
    const bool narrower = image.width() < width;
    const bool wider = image.width() > width;
    if ((narrower && grow) || (wider && shrink)) {
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return {};
    }
    QImage canvas(width, height, QImage::Format_ARGB32);
    canvas.fill(narrower && fill ? fillColour : QColor(Qt::white));
    const QRect centred((width - image.width()) / 2, (height - image.height()) / 2,
                        image.width(), image.height());
    QPainter(&canvas).drawImage(centred.topLeft(), image);
    image = canvas;
    return narrower && !fill ? centred : QRect();
}

namespace {
bool registered(const char* extension, const char* mimeType)
{
    return Registry::user().keyExists(QByteArray("HKEY_CLASSES_ROOT\\") + extension)
           || HasDefaultApplication(mimeType);
}
} // namespace

bool IsPdfRegistered()
{
    return registered(".pdf", "application/pdf");
}

bool IsXlsRegistered()
{
    return registered(".xls", "application/vnd.ms-excel");
}
