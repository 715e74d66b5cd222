// PostScript pages for PostScript print queues, read back by Ghostscript;
// the base-85 encoding of their image data; and which queues take
// PostScript, by their PPD.
#include "Ghostscript.h"

#include <PostScriptPages.h>
#include <PrinterFormat.h>

#include <gtest/gtest.h>

namespace {

TEST(PostScriptPages, Ascii85)
{
    struct Case { QByteArray bytes; QByteArray text; };
    // A full group of four bytes gives five characters, and a last group of n bytes gives n + 1:
    // "sure." is 4 + 1 bytes, so 5 + 2 characters. Four zero bytes shorten to z, but a short group
    // may not, so three zero bytes are written out as four exclamation marks.
    const Case cases[] = {
        {"", "~>\n"},
        {"Man ", "9jqo^~>\n"},
        {"M", "9`~>\n"},
        {"sure.", "F*2M7/c~>\n"},
        {QByteArray(4, '\0'), "z~>\n"},
        {QByteArray(3, '\0'), "!!!!~>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(PostScriptPages::Ascii85(c.bytes), c.text);
    }
    // Long data breaks into lines of 75 characters.
    const QByteArrayList lines = PostScriptPages::Ascii85(QByteArray(200, 'x')).split('\n');
    // 200 bytes make 50 groups, or 250 characters, which is enough to fill the first line.
    EXPECT_EQ(lines.first().size(), 75);
}

TEST(PostScriptPages, PagesShowTheirImagesWhereTheyArePlaced)
{
    if (!ghostscriptInstalled())
        GTEST_SKIP() << "Ghostscript is not installed";
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage grey(10, 10, QImage::Format_Grayscale8);
    grey.fill(100);
    // The line break in the title has to become a space, because a %%Title comment ends where its
    // line ends.
    PostScriptPages pages(QStringLiteral("Consent\nform"), QSizeF(612, 792));
    pages.BeginPage();
    // The 40 by 20 pixels are stretched to 80 by 40 points; y is counted from the top of the page.
    pages.Image(QRectF(18, 36, 80, 40), red);
    pages.BeginPage();
    pages.Image(QRectF(100, 200, 50, 50), grey);
    pages.BeginPage(); // a blank page: a selection without a crop rectangle
    const QByteArray program = pages.Finish();
    EXPECT_TRUE(program.startsWith("%!PS-Adobe-3.0\n%%Title: Consent form\n"));
    EXPECT_TRUE(program.contains("\n%%Pages: 3\n"));

    const QList<QImage> rendered = renderPostScript(program);
    ASSERT_EQ(rendered.size(), 3);
    EXPECT_EQ(rendered[0].size(), QSize(612, 792));
    // The rendering has one pixel per point. (58, 56) is the middle of the red rectangle, which
    // spans x 18 to 98 and y 36 to 76, and (58, 80) lies just below it, so an upside-down page
    // would fail here.
    EXPECT_EQ(QColor(rendered[0].pixel(58, 56)), QColor(Qt::red));
    EXPECT_EQ(QColor(rendered[0].pixel(10, 10)), QColor(Qt::white));
    EXPECT_EQ(QColor(rendered[0].pixel(58, 80)), QColor(Qt::white));
    EXPECT_EQ(qGray(rendered[1].pixel(125, 225)), 100);
    EXPECT_EQ(QColor(rendered[1].pixel(90, 225)), QColor(Qt::white));
    EXPECT_EQ(QColor(rendered[2].pixel(300, 400)), QColor(Qt::white));
}

TEST(PrinterFormat, ThePpdTellsWhetherTheQueueTakesPostScript)
{
    struct Case { const char* name; QByteArray ppd; PrinterFormat format; };
    // The rows below add one filter line to this head, so that line alone decides between them.
    const QByteArray head = "*PPD-Adobe: \"4.3\"\n*ModelName: \"Ward\"\n*LanguageLevel: \"3\"\n";
    const Case cases[] = {
        {"no PPD", "", PrinterFormat::Pdf},
        {"a PostScript printer names no filter", head, PrinterFormat::PostScript},
        {"a filter makes the printer's language", head + "*cupsFilter: \"application/vnd.cups-raster 0 rastertoward\"\n",
         PrinterFormat::Pdf},
        {"a filter that ends in PostScript",
         head + "*cupsFilter2: \"application/vnd.cups-postscript application/postscript 0 -\"\n",
         PrinterFormat::PostScript},
        {"a filter that ends in raster",
         head + "*cupsFilter2: \"image/pwg-raster image/pwg-raster 0 -\"\n", PrinterFormat::Pdf},
        {"the tests' own PostScript printer", [] {
             // A file that cannot be opened gives an empty PPD, which counts as Pdf, so this row
             // then fails instead of passing unnoticed.
             QFile file(QStringLiteral(BP_TEST_DATA "/scanner/ward-postscript.ppd"));
             return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
         }(), PrinterFormat::PostScript},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatOfPpd(c.ppd), c.format);
    }
}

} // namespace
