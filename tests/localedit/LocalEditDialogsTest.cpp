/*
 * Drives the local map editor's dialogs through their widgets and checks the effect on the
 * document, the view and the saved file. A test registers an answer with AnswerNextDialog, then
 * triggers the action or right-clicks a selection; the answer fills in the widgets and closes the
 * dialog, after which the results are read. Widgets are found by numeric id, and an id has meaning
 * only within its dialog: 1000 is a text line in one and a spin box in another. Rows and columns
 * count from 1 in the dialogs but from 0 in the document.
 */
#include "LocalEditFixture.h"

#include <ChooseAttrDlg.h>
#include <EditorAttributes.h>
#include <MapPropDlg.h>
#include <PictureDlg.h>
#include <RowColDlg.h>
#include <QImage>
#include <QLabel>

#include <QAbstractButton>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

namespace {

TEST(EditorAttributes, CodesOfTheChoices)
{
    using EditorAttributes::Choice;
    struct Case
    {
        const char* name;
        Choice choice;
        unsigned char code;
    };
    const Case cases[] = {
        {"normal", {0, false, false}, '0'},
        {"reverse blinking", {1, true, false}, '6'},
        {"black on red blinking", {12, true, false}, 0x5C},
        {"black on gray blinking", {15, true, false}, '_'},
        {"reverse hot spot", {1, false, true}, '$'},
    };
    // Both directions are checked, so a code written into a map can be turned back into the same
    // choice when the dialog opens again.
    for (const Case& c : cases) {
        EXPECT_EQ(EditorAttributes::Code(c.choice), c.code) << c.name;
        const std::optional<Choice> back = EditorAttributes::ChoiceOf(c.code);
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(back->index, c.choice.index) << c.name;
        EXPECT_EQ(back->blinking, c.choice.blinking) << c.name;
        EXPECT_EQ(back->hotSpot, c.choice.hotSpot) << c.name;
    }
    // Not every character is an attribute code; one without a matching choice gives an empty
    // optional.
    EXPECT_FALSE(EditorAttributes::ChoiceOf('#'));
    // The flags add 4 and 8 to the base option, so 2 becomes 2 + 4 + 8 = 14. The second flag
    // depends on the first: without it the result stays 2 even when the second is true.
    EXPECT_EQ(EditorAttributes::HelpOption(2, true, true), 14);
    EXPECT_EQ(EditorAttributes::HelpOption(2, false, true), 2);
}

TEST(LocalEditDialogs, PropertiesAreShownAndStored)
{
    EditorUnderTest e;
    e.doc().helpOption = 2 | 4;
    e.doc().helpText = "ward/help.html";
    // The answer has to be registered before the action is triggered, because trigger() comes back
    // only once the dialog has closed and the checks after it rely on that.
    AnswerNextDialog<localedit::CMapPropDlg>([](localedit::CMapPropDlg& d) {
        auto* help = Child<QTextEdit>(d, 1001);
        EXPECT_EQ(help->toPlainText(), QStringLiteral("http://ward/help.html"));
        // The default server extends the prefix and keeps the text after it.
        Child<QAbstractButton>(d, 1283)->setChecked(true);
        EXPECT_EQ(help->toPlainText(), QStringLiteral("http://HelpServer/ward/help.html"));
        Child<QAbstractButton>(d, 1118)->setChecked(true);
        Child<QAbstractButton>(d, 1124)->setChecked(true);
        Child<QAbstractButton>(d, 1121)->setChecked(true);
        Child<QAbstractButton>(d, 1132)->setChecked(true);
        Child<QLineEdit>(d, 1000)->setText(QStringLiteral("wall.bmp"));
        d.accept();
    });
    e.view().action(CLocalEditView::Properties)->trigger();
    EXPECT_EQ(e.doc().header[0], 'Y');
    EXPECT_EQ(e.doc().header[3], 'N');
    EXPECT_EQ(e.doc().screen.screenCols, 132);
    EXPECT_EQ(e.doc().cursorMode, CLocalEditDoc::CursorOff);
    EXPECT_EQ(e.doc().backgroundMode, CLocalEditDoc::BackgroundYes);
    EXPECT_EQ(e.doc().backgroundFile, "wall.bmp");
    EXPECT_EQ(e.doc().helpOption, 2 | 4 | 8);
    EXPECT_EQ(e.doc().helpText, "ward/help.html");
    // The save carries what the dialog chose.
    const QByteArray file = e.saveAs("WKMAP");
    EXPECT_EQ(file.left(4), "Y  N");
    EXPECT_TRUE(file.contains(Esc + "`;" + Esc + "`0")) << Shown(file);
    EXPECT_TRUE(file.contains("\xFE" "wall.bmp" "\xFE")) << Shown(file);
    // The number is the help option 14, padded to ten digits. The literals are split because a \x
    // escape takes in all hex digits that follow it, so the zeros would otherwise become part of
    // \xD5.
    EXPECT_TRUE(file.contains("\xD5" "0000000014" "ward/help.html" "\xD5")) << Shown(file);
}

TEST(LocalEditDialogs, CancelledPropertiesChangeNothing)
{
    EditorUnderTest e;
    AnswerNextDialog<localedit::CMapPropDlg>([](localedit::CMapPropDlg& d) {
        Child<QAbstractButton>(d, 1124)->setChecked(true);
        d.reject();
    });
    e.view().action(CLocalEditView::Properties)->trigger();
    // The button was checked before the rejection, so the unchanged values show that the dialog
    // writes to the document on acceptance and not while it is being edited.
    EXPECT_EQ(e.doc().screen.screenCols, 80);
    EXPECT_EQ(e.doc().header[3], 'Y');
}

TEST(LocalEditDialogs, TheBrushAttributeComesFromTheAttributeDialog)
{
    EditorUnderTest e;
    // The first Brush command just selects the tool. Triggering Brush again while it is active
    // opens the attribute dialog, which is why the answer is registered between the two.
    e.view().OnCommand(CLocalEditView::Brush);
    AnswerNextDialog<localedit::CChooseAttrDlg>([](localedit::CChooseAttrDlg& d) {
        EXPECT_TRUE(Child<QAbstractButton>(d, 1083)->isChecked());
        // The colour buttons have consecutive ids from 1083, so the offset is the choice index.
        // Index 12 with blinking gives code 0x5C, as in the table of the first test.
        Child<QAbstractButton>(d, 1083 + 12)->setChecked(true);
        Child<QAbstractButton>(d, 1138)->setChecked(true);
        d.accept();
    });
    e.view().action(CLocalEditView::Brush)->trigger();
    EXPECT_EQ(e.view().brushAttribute(), 0x5C);
}

QPoint CellCentre(CLocalEditView& v, int col, int row)
{
    // Half a cell is added in both directions so that a click falls well inside the cell, whatever
    // the font size makes of the cell dimensions.
    return v.cellGeometry().CellToPixel(col, row) + QPoint(v.cellGeometry().cellWidth / 2, v.cellGeometry().cellHeight / 2);
}

// The right button on a selection: an area of a hot-spot attribute opens
// as a Button; OK makes the area a hot spot, or a control, that the saved
// file carries.
TEST(LocalEditDialogs, AreaPropertiesMakeHotSpotsAndControls)
{
    EditorUnderTest e;
    CLocalEditView& v = e.view();
    e.feed(At(3, 5) + Esc + "G$" + "Chart" + Esc + "G0");
    // The rectangle is left, top, right, bottom, with right and bottom excluded: columns 4 to 8 of
    // row 5, as many cells as "Chart" has letters.
    v.SelectCells({4, 5, 9, 6});
    AnswerNextDialog<localedit::CChooseAttrDlg>([](localedit::CChooseAttrDlg& d) {
        EXPECT_EQ(Child<QComboBox>(d, 1260)->currentText(), QStringLiteral("Button"));
        // Id 1084 is offset 1, the reverse choice, which together with the hot spot flag is what
        // '$' stands for.
        EXPECT_TRUE(Child<QAbstractButton>(d, 1084)->isChecked());
        Child<QLineEdit>(d, 1000)->setText(QStringLiteral("CHART"));
        Child<QAbstractButton>(d, 1124)->setChecked(true);
        Child<QSpinBox>(d, 1129)->setValue(6);
        Child<QSpinBox>(d, 1130)->setValue(2);
        Child<QComboBox>(d, 1261)->setCurrentIndex(0);
        Child<QAbstractButton>(d, 1184)->setChecked(true);
        d.accept();
    });
    QTest::mouseClick(&v, Qt::RightButton, {}, CellCentre(v, 5, 5));
    ASSERT_EQ(e.doc().hotSpots.GetCount(), 1);
    const HotSpot& h = e.doc().hotSpots.At(0);
    EXPECT_EQ(h.rect(), (CellRect{4, 5, 9, 6}));
    // The stored command ends in a carriage return that was not typed into the dialog.
    EXPECT_EQ(h.command, "CHART\r");
    // Row 6 and column 2 were entered in the dialog, which gives 5 and 1 here.
    EXPECT_EQ(h.idColumn, 1);
    EXPECT_EQ(h.idRow, 5);
    EXPECT_EQ(e.doc().screen.attrAt(5, 5), '$');
    EXPECT_EQ(e.doc().screen.formats[ScreenModel::index(4, 5)].format, 0x11);

    v.SelectCells({20, 8, 22, 9});
    AnswerNextDialog<localedit::CChooseAttrDlg>([](localedit::CChooseAttrDlg& d) {
        Child<QComboBox>(d, 1260)->setCurrentIndex(EditorAttributes::RadioButton);
        Child<QLineEdit>(d, 1000)->setText(QStringLiteral("Y"));
        Child<QLineEdit>(d, 1165)->setText(QStringLiteral("N"));
        d.accept();
    });
    QTest::mouseClick(&v, Qt::RightButton, {}, CellCentre(v, 21, 8));
    ASSERT_EQ(v.overlays().count(), 1);
    // A radio button has no overlay type of its own here: it is kept as a CheckBox with style 9.
    // Reading the area back must look at the style to report RadioButton again, as checked further
    // down.
    EXPECT_EQ(v.overlays().at(0).type, OverlayControl::CheckBox);
    EXPECT_EQ(v.overlays().at(0).style, 9);
    EXPECT_EQ(v.overlays().at(0).enterText, "Y");

    // Both come back from the saved file.
    const QByteArray file = e.saveAs("WKMAP");
    // A second editor loads the saved bytes, and comparing the two screen descriptions covers the
    // hot spot and the control together.
    EditorUnderTest replay;
    replay.writeFile("WKMAP", file);
    replay.session->Open(replay.path("WKMAP"));
    EXPECT_EQ(DescribeScreen(replay), DescribeScreen(e)) << Shown(file);
    // And the control opens again as a radio button.
    v.SelectCells({20, 8, 22, 9});
    QTest::mouseClick(&v, Qt::LeftButton, {}, CellCentre(v, 30, 15));
    QTest::mouseClick(&v, Qt::LeftButton, {}, CellCentre(v, 21, 8));
    EXPECT_EQ(v.selectedControl(), 0);
    EXPECT_EQ(v.AreaPropertiesOfSelection().kind, EditorAttributes::RadioButton);
    // One undo takes away the control, so the save and the selecting clicks since then have added
    // no undo step of their own.
    v.OnUndo();
    EXPECT_EQ(v.overlays().count(), 0);
}

TEST(LocalEditDialogs, AreaFormatAndEditStyles)
{
    EditorUnderTest e;
    CLocalEditView& v = e.view();
    v.SelectCells({5, 3, 25, 5});
    AnswerNextDialog<localedit::CChooseAttrDlg>([](localedit::CChooseAttrDlg& d) {
        Child<QComboBox>(d, 1260)->setCurrentIndex(EditorAttributes::EditControl);
        Child<QAbstractButton>(d, 1164)->setChecked(true);
        Child<QAbstractButton>(d, 1168)->setChecked(true);
        Child<QAbstractButton>(d, 1266)->setChecked(true);
        Child<QAbstractButton>(d, 1268)->setChecked(true);
        Child<QAbstractButton>(d, 1272)->setChecked(true);
        d.accept();
    });
    QTest::mouseClick(&v, Qt::RightButton, {}, CellCentre(v, 6, 3));
    ASSERT_EQ(v.overlays().count(), 1);
    // One dialog answer ends up in two places: the edit styles go to the overlay control, and the
    // alignment goes to a format rectangle. AreaPropertiesOfSelection has to combine both again.
    EXPECT_EQ(v.overlays().at(0).style, 6 + 0x20);
    ASSERT_EQ(v.painter().formatRects().items().size(), 1);
    EXPECT_EQ(v.painter().formatRects().items()[0].value, 4 | 0x10);
    const EditorAttributes::AreaProperties back = v.AreaPropertiesOfSelection();
    EXPECT_TRUE(back.rightJustified && back.password && back.proportional);
    EXPECT_EQ(back.alignment, 4 | 0x10);

    v.SelectCells({40, 3, 50, 8});
    AnswerNextDialog<localedit::CChooseAttrDlg>([](localedit::CChooseAttrDlg& d) {
        Child<QComboBox>(d, 1260)->setCurrentIndex(EditorAttributes::ListBox);
        Child<QSpinBox>(d, 1132)->setValue(5);
        d.accept();
    });
    QTest::mouseClick(&v, Qt::RightButton, {}, CellCentre(v, 41, 3));
    ASSERT_EQ(v.overlays().count(), 2);
    // A list box keeps the number from its spin box as text in enterText.
    EXPECT_EQ(v.overlays().at(1).enterText, "5");
    // No alignment was chosen for the list box, so the single format rectangle still belongs to
    // the edit control.
    EXPECT_TRUE(v.painter().formatRects().items().size() == 1);
}

// A hot spot whose cursor cell changes asks whether the others that had
// the same cell follow.
TEST(LocalEditDialogs, MassUpdateOfCursorCells)
{
    // Scope 0 changes just the edited hot spot, and scope 1 takes along the others with the same
    // cursor cell. The value also picks the button, as id 1083 plus scope.
    for (const int scope : {0, 1}) {
        EditorUnderTest e;
        CLocalEditView& v = e.view();
        // The digits of the first record read as top 02, left 001, bottom 03, right 010, then
        // cursor row 05 and column 001. That matches the selection {1, 2, 10, 3} and the 6 and 2
        // shown in the dialog. Both records share the cursor cell, without which there would be
        // nothing to ask.
        e.feed(QByteArray("\xEB") + "\xFF" "0200103010" "05001" "ONE\r" "\xFF"
               + "\xFF" "0400105010" "05001" "TWO\r" "\xFF" + "\xEB");
        v.SelectCells({1, 2, 10, 3});
        AnswerNextDialog<localedit::CChooseAttrDlg>([scope](localedit::CChooseAttrDlg& d) {
            EXPECT_EQ(Child<QSpinBox>(d, 1129)->value(), 6);
            EXPECT_EQ(Child<QSpinBox>(d, 1130)->value(), 2);
            Child<QSpinBox>(d, 1129)->setValue(9);
            // The question appears while the outer dialog is being accepted, so its answer must be
            // registered before d.accept() is called.
            AnswerNextDialog<localedit::CRowColDlg>([scope](localedit::CRowColDlg& q) {
                EXPECT_EQ(Child<QLabel>(q, 1200)->text(),
                          QStringLiteral("from row 6 column 2 to row 9 column 2."));
                Child<QAbstractButton>(q, 1083 + scope)->setChecked(true);
                q.accept();
            });
            d.accept();
        });
        QTest::mouseClick(&v, Qt::RightButton, {}, CellCentre(v, 3, 2));
        ASSERT_EQ(e.doc().hotSpots.GetCount(), 2);
        int moved = 0;
        for (int i = 0; i < 2; ++i)
            moved += e.doc().hotSpots.At(i).idRow == 8 && e.doc().hotSpots.At(i).idColumn == 1;
        EXPECT_EQ(moved, scope == 0 ? 1 : 2) << scope;
    }
}

// The Bitmap tool: a picture is added on the selection, opens again with
// its transparent colour, moves by dragging, and Delete removes it.
TEST(LocalEditDialogs, PicturesOfTheBitmapTool)
{
    EditorUnderTest e;
    CLocalEditView& v = e.view();
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(e.path("ward.png")));
    // The map stores the bare name ward.png, so the directory has to be on the search path for the
    // picture to be found.
    v.screenPictures().SetMediaSearchPath({e.settings.dir.path()});
    // The active tool decides which dialog a right click on a selection opens: with Bitmap it is
    // the picture dialog, not the attribute dialog.
    v.OnCommand(CLocalEditView::Bitmap);
    v.SelectCells({10, 5, 20, 10});
    AnswerNextDialog<localedit::CPictureDlg>([](localedit::CPictureDlg& d) {
        Child<QLineEdit>(d, 1005)->setText(QStringLiteral("ward.png"));
        Child<QAbstractButton>(d, 1134)->setChecked(true);
        // The colour boxes cannot be used until button 1141 switches the transparent colour on, so
        // it is checked before the values are set.
        EXPECT_FALSE(Child<QSpinBox>(d, 1000)->isEnabled());
        Child<QAbstractButton>(d, 1141)->setChecked(true);
        Child<QSpinBox>(d, 1000)->setValue(1);
        Child<QSpinBox>(d, 1138)->setValue(2);
        Child<QSpinBox>(d, 1139)->setValue(3);
        d.accept();
    });
    QTest::mouseClick(&v, Qt::RightButton, {}, CellCentre(v, 12, 6));
    ASSERT_EQ(v.screenPictures().pictures().size(), 1);
    EXPECT_EQ(v.screenPictures().pictures()[0].rect, (CellRect{10, 5, 20, 10}));
    EXPECT_EQ(v.screenPictures().pictures()[0].cover, 1);
    // The first colour value goes into the lowest byte: 1 + 2 * 256 + 3 * 65536 = 197121, which is
    // 0x030201 and appears in the file as the decimal T00197121.
    EXPECT_EQ(v.screenPictures().pictures()[0].transparent, std::optional<ColorRef>(0x030201));
    EXPECT_TRUE(e.saveAs("WKMAP").contains("\xFD" "0501010020" "T00197121" "Y" "ward.png" "\xFD"));

