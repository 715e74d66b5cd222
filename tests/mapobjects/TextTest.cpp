/*
 * Checks the text object from loading to painting, and the placeholder that takes the place of a
 * class the factory does not know. Records are written by hand for the current version 13 and for
 * older layouts, then loaded and compared field by field. The paint tests draw into an image and
 * count or locate pixels of a known colour instead of comparing whole pictures. The tests of
 * default fonts and colours work on global lists that must be restored afterwards.
 */
#include <gtest/gtest.h>

#include "ArchiveHelpers.h"
#include "DefaultColors.h"
#include "DefaultFonts.h"
#include "LvText.h"
#include "LvUnknown.h"
#include "MapObjectFactory.h"
#include "LvObList.h"
#include "MapFakes.h"
#include "MapFixtures.h"
#include "PaintHelpers.h"

namespace {

QByteArray textRecord(const TextFields& t, CommonFields c = {})
{
    ByteBuilder b;
    BeginRecord(b, c);
    RectPart(b, 1, 0x00FFFFFF);
    TextPart13(b, t);
    return b.Close().bytes;
}

// A text part of an old class version, by hand.
QByteArray oldTextRecord(int version, int clickflag = 0)
{
    // The click option of 0 and weight of 3 differ from what some versions are expected to end up
    // with, so a test can tell whether the text part has overridden the common part.
    CommonFields c;
    c.clickoption = 0;
    c.weight = 3;
    ByteBuilder b;
    BeginRecord(b, c);
    RectPart(b, 0, 0x00FFFFFF);
    b.Open().Int(version).Str("Old text").Font(-12, 400, "Arial");
    // Each version keeps the fields of those before it and appends its own, so version 7 writes
    // all four groups.
    if (version >= 4)
        b.Ints({0, 0});
    if (version >= 5)
        b.Ints({1, 0x000000FF, 1});
    if (version >= 6)
        b.Int(clickflag);
    if (version >= 7)
        b.Ints({0, 0x0000FF00});
    return b.Close().Close().bytes;
}

// Without fill or frame the only ink in the image comes from the letters. The saved colour must
// equal the text colour, because enabling the object again restores the colour from it.
CLvText paintable()
{
    CLvText t;
    t.rect = {0, 0, 200, 60};
    t.transparent = 1;
    t.weight = 0;
    t.hastext = 1;
    t.text = "MMMM";
    t.logFont.height = -30;
    t.textcolor = MakeColorRef(0, 128, 0);
    t.savedTextColor = t.textcolor;
    return t;
}

// Bounding box of the pixels that match the ink exactly, ignoring alpha. Blended edge pixels of
// the letters are left out, and without a match the result is a null rectangle.
QRect inkBounds(const QImage& image, QRgb ink)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (ink & 0xFFFFFF))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(TextArea, Version13Record)
{
    TextFields t;
    t.clickflag = 1; // the writer stores the common click option here
    CommonFields c;
    // An empty description is replaced on loading by the text, which is why Hello is expected
    // further down.
    c.description = "";
    const QByteArray bytes = textRecord(t, c);
    CLvText text;
    EXPECT_EQ(ReadRecord(bytes, text), bytes.size());
    EXPECT_EQ(text.text, "Hello");
    EXPECT_EQ(text.logFont.height, -12);
    EXPECT_EQ(text.logFont.weight, 700);
    EXPECT_EQ(text.horzalign, 1);
    EXPECT_EQ(text.vertalign, 2);
    EXPECT_EQ(text.textcolor, 0x000000FFu);
    EXPECT_EQ(text.savedTextColor, 0x000000FFu);
    EXPECT_EQ(text.taweight, 2);
    EXPECT_EQ(text.changecolormouse, 1);
    EXPECT_EQ(text.savedChangeColor, 1);
    EXPECT_EQ(text.mouseOverColor, 0x0000FF00u);
    EXPECT_EQ(text.sendmoevent, 1);
    EXPECT_EQ(text.mobgcolor, 0x00EEEEEEu);
    EXPECT_EQ(text.mobdcolor, 0x00111111u);
    EXPECT_EQ(text.changemobd, 0);
    EXPECT_EQ(text.sendhovertabs, 0);
    EXPECT_EQ(text.clickoption, 1); // the common part's
    EXPECT_EQ(text.description, "Hello");
    // The stored record cannot equal the one read, as the description has been filled in. The
    // expected bytes are therefore built again with Hello as the description.
    EXPECT_EQ(WriteRecord(text).toHex(), textRecord(t, [] {
                                              CommonFields k;
                                              k.description = "Hello";
                                              return k;
                                          }()).toHex());
}

