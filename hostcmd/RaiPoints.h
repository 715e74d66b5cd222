#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>

// The points of the RAI dialog: up to 26 marks A to Z on a picture, read
// from and written to a text file (a header line, then "%03d %03d" lines
// with y counted upwards from the bottom row 479). File coordinates run
// 0 to 479 where the picture shows 580 pixels.
class RaiPoints
{
public:
    static constexpr int MaxPoints = 26;
    static constexpr int Margin = 10;
    static constexpr int RemoveDistanceSquared = 150;

    enum LoadResult { NoFile, NoHeader, Loaded };
    enum ClickResult { Ignored, Added, Removed };

    // 0 gives 3, 26 and more give 26, negative is read-only.
    explicit RaiPoints(int maxPoints);

    bool readOnly() const { return m_readOnly; }
    int maxPoints() const { return m_max; }

    // The dialog's client size before and after it was shrunk to the
    // screen (both 1 when not shrunk).
    void SetScale(int initialWidth, int initialHeight, int shownWidth, int shownHeight);

    LoadResult Load(const QString& file);
    bool Save(const QString& file) const;
    const QByteArray& header() const { return m_header; }

    // A click on the picture of this size, in picture pixels.
    ClickResult Click(QPoint at, int pictureWidth, int pictureHeight);
    void Clear() { m_points.clear(); }
    void StartOver() { m_points = m_loaded; }
    const QList<QPoint>& points() const { return m_points; }

    QPoint ToPicture(QPoint file) const;
    QPoint ToFile(QPoint picture) const;

private:
    // A point where one was loaded keeps the file coordinates it came with.
    QPoint FileOf(QPoint picture) const;

    int m_max;
    bool m_readOnly;
    int m_initialWidth = 1;
    int m_initialHeight = 1;
    int m_shownWidth = 1;
    int m_shownHeight = 1;
    QByteArray m_header;
    QList<QPoint> m_points;
    QList<QPoint> m_loaded;
    QList<QPoint> m_loadedFile;
};
