/*
 * Finds and loads picture files and composes them into one image that lies behind the screen's
 * text. The decoded background is kept unscaled in m_originalBackground, and FitBackground
 * stretches it afresh into m_background, so repeated resizing does not degrade it. The host's
 * pictures are then merged on top in the order they came, and m_cover records the cells they
 * occupy. SetBackground drops those pictures and starts over. Hot spot pictures stay apart in
 * their own cache.
 */
#include "ScreenPictures.h"

#include "HalvaneDoc.h"
#include "HalvaneView.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

ScreenPictures::ScreenPictures(CHalvaneView& view) : m_view(view)
{
}

QString ScreenPictures::FindMediaFile(const QByteArray& name) const
{
    const QString file = QString::fromLocal8Bit(name);
    // Names come from the host: a file of the search folders, never a path.
    if (file.isEmpty() || QDir::isAbsolutePath(file) || file.contains(QLatin1String(".."))
        || file.contains(QLatin1Char('\\')))
        return {};
    // The current folder comes last, so a file of the search path hides one of the same name
    // there.
    QStringList folders = m_mediaPath;
    folders << QDir::currentPath();
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(file);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void ScreenPictures::SetBackground(bool reshow, const QByteArray& file, bool mode)
{
    m_cover.fill(0);
    m_pictures.clear();
    ViewSettings& settings = m_view.settings();
    // Must be compared before SetBackgroundChoice replaces the stored name. An unchanged file is
    // not decoded again, but one that failed to load before is tried anew.
    const bool sameFile = file == settings.options().backgroundFile && !m_originalBackground.isNull();
    settings.SetBackgroundChoice(file, mode);
    if (!sameFile) {
        m_originalBackground = QImage();
        const QString path = FindMediaFile(file);
        if (!path.isEmpty()) {
            QImageReader reader(path);
            // The content decides the format, so a name such as wallpapr.map can hold any
            // supported picture type.
            reader.setDecideFormatFromContent(true);
            m_originalBackground = reader.read().convertToFormat(QImage::Format_RGB32);
        }
    }
    m_background = QImage();
    FitBackground();
    if (reshow)
        emit redrawNeeded();
}

void ScreenPictures::SetBackgroundFile(const QByteArray& file)
{
    SetBackground(true, file, GetBackgroundMode());
}

void ScreenPictures::SetBackgroundMode(bool mode)
{
    SetBackground(true, m_view.settings().options().backgroundFile, mode);
}

bool ScreenPictures::GetBackgroundMode() const
{
    return m_view.settings().options().backgroundMode;
}

QSize ScreenPictures::BackgroundSize() const
{
    // The larger of view and grid in each direction: a 600 by 500 view with a 640 by 400 grid
    // gives 640 by 500.
    return m_view.size().expandedTo(m_view.cellGeometry().gridSize()).expandedTo(QSize(1, 1));
}

void ScreenPictures::FitBackground()
{
    if (!GetBackgroundMode()) {
        m_background = QImage();
        return;
    }
    const QSize target = BackgroundSize();
    if (m_originalBackground.isNull())
        m_background = QImage();
    else
        m_background = m_originalBackground.size() == target
            ? m_originalBackground
            : m_originalBackground.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int k = 0; k < m_pictures.size(); ++k)
        MergePicture(k);
}

void ScreenPictures::ShowPicture(const QByteArray& file, int left, int top, int right, int bottom,
                                 int coverValue, std::optional<ColorRef> transparent)
{
    const int shift = m_view.GetDocument()->screen.statusLineMode ? 1 : 0;
    PictureSpot spot{file, CellRect{left, top + shift, right, bottom + shift}.normalized(),
                     coverValue, transparent};
    if (FindMediaFile(file).isEmpty())
        return;
    m_pictures.append(spot);
    // Merged before the limit is applied: a 21st picture gets into the background, then leaves the
    // list, and is gone once FitBackground rebuilds the image.
    if (GetBackgroundMode())
        MergePicture(int(m_pictures.size()) - 1);
    if (m_pictures.size() > MaxPictures)
        m_pictures.removeLast();
}

void ScreenPictures::MergePicture(int index)
{
    const PictureSpot& spot = m_pictures[index];
    QImage picture(FindMediaFile(spot.file));
    if (picture.isNull())
        return;
    ScreenModel& s = m_view.GetDocument()->screen;
    for (int row = std::max(0, spot.rect.top); row < std::min(spot.rect.bottom, int(ScreenModel::MaxRows)); ++row)
        for (int col = std::max(0, spot.rect.left); col < std::min(spot.rect.right, int(ScreenModel::MaxCols)); ++col) {
            // Kept within 1 to 255 because 0 means no picture in coverAt: 0 is stored as 1, and
            // 300 as 255 instead of wrapping to 44.
            m_cover[ScreenModel::index(col, row)] = uchar(std::clamp(spot.cover, 1, 255));
            s.markChanged(col, row);
        }
    // Without a background picture, the merged one needs a plain surface in the normal background
    // colour.
    if (m_background.isNull()) {
        m_background = QImage(BackgroundSize(), QImage::Format_RGB32);
        m_background.fill(ToQColor(m_view.attributeTables().NormalBackground()));
    }
    const QRect target = m_view.cellGeometry().CellRectToPixels(spot.rect);
    const QImage scaled = picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    const QRgb skip = spot.transparent ? ToQColor(*spot.transparent).rgb() : 0;
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x) {
            const QRgb px = scaled.pixel(x, y);
            const QPoint at = target.topLeft() + QPoint(x, y);
            // The mask leaves the alpha byte out of the colour comparison. Pixels outside the
            // image are skipped, as setPixel needs a valid position.
            if ((spot.transparent && (px & 0xFFFFFF) == (skip & 0xFFFFFF)) || !m_background.rect().contains(at))
                continue;
            m_background.setPixel(at, px);
        }
    m_view.ScheduleRepaint(2000);
}

const QImage& ScreenPictures::HotSpotPicture(const QByteArray& name) const
{
    auto it = m_hotSpotPictures.find(name);
    if (it == m_hotSpotPictures.end()) {
        const QString file = QString::fromLocal8Bit(name);
        // The picture is a file of the current folder, never a path.
        QImage image;
        if (!file.contains(QLatin1Char('/')) && !file.contains(QLatin1Char('\\')) && file != ".."
            && file != ".")
            image.load(QDir::current().filePath(file));
        // A null image is stored too, so a missing file is not looked for again on later paints.
        it = m_hotSpotPictures.insert(name, image);
    }
    return *it;
}