TEST(TextArea, OldClassVersions)
{
    {
        CLvText t;
        ReadRecord(oldTextRecord(4), t);
        EXPECT_EQ(t.hastext, 1);
        // The common part says 3, but a version 4 text loses its frame and becomes transparent.
        EXPECT_EQ(t.weight, 0);
        EXPECT_EQ(t.transparent, 1);
        EXPECT_EQ(t.textcolor, 0x00123456u);
        // Enabling keeps the loaded colour of an old record.
        t.accessLevel = 2;
        t.Enable(1);
        EXPECT_EQ(t.textcolor, 0x00123456u);
        const QImage image = Paint(t, false, {200, 100});
        // The colour value holds blue, green and red from high to low byte, so 0x00123456 is red
        // 0x56, green 0x34, blue 0x12. The tolerance of 24 allows for smoothed letters.
        EXPECT_GT(CountPixelsNear(image, qRgb(0x56, 0x34, 0x12), 24), 0);
        // No frame and no fill: the rectangle's corners stay white.
        EXPECT_EQ(image.pixel(10, 20) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(image.pixel(109, 69) & 0xFFFFFF, 0xFFFFFFu);
    }
    {
        CLvText t;
        ReadRecord(oldTextRecord(6, 1), t);
        // The common part holds 0, so the 1 can only come from the flag in the version 6 text
        // part.
        EXPECT_EQ(t.clickoption, 1);
        EXPECT_EQ(t.hastext, 1);
        EXPECT_EQ(t.weight, 3);
    }
    {
        CLvText t;
        ReadRecord(oldTextRecord(7, 1), t); // read but not used from version 7
        EXPECT_EQ(t.clickoption, 0);
    }
}

TEST(TextArea, EmptyFaceNameGetsTheDefaultFont)
{
    TextFields t;
    t.face = "";
    t.height = -40;
    CLvText text;
    ReadRecord(textRecord(t), text);
    EXPECT_STREQ(text.logFont.faceName, "Arial");
    // The stored height of -40 is dropped along with the empty name: the whole font is replaced,
    // not just its face.
    EXPECT_EQ(text.logFont.height, -13);
    EXPECT_EQ(text.logFont.weight, 400);
    EXPECT_EQ(text.logFont.pitchAndFamily, 34);
}

TEST(TextArea, NamedFontAndColours)
{
    // Both lists are global and are read while records load, so they are saved here and put back
    // at the end to keep other tests unaffected.
    const QList<CDefaultColors> savedColors = theDefaultColors;
    const QList<CDefaultFonts> savedFonts = theDefaultFonts;
    theDefaultColors = {CDefaultColors(0, "Zero", 0x00010101), CDefaultColors(1, "One", 0x00020202)};
    LogFont courier;
    courier.height = -20;
    std::strcpy(courier.faceName, "Courier New");
    CDefaultFonts named;
    // The last argument is the index of the font's colour, here entry 1, so the text turns
    // 0x00020202 and not the colour in its record.
    named.Set(0, "Label", courier, 1);
    theDefaultFonts = {named};

    TextFields t;
    t.defaultfont = 0;
    t.defmobg = 0;
    // No default colour has index 5, so the border colour stored in the record, 0x00111111, is
    // kept.
    t.defmobd = 5;
    CLvText text;
    ReadRecord(textRecord(t), text);
    EXPECT_STREQ(text.logFont.faceName, "Courier New");
    EXPECT_EQ(text.textcolor, 0x00020202u);
    EXPECT_EQ(text.mobgcolor, 0x00010101u);
    EXPECT_EQ(text.mobdcolor, 0x00111111u);

    CLvText optioned;
    // Option 6 picks a default font by index, and its font applies at once without any loading.
    // Option 1, the frame, is handled as for a plain rectangle.
    optioned.SetOption("60");
    EXPECT_EQ(optioned.defaultfont, 0);
    EXPECT_STREQ(optioned.logFont.faceName, "Courier New");
    optioned.SetOption("41");
    EXPECT_EQ(optioned.sendmoevent, 1);
    optioned.SetOption("10");
    EXPECT_EQ(optioned.weight, 0);

    theDefaultColors = savedColors;
    theDefaultFonts = savedFonts;
}

TEST(TextArea, HostOperations)
{
    FakeMapView view;
    CLvText t;
    t.view = &view;
    t.text = "same";
    // The result tells whether anything changed, so setting the same text again gives 0.
    EXPECT_EQ(t.SetText("same", 0), 0);
    EXPECT_EQ(t.SetText("new", 1), 1);
    EXPECT_EQ(t.text, "new");

    // The last argument is a mask of the colours to set. With 0 nothing is set and the palette is
    // left alone, and with 7 all three are. Repeating the call with equal colours returns 0.
    EXPECT_EQ(t.SetColors(1, 2, 3, 0), 0);
    EXPECT_EQ(view.paletteRealized, 0);
    EXPECT_EQ(t.SetColors(1, 2, 3, 7), 1);
    EXPECT_EQ(view.paletteRealized, 1);
    EXPECT_EQ(t.textcolor, 1u);
    EXPECT_EQ(t.bgcolor, 2u);
    EXPECT_EQ(t.color, 3u);
    EXPECT_EQ(t.SetColors(1, 2, 3, 7), 0);

    ColorRef fore = 0, back = 0, third = 0;
    t.transparent = 1;
    t.weight = 0;
    // The result is a mask of the colours in use: 1 for the text, 2 more for a fill and 4 more for
    // a frame, which gives 1, 3 and 7 here.
    EXPECT_EQ(t.GetColors(&fore, &back, &third), 1);
    t.transparent = 0;
    EXPECT_EQ(t.GetColors(&fore, &back, &third), 3);
    t.weight = 1;
    EXPECT_EQ(t.GetColors(&fore, &back, &third), 7);
    EXPECT_EQ(back, 2u);
    EXPECT_EQ(third, 3u);
}

TEST(TextArea, DescriptionFallsBackToTheText)
{
    CLvText t;
    t.text = "Shown";
    EXPECT_EQ(t.GetDescription(), "Shown");
    t.helptext = "Help";
    EXPECT_EQ(t.GetDescription(), "Help");
    t.description = "Desc";
    EXPECT_EQ(t.GetDescription(), "Desc");
    // The value stays the text itself, whatever the help text and description say.
    EXPECT_EQ(t.GetValue(), "Shown");
}

TEST(TextArea, DisabledLookAndMouseOver)
{
    CLvText t = paintable();
    t.accessLevel = 2;
    // Both fields are set because disabling clears the first and enabling copies it back from the
    // second.
    t.changecolormouse = t.savedChangeColor = 1;
    t.mouseOverColor = MakeColorRef(255, 0, 0);
    // Fill and frame look the same with and without the mouse, so the red found below can only be
    // the text.
    t.mobgcolor = t.bgcolor;
    t.mobdcolor = t.color;
    EXPECT_EQ(t.UpdateMouseOver(1), 1);
    EXPECT_TRUE(t.WantsHandCursor());
    t.changemobg = 0;
    t.changemobd = 0;
    EXPECT_GT(CountPixels(Paint(t), qRgb(255, 0, 0)), 0);

    t.Enable(0);
    EXPECT_EQ(t.textcolor, kDisabledTextColor);
    EXPECT_EQ(t.changecolormouse, 0);
    EXPECT_EQ(t.SetMouseOver(1), 0);
    const QImage grey = Paint(t);
    EXPECT_GT(CountPixels(grey, qRgb(0xAA, 0xAA, 0xAA)), 0);
    // Disabling must also end the mouse-over look that was on before.
    EXPECT_EQ(CountPixels(grey, qRgb(255, 0, 0)), 0);

    t.Enable(1);
    EXPECT_EQ(t.textcolor, MakeColorRef(0, 128, 0));
    EXPECT_EQ(t.changecolormouse, 1);
}

TEST(TextArea, VerticalAlignment)
{
    const QRgb ink = qRgb(0, 128, 0);
    CLvText t = paintable();
    t.rect = {0, 0, 200, 140};
    const QRect top = inkBounds(Paint(t), ink);
    t.vertalign = 1;
    const QRect middle = inkBounds(Paint(t), ink);
    t.vertalign = 2;
    const QRect bottom = inkBounds(Paint(t), ink);
    // The limits are loose on purpose of the font: letter height and spacing depend on the font
    // the machine supplies.
    EXPECT_LT(top.top(), 20);
    EXPECT_GT(middle.top(), top.top() + 30);
    EXPECT_GT(bottom.bottom(), 110);

    // A text taller than its rectangle stays at the top.
    CLvText tall = paintable();
    tall.rect = {0, 0, 200, 20};
    tall.vertalign = 2;
    tall.logFont.height = -40;
    const QRect moved = inkBounds(Paint(tall), ink);
    tall.vertalign = 0;
    // A 40-pixel font cannot fit a height of 20. Aligning it to the bottom would cut off its upper
    // part, so it must paint just as with top alignment.
    EXPECT_EQ(moved, inkBounds(Paint(tall), ink));
}

TEST(TextArea, ScalingGrowsToFitTheText)
{
    CLvText t = paintable();
    t.rect = {0, 0, 10, 20};
    t.ScaleToResolution(800, 600, 1600, 1200, 1);
    EXPECT_GT(t.rect.right, 19); // widened to the text, not just doubled
    CLvText empty = paintable();
    empty.text.clear();
    empty.rect = {0, 0, 10, 20};
    empty.ScaleToResolution(800, 600, 1600, 1200, 1);
    // Without text only the scaling by two remains, and each edge lands one short of double: 10
    // becomes 19 and 20 becomes 39.
    EXPECT_EQ(empty.rect, (MapRect{0, 0, 19, 39}));
}

TEST(UnknownObject, ShowsItsPlaceholderTextAsLoaded)
{
    // A record of a class this build does not know, over a black map.
    CommonFields c;
    c.left = 10;
    c.top = 10;
    c.right = 170;
    c.bottom = 50;
    c.weight = 1;
    c.color = 0;
    ByteBuilder b;
    // The list begins with its object count, then the class name is introduced before the object's
    // own data.
    b.Word(1).NewClass("CLvFuture");
    BeginRecord(b, c);
    b.Open().Int(7).Str("future data").Close().Close();
    CLvObList list;
    WithLoadArchive(b.bytes, [&](Archive& ar) { list.Load(ar); }, CreateMapObject);
    ASSERT_EQ(list.GetCount(), 1);
    CLvObject& u = *list.GetAt(0);
    // This must hold before the static_cast below, which does no check of its own.
    ASSERT_NE(dynamic_cast<CLvUnknown*>(&u), nullptr);
    EXPECT_EQ(QByteArray(u.GetClassName()), "CLvFuture");
    EXPECT_EQ(static_cast<CLvUnknown&>(u).text, "Unknown Object");
    // stored again, the record is the one read
    const QByteArray stored = WithStoreArchive([&](Archive& ar) { list.Store(ar); });
    // The placeholder has to keep the parts it cannot interpret, or saving a map would lose data
    // of the unknown class.
    EXPECT_EQ(stored.toHex(), b.bytes.toHex());

    QImage image(200, 80, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        MapDC dc{painter, false};
        u.Draw(dc);
    }
    // Two pixels in from each edge of the 160 by 40 rectangle, so the black frame is not counted
    // as text.
    const QRect inside(12, 12, 156, 36);
    const int white = CountPixels(image, qRgb(255, 255, 255), inside);
    const int ink = CountPixelsNear(image.copy(inside), qRgb(0, 0, 0), 100);
    // The map is black, so white can only come from the object's own fill. More than 156 * 36 / 2
    // = 2808 pixels are required, which leaves room for the letters.
    EXPECT_GT(white, inside.width() * inside.height() / 2); // an opaque light face
    EXPECT_GT(ink, 20);                                      // with dark text on it
    EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFF, 0u);             // nothing outside its rectangle
}
