/*
 * Checks the map button from its stored record through its settings to the painted window.
 * Hand-made records of many versions are read to see which fields each version holds and which
 * defaults fill the gaps. Plain object tests then cover captions, colours, access and state choice
 * without a window. The ButtonWindow tests create real windows on a fake view, which records sent
 * messages and default-button calls, and grab the widget to count pixels. Pictures arrive through
 * a request loop that fetchImages runs in place of the map.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

#include "ArchiveHelpers.h"
#include "LvButton.h"
#include "MapFakes.h"
#include "MapFixtures.h"
#include "ObjectXmlGolden.h"
#include "PaintHelpers.h"

namespace {

// The button's class part of a version, by hand, with the picture fields
// distinct per state so that a misplaced field shows.
QByteArray buttonRecord(int version, int bitmapbutton = 1, int drawborders = 0, CommonFields c = {})
{
    ByteBuilder b;
    BeginRecord(b, c);
    RectPart(b, 0, int(kButtonFaceColor)); // a button always loads the face colour
    b.Open().Int(version).Str("&Save && go");
    if (version >= 4)
        b.Int(bitmapbutton).Str("up.bmp").Str("down.bmp").Str("focus.bmp").Str("off.bmp");
    if (version >= 5)
        b.Int(1); // resolutuionopt
    if (version >= 6)
        b.Str("over.bmp");
    if (version >= 7)
        b.Int(drawborders);
    if (version >= 8)
        b.Int(0); // upraised
    if (version >= 9)
        for (int i = 0; i < 5; ++i)
            b.Ints({i % 2, 0x00FF00FF + i});
    if (version >= 10)
        b.Int(1); // transparentbt
    if (version >= 11)
        b.Int(1); // defaultbutton
    if (version >= 13)
        b.Int(0); // scalelarger of the up picture
    if (version >= 14) {
        // Starts at 1 because the up picture's two values were already written, its borders by
        // version 7 and its scalelarger by version 13. The pairs are scalelarger and drawborders
        // for the other four states.
        for (int i = 1; i < 5; ++i)
            b.Ints({i % 2, 1 - i % 2});
        // Five values per state: scalesmaller, the original width and height, filltransparency and
        // fillcolor. Adding i makes them differ, so state 3 has 643 by 483.
        for (int i = 0; i < 5; ++i)
            b.Ints({i % 2, 640 + i, 480 + i, 1 - i % 2, 0x00112233 + i});
    }
    if (version >= 15)
        b.Int(1); // usehighres
    if (version >= 16)
        b.Int(1); // sendmouseover
    if (version >= 17)
        b.Int(0); // sendhovertabs
    return b.Close().Close().bytes;
}

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Runs the map's picture fetching for the object, as the map does.
void fetchImages(CLvObject& object, FakeMapDocument& doc)
{
    // Each request hands out an empty buffer that goes back through OnImageData, and a null
    // request ends the loop. The result of FetchItem is not looked at, so a picture that was not
    // found is handed back as well.
    QByteArray name;
    int type = 0, option = 0;
    while (std::unique_ptr<QBuffer> file = object.GetNextImageRequest(&name, &type, &option)) {
        doc.FetchItem(name, *file, type, option);
        object.OnImageData(std::move(file));
    }
}

} // namespace

TEST(Button, Version17Record)
{
    const QByteArray bytes = buttonRecord(17);
    CLvButton b;
    EXPECT_EQ(ReadRecord(bytes, b), bytes.size());
    EXPECT_EQ(b.caption, "&Save && go");
    EXPECT_EQ(b.look.bitmapbutton, 1);
    EXPECT_EQ(b.imageFiles, (std::array<QByteArray, 5>{"up.bmp", "down.bmp", "focus.bmp", "off.bmp", "over.bmp"}));
    EXPECT_EQ(b.resolutuionopt, 1);
    EXPECT_EQ(b.look.upraised, 0);
    EXPECT_EQ(b.look.transparent, (std::array<int, 5>{0, 1, 0, 1, 0}));
    EXPECT_EQ(b.look.transcolor[4], 0x00FF00FFu + 4);
    EXPECT_EQ(b.look.transparentbt, 1);
    EXPECT_EQ(b.look.defaultbutton, 1);
    EXPECT_EQ(b.scalelarger, (std::array<int, 5>{0, 1, 0, 1, 0}));
    EXPECT_EQ(b.look.drawborders, (std::array<int, 5>{0, 0, 1, 0, 1}));
    EXPECT_EQ(b.scalesmaller, (std::array<int, 5>{0, 1, 0, 1, 0}));
    EXPECT_EQ(b.originalres[3], QPoint(643, 483));
    EXPECT_EQ(b.look.filltransparency[1], 0);
    EXPECT_EQ(b.look.fillcolor[2], 0x00112235u);
    EXPECT_EQ(b.usehighres, 1);
    EXPECT_EQ(b.sendmouseover, 1);
    EXPECT_EQ(b.sendhovertabs, 0);
    EXPECT_EQ(b.color, 0x00123456u); // kept from version 12 on
    EXPECT_EQ(b.bgcolor, kButtonFaceColor);
    // Writing must reproduce the version 17 bytes exactly, which also covers fields not compared
    // one by one above.
    EXPECT_EQ(WriteRecord(b).toHex(), bytes.toHex());
}

TEST(Button, OlderVersionsTakeDefaults)
{
    // The fields take their defaults until the version that stores them: upraised is 1 before
    // version 8, scalelarger of the up picture 1 before 13, and the resolution 1024 by 768 before
    // 14. With borders on, versions up to 13 drop the other states' file names; from 14 on they
    // stay, although the up picture has borders.
    const struct
    {
        int version;
        int drawborders;
        QByteArray downFile, overFile;
        int upraised, defaultbutton, scalelargerUp;
        ColorRef color;
        QPoint originalres;
    } cases[] = {
        {3, 0, "", "", 1, 0, 1, kButtonTextColor, {1024, 768}},
        {4, 0, "", "", 1, 0, 1, kButtonTextColor, {1024, 768}}, // borders by default
        {6, 0, "", "", 1, 0, 1, kButtonTextColor, {1024, 768}},
        {7, 1, "", "", 1, 0, 1, kButtonTextColor, {1024, 768}}, // borders: states derive from up
        {7, 0, "down.bmp", "over.bmp", 1, 0, 1, kButtonTextColor, {1024, 768}},
        {11, 0, "down.bmp", "over.bmp", 0, 1, 1, kButtonTextColor, {1024, 768}},
        {12, 0, "down.bmp", "over.bmp", 0, 1, 1, 0x00123456, {1024, 768}},
        {13, 1, "", "", 0, 1, 0, 0x00123456, {1024, 768}},
        {14, 1, "down.bmp", "over.bmp", 0, 1, 0, 0x00123456, {641, 481}},
    };
    for (const auto& t : cases) {
        const QByteArray bytes = buttonRecord(t.version, 1, t.drawborders);
        CLvButton b;
        EXPECT_EQ(ReadRecord(bytes, b), bytes.size()) << t.version;
        EXPECT_EQ(b.caption, "&Save && go");
        EXPECT_EQ(b.imageFiles[1], t.downFile) << t.version;
        EXPECT_EQ(b.imageFiles[4], t.overFile) << t.version;
        EXPECT_EQ(b.look.upraised, t.upraised) << t.version;
        EXPECT_EQ(b.look.defaultbutton, t.defaultbutton) << t.version;
        EXPECT_EQ(b.scalelarger[0], t.scalelargerUp) << t.version;
        EXPECT_EQ(b.color, t.color) << t.version;
        EXPECT_EQ(b.originalres[1], t.originalres) << t.version;
        EXPECT_EQ(b.bgcolor, kButtonFaceColor) << t.version;
        EXPECT_EQ(b.usehighres, 0) << t.version;
    }
}

TEST(Button, XmlMatchesItsGoldenText)
{
    CommonFields c;
    c.description = "";
    CLvButton text;
    ReadRecord(buttonRecord(17, 0, 1, c), text);
    CLvButton bitmap;
    ReadRecord(buttonRecord(17, 1, 0, c), bitmap);
    ExpectGolden("button.xml", ObjectXmlElement(text));
    ExpectGolden("bitmapbutton.xml", ObjectXmlElement(bitmap));
}

TEST(Button, HostSettings)
{
    CLvButton b;
    EXPECT_EQ(b.SetText("Button", 0), 0); // the same caption
    EXPECT_EQ(b.SetText("&Go", 0), 1);
    EXPECT_EQ(b.caption, "&Go");

    // Flag 1 applies the first colour and flag 2 the second; an argument whose flag is missing is
    // ignored, as the 0 in the third row is. The second row repeats the first and must report no
    // change. The rows build on each other, so their order matters.
    const struct
    {
        ColorRef fore, back;
        int flags;
        int changed;
        ColorRef color, bgcolor;
        int transparentbt;
    } colours[] = {
        {0x0000FF, 0, 1, 1, 0x0000FF, kButtonFaceColor, 0},
        {0x0000FF, 0, 1, 0, 0x0000FF, kButtonFaceColor, 0},
        {0, kNoColor, 2, 1, 0x0000FF, kNoColor, 1},     // no colour: a transparent face
        {0, 0x00FF00, 2, 1, 0x0000FF, 0x00FF00, 0},     // any other: opaque again
        {0x123456, 0x00FF00, 3, 1, 0x123456, 0x00FF00, 0},
    };
    for (const auto& t : colours) {
        EXPECT_EQ(b.SetColors(t.fore, t.back, 0, t.flags), t.changed);
        EXPECT_EQ(b.color, t.color);
        EXPECT_EQ(b.bgcolor, t.bgcolor);
        EXPECT_EQ(b.look.transparentbt, t.transparentbt);
    }
    ColorRef fore = 0, back = 0, third = 7;
    EXPECT_EQ(b.GetColors(&fore, &back, &third), 3);
    EXPECT_EQ(fore, 0x123456u);
    EXPECT_EQ(back, 0x00FF00u);

    const struct
    {
        // The description wins over the help text, and that over the caption. In a caption a
        // single ampersand is dropped, a double one becomes one, and one at the end disappears.
        QByteArray caption, helptext, description, shown;
    } descriptions[] = {
        {"&Save && go", "", "", "Save & go"},
        {"Plain", "", "", "Plain"},
        {"&Save", "help", "", "help"},
        {"&Save", "help", "desc", "desc"},
        {"end&", "", "", "end"},
    };
    for (const auto& t : descriptions) {
        CLvButton d;
        d.caption = t.caption;
        d.helptext = t.helptext;
        d.description = t.description;
        EXPECT_EQ(d.GetDescription(), t.shown) << t.caption.constData();
    }

    // Access levels 0 and 1 both disable the button but leave it visible.
    for (int level : {0, 1}) {
        CLvButton hidden;
        hidden.SetAccess(level);
        EXPECT_EQ(hidden.visibleNow, 1) << level; // never hidden by security
        EXPECT_EQ(hidden.enabledNow, 0) << level;
    }
    CLvButton exempt;
    exempt.securityexempt = 1;
    exempt.SetAccess(0);
    EXPECT_EQ(exempt.enabledNow, 1);

    CLvButton hover;
    // Returns 1 only when the state really changes, so the same call again gives 0.
    EXPECT_EQ(hover.SetMouseOver(1), 1);
    EXPECT_EQ(hover.SetMouseOver(1), 0);
}

// Fixture for tests that need a window. The buttons are held by pointer, so a reference from
// make() stays valid when the vector grows, and they are declared after the view so that they are
// destroyed before it.
class ButtonWindow : public ::testing::Test
{
protected:
    void SetUp() override { view.widget.resize(400, 300); }

    CLvButton& make(int id)
    {
        auto b = std::make_unique<CLvButton>();
        b->ID = id;
        b->rect = {10, 10, 110, 40};
        b->accessLevel = 2; // as map security leaves an unrestricted object
        buttons.push_back(std::move(b));
        return *buttons.back();
    }

    FakeMapView view;
    std::vector<std::unique_ptr<CLvButton>> buttons;
};

TEST_F(ButtonWindow, ClicksAndFocusReachTheView)
{
    CLvButton& b = make(12);
    b.look.defaultbutton = 1;
    ASSERT_EQ(b.CreateWindowOnce(&view, 1), 1);
    view.widget.show();
    view.widget.activateWindow();
    // Focus events reach a widget only in an active window, and the default-button calls below
    // depend on them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view.widget));
    ASSERT_NE(b.Control(), nullptr);
    EXPECT_EQ(b.window->objectName(), "12");
    EXPECT_EQ(b.window->geometry(), QRect(10, 10, 100, 30));
    EXPECT_EQ(b.Control()->text(), "Button");
    ASSERT_FALSE(view.defaultButtonCalls.isEmpty());
    EXPECT_EQ(view.defaultButtonCalls.first(), (QPair<int, int>{12, 0})); // the map's default button

    QTest::mouseClick(b.window, Qt::LeftButton);
    // The message is the ID as five digits, 00012, followed by 00001.
    EXPECT_EQ(view.sent, QByteArrayList{"0001200001"}); // no line end

    b.window->setFocus();
    EXPECT_EQ(view.defaultButtonCalls.last(), (QPair<int, int>{12, 1}));
    CLvButton& other = make(13);
    other.rect = {10, 50, 110, 80};
    other.CreateWindowOnce(&view, 1);
    other.window->setFocus();
    // Moving the focus first makes button 12 give up the default with an ID of 0, and then button
    // 13 claims it. Had the order been reversed, the last call would have cleared the new default.
    EXPECT_TRUE(view.defaultButtonCalls.contains(QPair<int, int>{0, 1}));
    EXPECT_EQ(view.defaultButtonCalls.last(), (QPair<int, int>{13, 1}));

    b.SetText("Next", 0);
    EXPECT_EQ(b.Control()->text(), "Next");

    view.sent.clear();
    b.Enable(0);
    QTest::mouseClick(b.window, Qt::LeftButton);
    EXPECT_TRUE(view.sent.isEmpty()); // disabled buttons send nothing
}

TEST_F(ButtonWindow, TextButtonFaces)
{
    CLvButton& b = make(1);
    b.color = MakeColorRef(0, 0, 255);
    b.CreateWindowOnce(&view, 1);
    b.caption = "WWWW";
    // Setting the caption field directly does not reach the control, unlike SetText, so the text
    // is set on both.
    b.Control()->setText("WWWW");
    const QImage up = b.window->grab().toImage();
    EXPECT_GT(CountPixels(up, qRgb(240, 240, 240)), 1000); // the face colour
    // Smoothed letter edges blend with the face, so the caption is counted with a tolerance; the
    // face is a flat colour and is matched exactly.
    EXPECT_GT(CountPixelsNear(up, qRgb(0, 0, 255), 60), 0); // the caption colour

    b.SetColors(0, kNoColor, 0, 2);
    // The green parent background keeps the face colour from showing through by chance, so any
    // pixel of it would have to be painted by the button.
    view.widget.setStyleSheet("background: rgb(0,128,0)");
    const QImage see = b.window->grab().toImage();
    EXPECT_EQ(CountPixels(see, qRgb(240, 240, 240)), 0); // no face painted

    b.SetColors(0, MakeColorRef(255, 255, 0), 0, 2);
    b.Enable(0);
    const QImage off = b.window->grab().toImage();
    EXPECT_GT(CountPixels(off, qRgb(0x80, 0x80, 0x80)), 0); // embossed grey caption
    // The text colour is still blue, but a disabled caption must not use it.
    EXPECT_EQ(CountPixelsNear(off, qRgb(0, 0, 255), 60), 0);

    b.SetDefault(1);
    const QImage framed = b.window->grab().toImage();
    // The default frame is black and reaches the outermost pixels, so two opposite corners are
    // enough to see it.
    EXPECT_EQ(framed.pixel(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(framed.pixel(framed.width() - 1, framed.height() - 1) & 0xFFFFFF, 0u);
}

TEST(ButtonState, FirstRuleThatApplies)
{
    // A forced state comes first, and -1 means none; 5 lies beyond the five states and falls back
    // to up. Then come down, focus unless the mouse is over the button, disabled, mouse over, and
    // finally up.
    const struct
    {
        int forced;
        bool down, focused, disabled, hovered;
        int state;
    } cases[] = {
        {-1, false, false, false, false, kStateUp},
        {-1, true, true, true, true, kStateDown},
        {-1, false, true, true, false, kStateFocus},
        {-1, false, true, false, true, kStateMouseOver}, // focus does not show under the mouse
        {-1, false, false, true, true, kStateDisabled},
        {-1, false, false, false, true, kStateMouseOver},
        {3, true, false, false, false, kStateDisabled},
        {5, false, false, false, false, kStateUp},
    };
    for (const auto& t : cases)
        EXPECT_EQ(ChooseButtonState(t.forced, t.down, t.focused, t.disabled, t.hovered), t.state);
}

TEST_F(ButtonWindow, OnlyAnUpPictureServesEveryState)
{
    CLvButton& b = make(5);
    b.look.bitmapbutton = 1;
    // The four empty names make the button derive those states from the up picture, so one fetch
    // has to be enough.
    b.imageFiles = {"pics/up.png", "", "", "", ""};
    b.look.drawborders.fill(0);
    b.look.drawborders[kStateDisabled] = 1;
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(QColor(200, 0, 0));
    view.document.items["pics/up.png"] = pngOf(red);
    b.CreateWindowOnce(&view, 1);
    fetchImages(b, view.document);
    ASSERT_EQ(view.document.fetches.size(), 1);
    EXPECT_EQ(view.document.fetches[0].name, "pics/up.png"); // a small screen: no "1024/"
    EXPECT_EQ(view.document.fetches[0].type, 2);
    EXPECT_EQ(b.pendingImages, 0);
    for (int state : {kStateUp, kStateDown, kStateFocus, kStateMouseOver})
        EXPECT_EQ(b.look.bitmaps[state].pixelColor(5, 5), QColor(200, 0, 0)) << state;
    // The disabled picture is greyed: red 200 becomes 128 + 50 = 178 in all three channels.
    const int grey = 128 + 200 / 4;
    EXPECT_EQ(b.look.bitmaps[kStateDisabled].pixelColor(5, 5), QColor(grey, grey, grey));

    // The window takes the picture's size and shows it.
    const QImage shown = b.window->grab().toImage();
    // The window was 100 by 30 from its rectangle and must shrink to the picture.
    EXPECT_EQ(shown.size(), QSize(40, 20));
    EXPECT_EQ(shown.pixelColor(20, 10), QColor(200, 0, 0));
    b.Enable(0);
    EXPECT_EQ(b.window->grab().toImage().pixelColor(20, 10), QColor(grey, grey, grey));
}

TEST_F(ButtonWindow, PictureNamesStayInTheirFolder)
{
    CLvButton& b = make(6);
    b.look.bitmapbutton = 1;
    // Names that climb out with "..", start at the root or name a drive are passed over without a
    // request. Only the fourth is fetched, with its backslash turned into a slash.
    b.imageFiles = {"../../etc/passwd", "/abs/down.bmp", "c:\\x.bmp", "ok\\focus.bmp", "a/../b.bmp"};
    fetchImages(b, view.document);
    ASSERT_EQ(view.document.fetches.size(), 1);
    EXPECT_EQ(view.document.fetches[0].name, "ok/focus.bmp");
    // The document holds no such picture, and still no request may be left counted as pending.
    EXPECT_EQ(b.pendingImages, 0);
}

TEST(Button, TextButtonAsksForNoPictures)
{
    CLvButton b;
    // The file name alone is not enough; without bitmapbutton the button has no picture to ask
    // for.
    b.imageFiles[0] = "up.bmp";
    QByteArray name;
    int type, option;
    EXPECT_EQ(b.GetNextImageRequest(&name, &type, &option), nullptr);
}

TEST(Button, RescaleFollowsTheUpPicture)
{
    CLvButton b;
    b.rect = {0, 0, 100, 50};
    b.look.bitmapbutton = 1;
    b.look.bitmaps[kStateUp] = QImage(80, 40, QImage::Format_RGB32);
    // The pictures were drawn for 800 by 600, so on 1600 by 1200 the 80 by 40 picture doubles to
    // 160 by 80. The rectangle follows that size and not its own doubled 200 by 100.
    b.originalres.fill(QPoint(800, 600));
    b.Rescale(800, 600, 1600, 1200);
    EXPECT_EQ(b.rect, (MapRect{0, 0, 160, 80}));
    EXPECT_EQ(b.scaledSize, QSize(160, 80));
    EXPECT_EQ(b.look.bitmaps[kStateUp].size(), QSize(160, 80));

    CLvButton plain;
    plain.rect = {10, 10, 60, 30};
    plain.Rescale(800, 600, 1024, 768); // no picture: the rectangle keeps its size
    EXPECT_EQ(plain.rect, (MapRect{10, 10, 60, 30}));

    CLvButton zero;
    zero.rect = {0, 0, 50, 20};
    zero.look.bitmaps[kStateUp] = QImage(50, 20, QImage::Format_RGB32);
    zero.Rescale(800, 600, 1024, 768); // an unset picture resolution never divides
    EXPECT_EQ(zero.rect, (MapRect{0, 0, 50, 20}));
}
