// Text put together from glyph pictures on the canvas gives the pixels
// drawing the glyphs gives: over a background picture of the normal colour
// the same screen is drawn glyph by glyph.
#include "ViewFixture.h"

#include <QTemporaryDir>

namespace {

struct Screen
{
    const char* name;
    QByteArray setup;
    CellRect zone; // a text-size zone of size 2, or empty
};

class GlyphPictures : public testing::TestWithParam<Screen>
{
};

QByteArray EveryCharacter(int rows)
{
    QByteArray out;
    char c = ' ';
    for (int row = 1; row <= rows; ++row) {
        out += At(row, 0);
        for (int col = 0; col < 79; ++col) {
            out += c;
            c = c == '~' ? ' ' : char(c + 1);
        }
    }
    return out;
}

TEST_P(GlyphPictures, GiveThePixelsOfGlyphs)
{
    ViewFixture f;
    f.Feed(GetParam().setup);
    f.view->resize(f.view->cellGeometry().gridSize());
    if (!GetParam().zone.isEmpty())
        f.doc.terminal().AddTextSizeZone(GetParam().zone, 2);
    // Normal and underlined text on the normal background, reversed text
    // on another.
    f.Feed(EveryCharacter(12) + At(14, 0) + Attr('8') + "Underlined gjpqy" + Attr('4')
           + " Reverse WMW " + Attr('0') + "@#%&");
    const QImage fromPictures = f.Shot();

    QTemporaryDir dir;
    QImage plain(f.view->size(), QImage::Format_RGB32);
    plain.fill(ToQColor(f.view->attributeTables().NormalBackground()));
    ASSERT_TRUE(plain.save(dir.filePath("plain.png")));
    f.view->screenPictures().SetMediaSearchPath({dir.path()});
    f.view->screenPictures().SetBackground(true, "plain.png", true);
    ASSERT_TRUE(f.view->screenPictures().hasBackgroundPicture());
    const QImage fromGlyphs = f.Shot();

    ASSERT_EQ(fromPictures.size(), fromGlyphs.size());
    EXPECT_TRUE(fromPictures == fromGlyphs);
}

INSTANTIATE_TEST_SUITE_P(Screens, GlyphPictures,
                         testing::Values(Screen{"columns80", {}, {}},
                                         Screen{"columns132", "\x1b`;", {}},
                                         Screen{"doubleSize", {}, CellRect{0, 2, 40, 8}}),
                         [](const testing::TestParamInfo<Screen>& info) { return info.param.name; });

} // namespace
