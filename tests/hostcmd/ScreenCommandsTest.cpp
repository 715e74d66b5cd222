/*
 * Feeds screen commands to a session and checks where their effects land: in the document's
 * labels, text sizes and hot spots, in the view's painter and pictures, in separate windows, or in
 * the settings file. Many arguments begin with fixed-width digit fields, two digits for a row and
 * three for a column, with free text behind them. Host rows are moved down by one in 25th-line
 * mode, so expected rows are often one higher than those sent.
 */
#include "HostCommandSetFixture.h"

#include <DefaultColors.h>
#include <HostCommandDispatcher.h>
#include <PicWnd.h>
#include <ScreenCommands.h>
#include <StatusDlg.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(ScreenCommands, LabelLineTexts)
{
    struct Case
    {
        const char* name;
        QByteArray argument;
        QByteArray centre;
        QByteArray right;
    };
    const Case cases[] = {
        {"single text", "Ward 7", "Ward 7", ""},
        {"centre and right", "Ward 7|Bed 12", "Ward 7", "Bed 12"},
        {"right text up to a second separator", "A|B|C", "A", "B"},
        {"empty argument empties both", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerSession s(0, false); // no view: the changed flags stay
        // Both texts are filled first, so that a case expecting an empty text proves it was
        // overwritten and not just never set.
        s.feed(Block(0x98, "old|old"));
        // Cleared after the first command, so the flags checked below come from the second one
        // alone.
        s.doc().screen.clearChangedFlags();
        s.feed(Block(0x98, c.argument));
        EXPECT_EQ(s.doc().terminal().labelCenterText, c.centre);
        EXPECT_EQ(s.doc().terminal().labelRightText, c.right);
        // The label command marks row 0 from column 20 up to its last column, 79, for repainting.
        // Column 19 lies just before that stretch and must stay unmarked.
        EXPECT_EQ(s.doc().screen.screenChanged[ScreenModel::index(19, 0)], 0);
        EXPECT_EQ(s.doc().screen.screenChanged[ScreenModel::index(20, 0)], 1);
        EXPECT_EQ(s.doc().screen.screenChanged[ScreenModel::index(79, 0)], 1);
    }
}

TEST(ScreenCommands, StatusWindowOpensChangesAndCloses)
{
    HandlerSession s;
    // The first LF splits title from message, and the CR before it is dropped.
    s.feed(Block(0xC0, "Printing\r\nplease wait"));
    CStatusDlg* dialog = s.commands->windows().statusDlg;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QString("Printing"));
    const auto text = [&] { return dialog->findChild<QLabel*>("1112")->text(); };
    EXPECT_EQ(text(), QString("please wait"));
    // An empty part leaves what is shown: nothing before the LF keeps the title, and nothing after
    // it, as in "Done\n" below, keeps the message.
    s.feed(Block(0xC0, "\nstill printing"));
    // The open window is reused, not replaced by a second one.
    EXPECT_EQ(s.commands->windows().statusDlg, dialog);
    EXPECT_EQ(dialog->windowTitle(), QString("Printing"));
    EXPECT_EQ(text(), QString("still printing"));
    s.feed(Block(0xC0, "Done\n"));
    EXPECT_EQ(dialog->windowTitle(), QString("Done"));
    EXPECT_EQ(text(), QString("still printing"));
    // An empty argument closes the window. The session's pointer becomes null, and the local one
    // must not be used from here on.
    s.feed(Block(0xC0));
    EXPECT_TRUE(s.commands->windows().statusDlg.isNull());

    // Without LF: no title, the whole text is the message.
    s.feed(Block(0xC0, "one line"));
    ASSERT_FALSE(s.commands->windows().statusDlg.isNull());
    EXPECT_EQ(s.commands->windows().statusDlg->windowTitle(), QString());
    EXPECT_EQ(s.commands->windows().statusDlg->statusText(), "one line");
}

