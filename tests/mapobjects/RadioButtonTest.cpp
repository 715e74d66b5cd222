/*
 * Checks a map object that is a radio button or a check box, depending on its radio field. Records
 * built byte by byte are loaded, stored again and turned into XML without any window. The window
 * tests use a fixture that creates buttons on a fake view, click them through QTest, and compare
 * both their values and the messages collected in view.sent. The last test paints into an image
 * and samples single pixels.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "ArchiveHelpers.h"
#include "LvRadioButton.h"
#include "MapFakes.h"
#include "MapFixtures.h"
#include "ObjectXmlGolden.h"
#include "PaintHelpers.h"

namespace {

// Fields are cumulative: version 0 holds only its number, version 1 adds the caption and radio,
// version 2 also lefttext. The first Close ends this part, the second the record that BeginRecord
// left open.
QByteArray radioRecord(int version, int radio, CommonFields c = {})
{
    ByteBuilder b;
    BeginRecord(b, c);
    RectPart(b, 0, 0x00FFFFFF);
    b.Open().Int(version);
    if (version >= 1)
        b.Str("&Yes && no").Int(radio);
    if (version >= 2)
        b.Int(1);
    return b.Close().Close().bytes;
}

} // namespace

TEST(RadioButton, RecordsOfEachVersion)
{
    const struct
    {
        int version, radio;
        QByteArray caption;
        int lefttext;
    } cases[] = {
        {0, 0, "Radio button", 0},
        {1, 0, "&Yes && no", 0},
        {2, 0, "&Yes && no", 1},
        {2, 1, "&Yes && no", 1},
    };
    for (const auto& t : cases) {
        const QByteArray bytes = radioRecord(t.version, t.radio);
        CLvRadioButton r;
        EXPECT_EQ(ReadRecord(bytes, r), bytes.size()) << t.version;
        EXPECT_EQ(r.caption, t.caption) << t.version;
        // A version 0 record carries no radio field, so 1 is expected there and the 0 in its row
        // is not used.
        EXPECT_EQ(r.radio, t.version >= 1 ? t.radio : 1) << t.version;
        EXPECT_EQ(r.lefttext, t.lefttext) << t.version;
        if (t.version == 2)
            EXPECT_EQ(WriteRecord(r).toHex(), bytes.toHex());
    }
}

TEST(RadioButton, XmlOfBothFormsMatchesTheGoldenText)
{
    CommonFields c;
    c.description = "";
    CLvRadioButton radio, check;
    // The two records differ only in the radio field, so that field alone decides the type name
    // and the XML form.
    ReadRecord(radioRecord(2, 1, c), radio);
    ReadRecord(radioRecord(2, 0, c), check);
    EXPECT_EQ(radio.GetTypeName(), "RadioButton");
    EXPECT_EQ(check.GetTypeName(), "CheckBox");
    ExpectGolden("radiobutton.xml", ObjectXmlElement(radio));
    ExpectGolden("checkbox.xml", ObjectXmlElement(check));
}

TEST(RadioButton, TextAndDescription)
{
    CLvRadioButton r;
    EXPECT_EQ(r.SetText("Radio button", 0), 0);
    EXPECT_EQ(r.SetText("&Left && right", 0), 1);
    // A single & marks a shortcut and is dropped, while && stands for one visible &.
    EXPECT_EQ(r.GetDescription(), "Left & right");
    r.helptext = "help";
    EXPECT_EQ(r.GetDescription(), "help");
    r.description = "desc";
    EXPECT_EQ(r.GetDescription(), "desc");
}

class RadioWindow : public ::testing::Test
{
protected:
    // The reference stays valid when later calls grow the vector, because each button lives on the
    // heap. A group of 1 starts a new group, and 0 joins the one before it.
    CLvRadioButton& make(int id, int radio, int group, int top)
    {
        auto r = std::make_unique<CLvRadioButton>();
        r->ID = id;
        r->radio = radio;
        r->group = group;
        r->rect = {10, top, 150, top + 20};
        r->accessLevel = 2;
        r->CreateWindowOnce(&view, 1);
        buttons.push_back(std::move(r));
        return *buttons.back();
    }
    FakeMapView view;
    // Declared after the view, so the buttons are destroyed before the view they were created on.
    std::vector<std::unique_ptr<CLvRadioButton>> buttons;
};

TEST_F(RadioWindow, GroupsCheckExclusively)
{
    CLvRadioButton& a = make(1, 1, 1, 0);
    CLvRadioButton& b = make(2, 1, 0, 30);
    CLvRadioButton& c = make(3, 1, 0, 60);
    CLvRadioButton& d = make(4, 1, 1, 90); // a new group
    view.widget.show();
    // Checked first, so that the later changes in the group of a, b and c would show if they
    // reached d.
    d.SetCurSel(1);
    a.SetCurSel(1);
    EXPECT_EQ(a.GetValue(), "1");
    c.SetCurSel(0); // a radio button is checked either way
    EXPECT_EQ(a.GetValue(), "0");
    EXPECT_EQ(b.GetValue(), "0");
    EXPECT_EQ(c.GetValue(), "1");
    EXPECT_EQ(d.GetValue(), "1"); // the other group keeps its own

    QTest::mouseClick(b.Button(), Qt::LeftButton);
    EXPECT_EQ(b.GetValue(), "1");
    EXPECT_EQ(c.GetValue(), "0");
    // Five digits of ID, then 00100 for a button that is now checked. The one entry also proves
    // that the SetCurSel calls above reported nothing.
    EXPECT_EQ(view.sent, QByteArrayList{"0000200100"});
}

TEST_F(RadioWindow, CheckBoxReportsBothStates)
{
    CLvRadioButton& box = make(5, 0, 1, 0);
    view.widget.show();
    EXPECT_EQ(box.window->objectName(), "5");
    QTest::mouseClick(box.Button(), Qt::LeftButton);
    QTest::mouseClick(box.Button(), Qt::LeftButton);
    // The second click clears the box, which changes the ending from 00100 to 00101.
    EXPECT_EQ(view.sent, (QByteArrayList{"0000500100", "0000500101"}));
    box.SetCurSel(1);
    EXPECT_EQ(box.GetValue(), "1");
    box.SetCurSel(0);
    EXPECT_EQ(box.GetValue(), "0");
    box.Enable(0);
    view.sent.clear();
    QTest::mouseClick(box.Button(), Qt::LeftButton);
    EXPECT_TRUE(view.sent.isEmpty());
}

TEST_F(RadioWindow, WholeRectangleTakesClicks)
{
    // A click far right of the caption, and one above it, still inside.
    CLvRadioButton& box = make(6, 0, 1, 0);
    CLvRadioButton& radio = make(7, 1, 1, 30);
    box.rect = {10, 0, 300, 24};
    box.OnChangedRect();
    radio.rect = {10, 30, 300, 54};
    radio.OnChangedRect();
    view.widget.show();
    for (CLvRadioButton* b : {&box, &radio}) {
        QWidget* w = b->window;
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 3, w->height() / 2));
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, 1));
    }
    // The box toggles, so its two clicks differ. The radio button stays checked and reports 00100
    // twice.
    EXPECT_EQ(view.sent, (QByteArrayList{"0000600100", "0000600101", "0000700100", "0000700100"}));
}

TEST_F(RadioWindow, PrintedBoxStandsByItsText)
{
    for (int lefttext : {0, 1}) {
        CLvRadioButton& box = make(6 + lefttext, 0, 1, 0);
        box.lefttext = lefttext;
        box.rect = {0, 0, 120, 40};
        // Without a caption no text can cover the pixels sampled below.
        box.caption = "";
        QImage image(120, 40, QImage::Format_RGB32);
        image.fill(Qt::gray);
        {
            QPainter p(&image);
            MapDC dc{p, true};
            box.DrawToDC(dc);
        }
        // The box is 17 pixels in from the right when the text is on the left: 120 - 17 = 103.
        const int boxLeft = lefttext ? 120 - 17 : 0;
        EXPECT_EQ(image.pixel(boxLeft, 20) & 0xFFFFFF, 0u) << lefttext;          // the frame
        EXPECT_EQ(image.pixel(boxLeft + 6, 15) & 0xFFFFFF, 0xFFFFFFu) << lefttext; // the white box
        EXPECT_EQ(image.pixel(lefttext ? 5 : 115, 20) & 0xFFFFFF, QColor(Qt::gray).rgb() & 0xFFFFFF);
    }
}
