// The view's background picture, the pictures the host shows over the
// screen and the pictures of hot spots.

#include "HalvaneView.h"

#include "HalvaneDoc.h"
#include "IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

QString CHalvaneView::FindMediaFile(const QByteArray& name) const
{
    const QString file = QString::fromLocal8Bit(name);
    // Names come from the host: a file of the search folders, never a path.
    if (file.isEmpty() || QDir::isAbsolutePath(file) || file.contains(QLatin1String(".."))
        || file.contains(QLatin1Char('\\')))
        return {};
    QStringList folders = m_mediaPath;
    folders << QDir::currentPath();
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(file);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void CHalvaneView::SetBackground(bool reshow, const QByteArray& file, bool mode)
{
    m_pictureCover.fill(0);
    m_pictures.clear();
    if (mode != m_options.backgroundMode && m_primary && m_profile)
        m_profile->writeInt("Options Section", "Background", mode);
    const bool sameFile = file == m_options.backgroundFile && !m_originalBackground.isNull();
    m_options.backgroundFile = file;
    m_options.backgroundMode = mode;
    if (!sameFile) {
        m_originalBackground = QImage();
        const QString path = FindMediaFile(file);
        if (!path.isEmpty()) {
            QImageReader reader(path);
            reader.setDecideFormatFromContent(true);
            m_originalBackground = reader.read().convertToFormat(QImage::Format_RGB32);
        }
    }
    m_background = QImage();
    FitBackground();
    if (reshow) {
        m_canvasStale = true;
        update();
    }
}

void CHalvaneView::FitBackground()
{
    if (!m_options.backgroundMode) {
        m_background = QImage();
        return;
    }
    const QSize target = size().expandedTo(gridSize()).expandedTo(QSize(1, 1));
    if (m_originalBackground.isNull())
        m_background = QImage();
    else
        m_background = m_originalBackground.size() == target
            ? m_originalBackground
            : m_originalBackground.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int k = 0; k < m_pictures.size(); ++k)
        MergePicture(k);
}

void CHalvaneView::ShowPicture(const QByteArray& file, int left, int top, int right, int bottom,
                               int coverValue, std::optional<ColorRef> transparent)
{
    const int shift = m_doc->screen.statusLineMode ? 1 : 0;
    PictureSpot spot{file, CellRect{left, top + shift, right, bottom + shift}.normalized(),
                     coverValue, transparent};
    if (FindMediaFile(file).isEmpty())
        return;
    // More than MaxPictures are shown but not remembered.
    m_pictures.append(spot);
    if (m_options.backgroundMode)
        MergePicture(int(m_pictures.size()) - 1);
    if (m_pictures.size() > MaxPictures)
        m_pictures.removeLast();
}

void CHalvaneView::MergePicture(int index)
{
    const PictureSpot& spot = m_pictures[index];
    QImage picture(FindMediaFile(spot.file));
    if (picture.isNull())
        return;
    ScreenModel& s = m_doc->screen;
    for (int row = std::max(0, spot.rect.top); row < std::min(spot.rect.bottom, int(ScreenModel::MaxRows)); ++row)
        for (int col = std::max(0, spot.rect.left); col < std::min(spot.rect.right, int(ScreenModel::MaxCols)); ++col) {
            m_pictureCover[ScreenModel::index(col, row)] = uchar(std::clamp(spot.cover, 1, 255));
            s.markChanged(col, row);
        }
    if (m_background.isNull()) {
        m_background = QImage(size().expandedTo(gridSize()).expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        m_background.fill(ToQColor(m_tables.NormalBackground()));
    }
    const QRect target = CellRectToPixels(spot.rect);
    const QImage scaled = picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    const QRgb skip = spot.transparent ? ToQColor(*spot.transparent).rgb() : 0;
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x) {
            const QRgb px = scaled.pixel(x, y);
            const QPoint at = target.topLeft() + QPoint(x, y);
            if ((spot.transparent && (px & 0xFFFFFF) == (skip & 0xFFFFFF)) || !m_background.rect().contains(at))
                continue;
            m_background.setPixel(at, px);
        }
    ScheduleRepaint(2000);
}

void CHalvaneView::DrawHotSpotPicture(QPainter& p, int row, int start, const QRect& run)
{
    const HotSpot* hotSpot = m_doc->hotSpots.RectAt(start, row);
    if (!hotSpot || hotSpot->picture.isEmpty())
        return;
    auto it = m_hotSpotPictures.find(hotSpot->picture);
    if (it == m_hotSpotPictures.end()) {
        const QString name = QString::fromLocal8Bit(hotSpot->picture);
        // The picture is a file of the current folder, never a path.
        QImage image;
        if (!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != ".."
            && name != ".")
            image.load(QDir::current().filePath(name));
        it = m_hotSpotPictures.insert(hotSpot->picture, image);
    }
    if (it->isNull())
        return;
    QRect area;
    if (hotSpot->picture == "torv20.png") {
        const int left = run.left() - 4 * run.width();
        area = QRect(QPoint(left, run.top()), run.bottomRight());
    } else {
        const int left = run.left() - run.width();
        area = QRect(QPoint(left, run.top()), run.bottomRight()).adjusted(4, 3, -4, -3);
    }
    p.drawImage(area, *it);
    p.fillRect(QRect(area.left(), run.top() - 2, area.width(), 1), Qt::black);
    p.fillRect(QRect(area.left(), run.bottom() + 1, area.width(), 1), Qt::black);
}
