/*
 * Keeps the marked points in picture pixels and converts them from and to file coordinates. Load
 * fills a working list and two parallel lists that remember each loaded point in pixels and in
 * file form; clicks change only the working list. Save uses the remembered pair to write untouched
 * points back exactly. SetScale has to come before Load, as the pixels are computed while reading.
 */
#include "RaiPoints.h"

#include "HostArguments.h"

#include <QFile>
#include <algorithm>

RaiPoints::RaiPoints(int maxPoints)
    : m_max(maxPoints == 0 ? 3 : std::min(maxPoints, MaxPoints)), m_readOnly(maxPoints < 0)
{
}

void RaiPoints::SetScale(int initialWidth, int initialHeight, int shownWidth, int shownHeight)
{
    // These sizes end up in the denominators of ToPicture and ToFile, so none may be 0.
    m_initialWidth = std::max(1, initialWidth);
    m_initialHeight = std::max(1, initialHeight);
    m_shownWidth = std::max(1, shownWidth);
    m_shownHeight = std::max(1, shownHeight);
}

// Clears the old points first, so a failed load leaves none. Reading stops after 26 points or at
// the first line of six characters or fewer, as "100 200" needs seven. The user's own limit is not
// applied here; it only blocks adding.
RaiPoints::LoadResult RaiPoints::Load(const QString& file)
{
    m_points.clear();
    m_loaded.clear();
    m_loadedFile.clear();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return NoFile;
    if (f.atEnd())
        return NoHeader;
    m_header = f.readLine();
    while (m_header.endsWith('\n') || m_header.endsWith('\r'))
        m_header.chop(1);
    while (!f.atEnd() && m_loaded.size() < MaxPoints) {
        QByteArray line = f.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (line.size() <= 6)
            break;
        m_loadedFile.append({HostArguments::Number(line.left(3)), HostArguments::Number(line.mid(4, 3))});
        m_loaded.append(ToPicture(m_loadedFile.last()));
    }
    m_points = m_loaded;
    return Loaded;
}

bool RaiPoints::Save(const QString& file) const
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray text = m_header + '\n';
    for (const QPoint& p : m_points) {
        const QPoint at = FileOf(p);
        // Pads with zeros to three digits: 5 and 42 become "005 042".
        text += QByteArray::number(at.x()).rightJustified(3, '0') + ' '
              + QByteArray::number(at.y()).rightJustified(3, '0') + '\n';
    }
    return f.write(text) == text.size();
}

RaiPoints::ClickResult RaiPoints::Click(QPoint at, int pictureWidth, int pictureHeight)
{
    if (m_readOnly)
        return Ignored;
    // Pulls the click inside the margin: on a 580-pixel picture x = 2 becomes 10 and x = 579
    // becomes 570.
    const int x = std::min(std::max(at.x(), Margin), pictureWidth - Margin);
    const int y = std::min(std::max(at.y(), Margin), pictureHeight - Margin);
    for (qsizetype i = 0; i < m_points.size(); ++i) {
        const int dx = m_points[i].x() - x;
        const int dy = m_points[i].y() - y;
        // Within about 12 pixels the click removes a point (144 is below 150, 169 is not). This is
        // tested before the limit, so a full set can still lose points.
        if (dx * dx + dy * dy < RemoveDistanceSquared) {
            m_points.removeAt(i);
            return Removed;
        }
    }
    if (m_points.size() >= m_max)
        return Ignored;
    m_points.append({x, y});
    return Added;
}

namespace {

// value × numerator / denominator, to the nearest whole number: a point
// taken to the picture and back lands where it was.
int Scaled(qint64 value, qint64 numerator, qint64 denominator)
{
    const qint64 product = value * numerator;
    const qint64 half = denominator / 2;
    // Division truncates towards zero, so half the denominator is added or subtracted by sign.
    // Unshrunk, 100 gives 58240 / 480 = 121, and back 58370 / 580 = 100.
    return int(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

} // namespace

QPoint RaiPoints::ToPicture(QPoint file) const
{
    return {Scaled(file.x(), qint64(m_shownWidth) * 580, qint64(m_initialWidth) * 480),
            Scaled(479 - file.y(), qint64(m_shownHeight) * 580, qint64(m_initialHeight) * 480)};
}

QPoint RaiPoints::ToFile(QPoint picture) const
{
    return {Scaled(picture.x(), qint64(m_initialWidth) * 480, qint64(m_shownWidth) * 580),
            479 - Scaled(picture.y(), qint64(m_initialHeight) * 480, qint64(m_shownHeight) * 580)};
}

QPoint RaiPoints::FileOf(QPoint picture) const
{
    // On a shrunk picture several file coordinates can share a pixel, so converting back could
    // shift a point that was never moved.
    const qsizetype loaded = m_loaded.indexOf(picture);
    return loaded >= 0 ? m_loadedFile[loaded] : ToFile(picture);
}