TEST(ScreenCommands, HelpTargets)
{
    struct Case
    {
        const char* name;
        QByteArray block;
        QByteArray target;
        int flags;
    };
    // Help text starts with ten digits, here the number 10, which is passed on as the flags. For a
    // help page the command picks the flags itself, from whether the page is empty, has the
    // address prefix or is a plain path. The prefix or the leading slash is removed from the
    // target.
    const Case cases[] = {
        {"help text with flags", Block(0xD5, "0000000010chart.hlp"), "chart.hlp", 10},
        {"help page", Block(0xF3, "/help/page.htm"), "help/page.htm", 2},
        {"page with the address prefix", Block(0xF3, "http://name"), "name", 6},
        {"empty page", Block(0xF3), "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerSession s;
        QSignalSpy spy(&s.doc(), &CHalvaneDoc::helpTargetChanged);
        s.feed(c.block);
        // Exactly one signal is required, which also guards the reads of spy[0].
        ASSERT_EQ(spy.size(), 1);
        EXPECT_EQ(spy[0][0].toByteArray(), c.target);
        EXPECT_EQ(spy[0][1].toInt(), c.flags);
    }
}

TEST(ScreenCommands, FormatRectanglesAndTextSizeZones)
{
    HandlerSession s;
    // The fields are row 03, column 005, row 06, column 020 and then the value 4.
    s.feed(Block(0xD9, "0300506020" "4"));
    ASSERT_FALSE(s.view->painter().formatRects().isEmpty());
    const CFormatRect& f = s.view->painter().formatRects().items().back();
    EXPECT_EQ(f.rect.left, 5);
    EXPECT_EQ(f.rect.right, 20);
    EXPECT_EQ(f.value, 4);

    struct Case
    {
        const char* letters;
        int format;
    };
    // The size sits in the low four bits and is 1 unless H gives another. B adds 0x10, so "BH2" is
    // 0x12, and I, U and S together add 0xE0. Unknown characters are skipped: "xB?" is 0x11. The
    // digits after F are taken as the whole format, here 34.
    const Case formats[] = {
        {"", 1}, {"BH2", 0x12}, {"IUS", 0xE1}, {"H3B", 0x13}, {"F0000000034", 34}, {"xB?", 0x11},
    };
    for (const Case& c : formats) {
        SCOPED_TRACE(c.letters);
        EXPECT_EQ(ScreenCommands::TextSizeFormat(c.letters), c.format);
    }
    // In 25th-line mode the zone of host rows 4 to 6 is view rows 5 to 7.
    s.feed(Block(0xEF, QByteArray("0400006080") + "H2"));
    EXPECT_EQ(s.doc().screen.getTextSize(0, 5), 2);
    // View row 4, directly above the shifted zone, keeps size 1.
    EXPECT_EQ(s.doc().screen.getTextSize(0, 4), 1);
}

TEST(ScreenCommands, HotSpotsAndTheirHelpTexts)
{
    HandlerSession s;
    // Read as 05 010 06 020 for the rectangle and 05 002 for the id, with the command behind these
    // 15 digits. The rectangle's rows 5 and 6 are stored as 6 and 7, while the id row stays 5 as
    // sent.
    s.feed(Block(0xFF, "050100602005002" "ORDER"));
    ASSERT_EQ(s.doc().hotSpots.GetCount(), 1);
    // The reference points into the list, so the label set by the next command is seen through it.
    const HotSpot& h = s.doc().hotSpots.At(0);
    EXPECT_EQ(h.command, "ORDER");
    EXPECT_EQ(h.left, 10);
    EXPECT_EQ(h.top, 6);
    EXPECT_EQ(h.right, 20);
    EXPECT_EQ(h.bottom, 7);
    EXPECT_EQ(h.idRow, 5);
    EXPECT_EQ(h.idColumn, 2);
    s.feed(Block(0xFB, "05012" "Orders the test"));
    EXPECT_EQ(h.label, "Orders the test");
    // Short arguments are ignored.
    s.feed(Block(0xFF, "05010060200500"));
    // Four digits are one short of the position this command needs, just as the 14 digits above
    // are one short of 15.
    s.feed(Block(0xFB, "0501"));
    EXPECT_EQ(s.doc().hotSpots.GetCount(), 1);
    EXPECT_EQ(h.label, "Orders the test");
}

TEST(ScreenCommands, BackgroundPicture)
{
    HandlerSession s;
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(s.path("wall.bmp")));
    s.view->screenPictures().SetBackgroundMode(true);
    // The bare name is found in the session's folder, where the image was just saved.
    s.feed(Block(0xFE, "wall.bmp"));
    EXPECT_TRUE(s.view->screenPictures().hasBackgroundPicture());
}

