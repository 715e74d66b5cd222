#pragma once

#include "CellRect.h"
#include "Gdi.h"
#include "ScreenModel.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QStringList>
#include <array>
#include <optional>

class CHalvaneView;

// The pictures of a terminal view: the background picture stretched over
// the view, the pictures the host shows over screen areas (merged into the
// background, their cells covered), and the pictures of hot spots. Picture
// names come from the host and are files of the picture search path or the
// current folder, never paths.
class ScreenPictures : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxPictures = 20;
    // A picture shown over the screen.
    struct PictureSpot
    {
        QByteArray file;
        CellRect rect;
        int cover = 0;
        std::optional<ColorRef> transparent;
    };

    explicit ScreenPictures(CHalvaneView& view);

    void SetMediaSearchPath(const QStringList& folders) { m_mediaPath = folders; }
    const QStringList& mediaSearchPath() const { return m_mediaPath; }
    // A picture file of the picture search path or the current folder; an
    // empty name when there is none (names that are paths are refused).
    QString FindMediaFile(const QByteArray& name) const;

    // The background picture's file and whether it shows; the shown
    // pictures go. reshow: draw the screen again.
    void SetBackground(bool reshow, const QByteArray& file, bool mode);
    void SetBackgroundFile(const QByteArray& file);
    void SetBackgroundMode(bool mode);
    void EnableBackground(bool mode) { SetBackgroundMode(mode); }
    void UseWallpaperMap() { SetBackgroundFile("wallpapr.map"); }
    void OnWallpaper() { UseWallpaperMap(); }
    bool GetBackgroundMode() const;
    bool hasBackgroundPicture() const { return !m_background.isNull(); }
    // The background as the view shows it (none: the normal background).
    const QImage& background() const { return m_background; }
    // Stretches the background to the view's size again and merges the
    // shown pictures into it.
    void FitBackground();

    // Shows a picture file over the cells (shifted below the label line);
    // coverValue > 0 covers their text. More than MaxPictures are shown but
    // not remembered.
    void ShowPicture(const QByteArray& file, int left, int top, int right, int bottom,
                     int coverValue, std::optional<ColorRef> transparent);
    // The pictures shown over the screen, in the order they came.
    const QList<PictureSpot>& pictures() const { return m_pictures; }
    // The cover value of a cell (ScreenModel::index); 0 where no picture is.
    unsigned char coverAt(int index) const { return m_cover[index]; }

    // The picture of a hot spot: a file of the current folder (null when
    // there is none), loaded once.
    const QImage& HotSpotPicture(const QByteArray& name) const;

signals:
    // The screen must be drawn again over the new background.
    void redrawNeeded();

private:
    void MergePicture(int index);
    QSize BackgroundSize() const;

    CHalvaneView& m_view;
    QStringList m_mediaPath;
    QImage m_originalBackground;
    QImage m_background;
    QList<PictureSpot> m_pictures;
    std::array<unsigned char, ScreenModel::CellCount> m_cover{};
    mutable QHash<QByteArray, QImage> m_hotSpotPictures;
};
