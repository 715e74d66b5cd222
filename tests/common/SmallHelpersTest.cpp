/*
 * Covers three unrelated helpers: joining a name to the current directory, fitting a picture to a
 * size, and asking whether PDF files have a registered handler.
 */
#include "Registry.h"
#include "SmallHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(MakeCurrentDirPath, JoinsNameWithoutLeadingSeparators)
{
    const QByteArray cwd = QDir::currentPath().toLocal8Bit();
    EXPECT_EQ(MakeCurrentDirPath("file.txt"), cwd + "/file.txt");
    // Backslashes become slashes, and leading separators go, so that even an absolute name ends up
    // below the current directory.
    EXPECT_EQ(MakeCurrentDirPath("\\\\share\\file.txt"), cwd + "/share/file.txt");
    EXPECT_EQ(MakeCurrentDirPath("/abs"), cwd + "/abs");
}

TEST(FitBitmap, ResamplesOrCentres)
{
    struct Case
    {
        QSize picture;
        bool grow, shrink, fill;
        QSize resultSize;
        QRect result;
    } cases[] = {
        {{10, 10}, true, false, false, {40, 20}, QRect()},            // narrower, grow: resampled
        {{80, 10}, false, true, false, {40, 20}, QRect()},            // wider, shrink: resampled
        {{10, 10}, false, false, false, {40, 20}, QRect(15, 5, 10, 10)}, // centred, no fill
        {{10, 10}, false, false, true, {40, 20}, QRect()},            // centred on fill
        {{80, 10}, false, false, false, {40, 20}, QRect()},           // wider, cropped
    };
    for (const Case& c : cases) {
        QImage image(c.picture, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // The image is changed in place. The returned rectangle is where the picture lies when the
        // border around it was left unfilled: (40 - 10) / 2 = 15 and (20 - 10) / 2 = 5. In the
        // other cases it is empty.
        const QRect r = FitBitmap(image, 40, 20, c.grow, c.shrink, c.fill, Qt::blue);
        EXPECT_EQ(image.size(), c.resultSize);
        EXPECT_EQ(r, c.result);
    }
    QImage image(QSize(10, 10), QImage::Format_ARGB32);
    image.fill(Qt::red);
    FitBitmap(image, 40, 20, false, false, true, Qt::blue);
    // The picture covers 15 to 24 across and 5 to 14 down, so the corner shows the fill and (20,
    // 10) the picture.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(20, 10), QColor(Qt::red));
}

TEST(IsPdfRegistered, FollowsRegistryKey)
{
    QTemporaryDir dir;
    // Points the registry at a temporary file, and has to come before the first query.
    qputenv("BRINDLEPAX_REGISTRY", QFile::encodeName(dir.filePath("registry.ini")));
    const bool before = IsPdfRegistered(); // may be true through the desktop's MIME defaults
    Registry::user().createKey("HKEY_CLASSES_ROOT\\.pdf");
    EXPECT_TRUE(IsPdfRegistered());
    Registry::user().deleteKey("HKEY_CLASSES_ROOT\\.pdf");
    // Compared with the earlier answer and not with false, since the desktop may register PDF by
    // itself.
    EXPECT_EQ(IsPdfRegistered(), before);
}