TEST(ScreenCommands, PictureOverCells)
{
    HandlerSession s;
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    ASSERT_TRUE(image.save(s.path("dot.bmp")));
    s.view->screenPictures().SetBackgroundMode(true);
    // Host rows 3 to 5, columns 10 to 20; the view shifts the rows in
    // 25th-line mode.
    s.feed(Block(0xFD, QByteArray("0301005020") + "Y" + "dot .bmp"));
    // The file is saved as dot.bmp but requested with a blank in its name, so the picture can show
    // only if the blank is dropped.
    s.view->RepaintChanged();
    const QImage shot = s.view->grab().toImage();
    const QRect cells = s.view->cellGeometry().CellRectToPixels({10, 4, 20, 6});
    EXPECT_EQ(QColor(shot.pixel(cells.center())), QColor(255, 0, 0));
    // A cell far from the rectangle shows that the picture was not painted over the whole view.
    const QRect outside = s.view->cellGeometry().CellRectToPixels({30, 10, 31, 11});
    EXPECT_NE(QColor(shot.pixel(outside.center())), QColor(255, 0, 0));
}

TEST(ScreenCommands, ImageWindow)
{
    HandlerSession s;
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(s.path("xray.png")));
    // A NUL separates the file name from the window title.
    s.feed(Block(0xE4, B("xray.png\0Chest X-ray")));
    CPicWnd* shown = nullptr;
    // The command hands back no window, so it is searched for among the application's top-level
    // widgets; those not visible are passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<CPicWnd*>(w); p && p->isVisible())
            shown = p;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), QString("Chest X-ray"));
    EXPECT_TRUE(s.boxes.isEmpty());
    shown->close();
    s.feed(Block(0xE4, B("missing.png\0T")));
    // The file exists, yet a full path gets the same message as a missing file: the name has to be
    // relative.
    s.feed(Block(0xE4, s.path("xray.png").toLocal8Bit() + '\0' + "absolute"));
    EXPECT_EQ(s.boxes, QByteArrayList({"Image not available.", "Image not available."}));
}

TEST(ScreenCommands, DefaultColours)
{
    struct Case
    {
        const char* name;
        QByteArray record;
        int entries;
        int index;
        QByteArray entryName;
        ColorRef colour;
    };
    // A record holds a five-digit index, a name padded to 25 characters and three digits each for
    // red, green and blue. Each number is reduced to its low byte: 256 becomes 0, 257 becomes 1
    // and 999, which is 3 * 256 + 231, becomes 0xE7. CR and LF are removed from names because the
    // settings file is made of lines.
    const Case cases[] = {
        {"existing entry changes colour and name", "00001" + QByteArray("Alert").leftJustified(25) + "255000000",
         2, 1, "Alert", MakeColorRef(255, 0, 0)},
        {"empty name keeps the old one", "00000" + QByteArray(25, ' ') + "000128000", 2, 0, "Normal",
         MakeColorRef(0, 128, 0)},
        {"index equal to the count appends", "00002" + QByteArray("New").leftJustified(25) + "001002003", 3, 2,
         "New", MakeColorRef(1, 2, 3)},
        {"values use their low byte", "00000" + QByteArray("X").leftJustified(25) + "256257999", 2, 0, "X",
         MakeColorRef(0, 1, 0xE7)},
        {"line breaks never reach the file", "00001" + QByteArray("Bad\r\nName").leftJustified(25) + "000000000",
         2, 1, "BadName", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerSession s;
        // The list is global, so each case starts it afresh with two entries.
        theDefaultColors = {CDefaultColors(0, "Normal", 0), CDefaultColors(1, "Warn", 5)};
        SaveDefaultColors(s.settings.ini());
        // Emptying the list after saving forces the command to work from the settings file, and
        // loading again below proves that it saved its change there.
        theDefaultColors.clear();
        s.feed(Block(0xB2, c.record));
        LoadDefaultColors(s.settings.ini());
        ASSERT_EQ(theDefaultColors.size(), c.entries);
        // Padding around the stored name is not part of the comparison.
        EXPECT_EQ(theDefaultColors[c.index].GetName().trimmed(), c.entryName);
        EXPECT_EQ(theDefaultColors[c.index].GetColor(), c.colour);
    }
}

} // namespace