    // Dragging the selected picture moves it.
    QTest::mousePress(&v, Qt::LeftButton, {}, CellCentre(v, 12, 6));
    // Built by hand so that the left button counts as held during the move, while NoButton says
    // that no button changed.
    QMouseEvent move(QEvent::MouseMove, CellCentre(v, 32, 8), v.mapToGlobal(CellCentre(v, 32, 8)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&v, &move);
    QTest::mouseRelease(&v, Qt::LeftButton, {}, CellCentre(v, 32, 8));
    ASSERT_EQ(v.screenPictures().pictures().size(), 1);
    // From cell 12,6 to 32,8 is 20 columns and 2 rows, added to both corners so that the size
    // stays the same.
    EXPECT_EQ(v.screenPictures().pictures()[0].rect, (CellRect{30, 7, 40, 12}));
    // The whole drag is a single undo step.
    v.OnUndo();
    EXPECT_EQ(v.screenPictures().pictures()[0].rect, (CellRect{10, 5, 20, 10}));

    // Opened again it shows its colour; Delete removes it.
    v.SelectCells({10, 5, 20, 10});
    AnswerNextDialog<localedit::CPictureDlg>([](localedit::CPictureDlg& d) {
        EXPECT_EQ(Child<QSpinBox>(d, 1000)->value(), 1);
        EXPECT_EQ(Child<QSpinBox>(d, 1138)->value(), 2);
        EXPECT_EQ(Child<QSpinBox>(d, 1139)->value(), 3);
        // This button removes the picture and also closes the dialog, with no accept() needed. The
        // selection is gone afterwards as well.
        Child<QAbstractButton>(d, 1073)->click();
    });
    QTest::mouseClick(&v, Qt::RightButton, {}, CellCentre(v, 12, 6));
    EXPECT_TRUE(v.screenPictures().pictures().isEmpty());
    EXPECT_FALSE(v.selection());
}

TEST(LocalEditDialogs, AHiddenPictureIsConfirmed)
{
    EditorUnderTest e;
    // Stands in for the user: it records the question and answers No, so no real message box
    // blocks the test.
    MessageBox::setResponder([&](const MessageBox::Request& r) {
        e.boxes.append(r.text.toLocal8Bit());
        return int(MessageBox::IdNo);
    });
    localedit::CPictureDlg dialog(ScreenMapPicture{}, &e.view());
    // Shown without exec(), so accept() can be called directly and returns here with the dialog
    // still open.
    dialog.show();
    dialog.accept();
    EXPECT_EQ(e.boxes, QByteArrayList{"You're adding a hidden image.\nIs that what you want?"});
    EXPECT_TRUE(dialog.isVisible());
    // Zero is also the result of a rejected dialog, so it takes the visibility check above to show
    // that the dialog was not closed.
    EXPECT_EQ(dialog.result(), 0);
}

} // namespace
