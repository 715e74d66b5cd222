#include "LocalEditFixture.h"

#include <ChooseAttrDlg.h>
#include <EditorAttributes.h>
#include <MapPropDlg.h>

#include <QAbstractButton>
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
    for (const Case& c : cases) {
        EXPECT_EQ(EditorAttributes::Code(c.choice), c.code) << c.name;
        const std::optional<Choice> back = EditorAttributes::ChoiceOf(c.code);
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(back->index, c.choice.index) << c.name;
        EXPECT_EQ(back->blinking, c.choice.blinking) << c.name;
        EXPECT_EQ(back->hotSpot, c.choice.hotSpot) << c.name;
    }
    EXPECT_FALSE(EditorAttributes::ChoiceOf('#'));
    EXPECT_EQ(EditorAttributes::HelpOption(2, true, true), 14);
    EXPECT_EQ(EditorAttributes::HelpOption(2, false, true), 2);
}

TEST(LocalEditDialogs, PropertiesAreShownAndStored)
{
    EditorUnderTest e;
    e.doc().helpOption = 2 | 4;
    e.doc().helpText = "ward/help.html";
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
    EXPECT_EQ(e.doc().screen.screenCols, 80);
    EXPECT_EQ(e.doc().header[3], 'Y');
}

TEST(LocalEditDialogs, TheBrushAttributeComesFromTheAttributeDialog)
{
    EditorUnderTest e;
    e.view().OnCommand(CLocalEditView::Brush);
    AnswerNextDialog<localedit::CChooseAttrDlg>([](localedit::CChooseAttrDlg& d) {
        EXPECT_TRUE(Child<QAbstractButton>(d, 1083)->isChecked());
        Child<QAbstractButton>(d, 1083 + 12)->setChecked(true);
        Child<QAbstractButton>(d, 1138)->setChecked(true);
        d.accept();
    });
    e.view().action(CLocalEditView::Brush)->trigger();
    EXPECT_EQ(e.view().brushAttribute(), 0x5C);
}

} // namespace
