// The date stamp: its text, its place and its background.
#include <PageStamp.h>

#include <gtest/gtest.h>

namespace {

// Counts exact matches only: blended pixels at the edges of the letters are left out, and the
// colour has to be opaque, as qRgb makes it.
int countPixels(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

TEST(PageStamp, TheLineIsDateTimeAndText)
{
    struct Case { QDateTime when; const char* text; const char* line; };
    // The second row has 59 seconds, which are dropped without rounding up the minute, and an
    // empty text, which still leaves the space after the time.
    const Case cases[] = {
        {QDateTime(QDate(2026, 3, 4), QTime(5, 6)), "Ward 4", "03/04/2026 05:06 Ward 4"},
        {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), "", "12/31/1999 23:59 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stampLine(c.when, QString::fromLatin1(c.text)).toStdString(), c.line);
}

TEST(PageStamp, DrawnGreyAtTheBottomLeftOnItsBackground)
{
    QImage black(300, 80, QImage::Format_RGB32);
    black.fill(Qt::black);
    const QImage transparent = stamped(black, QStringLiteral("03/04/2026 05:06 Ward 4"), true);
    const QImage opaque = stamped(black, QStringLiteral("03/04/2026 05:06 Ward 4"), false);
    // On a black page white can come only from the stamp's background, so finding none means that
    // the page shows through.
    EXPECT_EQ(countPixels(transparent, qRgb(255, 255, 255)), 0);
    EXPECT_GT(countPixels(opaque, qRgb(255, 255, 255)), 0);
    EXPECT_GT(countPixels(transparent, qRgb(128, 128, 128)), 0);
    // Nothing is drawn in the upper part or at the right.
    EXPECT_EQ(countPixels(transparent.copy(0, 0, 300, 40), qRgb(0, 0, 0)), 300 * 40);
    // The background ends with the short text and does not run across the page: the last 20
    // columns stay black.
    EXPECT_EQ(countPixels(opaque.copy(280, 0, 20, 80), qRgb(0, 0, 0)), 20 * 80);
    // The page keeps its form.
    QImage grey(300, 80, QImage::Format_Grayscale8);
    grey.fill(0);
    EXPECT_EQ(stamped(grey, QStringLiteral("x"), true).format(), QImage::Format_Grayscale8);
}

} // namespace
