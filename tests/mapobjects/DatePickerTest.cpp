/*
 * Checks the date picker in three ways: its stored record, its value texts, and its behaviour as a
 * window in a fake map view. The record tests build bytes by hand with pickerRecord, load them
 * through ReadRecord and compare the fields or the XML that come out. The text test goes from host
 * text to a date-time and back. The window test depends on its order of calls, because each report
 * in view.sent follows from the value and the focus moves before it.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "ArchiveHelpers.h"
#include "LvDatePicker.h"
#include "MapFakes.h"
#include "MapFixtures.h"
#include "ObjectXmlGolden.h"

namespace {

// The version tests are cumulative, so a record holds all fields up to its version: 0 has only the
// version number, 1 adds a format and style 3, 2 adds a final 0 for startmodified. The fields must
// stay in this order, since the reader takes them by position.
QByteArray pickerRecord(int version, CommonFields c = {})
{
    ByteBuilder b;
    BeginRecord(b, c);
    RectPart(b, 0, 0x00FFFFFF);
    b.Open().Int(version);
    if (version >= 1)
        b.Str("HH':'mm':'ss").Int(3);
    if (version >= 2)
        b.Int(0);
    return b.Close().Close().bytes;
}

} // namespace

TEST(DatePicker, RecordsOfEachVersion)
{
    // Fields that a version lacks keep the picker's defaults. Version 0 therefore expects style 1
    // and the date format, and startmodified stays 1 until version 2 stores a 0.
    const struct
    {
        int version;
        QByteArray format;
        int style, startmodified;
    } cases[] = {{0, "MM'/'dd'/'yyy", 1, 1}, {1, "HH':'mm':'ss", 3, 1}, {2, "HH':'mm':'ss", 3, 0}};
    for (const auto& t : cases) {
        const QByteArray bytes = pickerRecord(t.version);
        // A fresh picker for each record, or values read from the version before would pass for
        // defaults.
        CLvDatePicker p;
        EXPECT_EQ(ReadRecord(bytes, p), bytes.size()) << t.version;
        EXPECT_EQ(p.format, t.format) << t.version;
        EXPECT_EQ(p.style, t.style) << t.version;
        EXPECT_EQ(p.startmodified, t.startmodified) << t.version;
        if (t.version == 2)
            EXPECT_EQ(WriteRecord(p).toHex(), bytes.toHex());
    }
}

TEST(DatePicker, XmlMatchesItsGoldenText)
{
    CommonFields c;
    c.description = "";
    CLvDatePicker p;
    ReadRecord(pickerRecord(2, c), p);
    ExpectGolden("datepicker.xml", ObjectXmlElement(p));
}

TEST(DatePicker, ValueTextsOfEachStyle)
{
    // Styles 0 and 1 take month, day and year, with the time at midnight. Styles 2 and 3 take a
    // time and carry the date 1900-01-01. In style 2 PM adds 12 to the hour as written: 01 PM
    // gives 13, so 12 PM would give 24 and is refused, while noon is written 12 AM.
    const struct
    {
        int style;
        QByteArray text;
        bool accepted;
        QDateTime when;
        QByteArray back;
    } cases[] = {
        {1, "12252005", true, {QDate(2005, 12, 25), QTime(0, 0)}, "12252005"},
        {0, "01021999", true, {QDate(1999, 1, 2), QTime(0, 0)}, "01021999"},
        {1, "13252005", false, {}, ""},
        {1, "12322005", false, {}, ""},
        {1, "02302024", false, {}, ""}, // no February 30
        {2, "013000PM", true, {QDate(1900, 1, 1), QTime(13, 30)}, "013000PM"},
        {2, "120000AM", true, {QDate(1900, 1, 1), QTime(12, 0)}, "120000AM"}, // noon
        {2, "000000AM", true, {QDate(1900, 1, 1), QTime(0, 0)}, "000000AM"},
        {2, "120000PM", false, {}, ""}, // hour 24
        {2, "013000XM", false, {}, ""},
        {3, "235959", true, {QDate(1900, 1, 1), QTime(23, 59, 59)}, "235959"},
        {3, "236059", false, {}, ""},
        {3, "240000", false, {}, ""}, // hour 24 is refused, not reported as set
        {7, "235959", false, {}, ""},
    };
    for (const auto& t : cases) {
        const QDateTime when = PickerValueFromText(t.style, t.text);
        EXPECT_EQ(when.isValid(), t.accepted) << t.style << " " << t.text.constData();
        if (!t.accepted)
            continue;
        EXPECT_EQ(when, t.when) << t.text.constData();
        EXPECT_EQ(PickerValueText(t.style, when), t.back) << t.text.constData();
    }
    // Qt knows yy and yyyy but not yyy, and writes the half-day mark as AP, so these parts of a
    // stored format are translated before display.
    EXPECT_EQ(PickerDisplayFormat("MM'/'dd'/'yyy"), "MM'/'dd'/'yyyy");
    EXPECT_EQ(PickerDisplayFormat("MM'/'dd'/'yy"), "MM'/'dd'/'yy");
    EXPECT_EQ(PickerDisplayFormat("hh':'mm':'ss' 'tt"), "hh':'mm':'ss' 'AP");
}

TEST(DatePicker, WindowTakesTheHostValueAndReportsChanges)
{
    // Declared before the picker, so that it is destroyed after it.
    FakeMapView view;
    CLvDatePicker p;
    p.ID = 33;
    p.rect = {10, 10, 160, 34};
    p.accessLevel = 2;
    p.startmodified = 0;
    QWidget* other = new QWidget(&view.widget);
    other->setFocusPolicy(Qt::StrongFocus);
    p.CreateWindowOnce(&view, 1);
    view.widget.show();
    view.widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view.widget));
    EXPECT_EQ(p.Picker()->displayFormat(), "MM'/'dd'/'yyyy");
    EXPECT_EQ(p.GetLastValue(), p.FormatValue()); // the first value counts as reported

    EXPECT_EQ(p.SetText("12252005", 0), 1);
    EXPECT_EQ(p.Picker()->date(), QDate(2005, 12, 25));
    EXPECT_EQ(p.GetValue(), "12252005");
    // Month 13 is refused with 0, and the value set before stays.
    EXPECT_EQ(p.SetText("13252005", 0), 0);
    EXPECT_EQ(p.GetValue(), "12252005");

    p.window->setFocus();
    other->setFocus(); // nothing changed
    EXPECT_TRUE(view.sent.isEmpty());
    p.window->setFocus();
    // Set on the widget itself and not through SetText, whose value was not reported when the
    // field was left above.
    p.Picker()->setDate(QDate(2006, 1, 2)); // the user picks another day
    other->setFocus();
    // The two literals join into one message, which starts with the ID 33 as five digits.
    EXPECT_EQ(view.sent, QByteArrayList{"0003300003" "01022006\r"});
    p.SetModified(1);
    p.window->setFocus();
    other->setFocus();
    EXPECT_EQ(view.sent.size(), 2); // the same value, now counted as changed

    p.SetOption("53");
    // The option changes the style and the format together, and the open window follows at once.
    EXPECT_EQ(p.style, 3);
    EXPECT_EQ(p.format, "HH':'mm':'ss");
    EXPECT_EQ(p.Picker()->displayFormat(), "HH':'mm':'ss");
    p.SetOption("43"); // other options do nothing here
    EXPECT_EQ(p.style, 3);
}
