/*
 * Drives the option pages the way a user does, by typing and clicking, and compares what each page
 * then reports with the values it was opened with. Controls are reached through their object
 * names, which hold the control id in decimal, so the pages need no test hooks. Most checks turn
 * on IsModified and on which controls are enabled after a click. Each test builds its own page and
 * start values, so the tests do not depend on each other's order.
 */
#include "FunctionPage.h"
#include "MapPage.h"
#include "MiscPage.h"
#include "ProgramsPage.h"
#include "SoundsPage.h"
#include "TTYEdit.h"

#include <IniFile.h>
#include <MessageBox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// findChild returns null when no child of type W carries that name, and the callers use the result
// unchecked. A wrong id or a wrong W therefore crashes the test instead of failing an expectation.
// The default W covers check boxes, radio buttons and push buttons alike.
template <typename W = QAbstractButton> W* Control(QWidget& page, int id)
{
    return page.findChild<W*>(QString::number(id));
}

} // namespace

TEST(TTYEdit, OnlyCapitalsAndDigitsThreeAtMost)
{
    CTTYEdit edit;
    // A lower-case letter is refused, not turned into a capital, so the field stays empty.
    QTest::keyClicks(&edit, QStringLiteral("a;"));
    EXPECT_EQ(edit.text(), QString());
    // The first three characters are accepted and the fourth is dropped for length: "AB12" leaves
    // "AB1".
    QTest::keyClicks(&edit, QStringLiteral("AB12"));
    EXPECT_EQ(edit.text(), QStringLiteral("AB1"));
    // A paste passes the same check.
    edit.clear();
    // The "1" would be allowed alone, but the insertion is refused as a whole because of the other
    // characters.
    edit.insert(QStringLiteral("x-1"));
    EXPECT_EQ(edit.text(), QString());

    // An empty number is valid, so a blank field passes, and leading zeros are allowed. "1234"
    // fails on its length alone.
    const std::pair<const char*, bool> numbers[] = {
        {"", true}, {"007", true}, {"A1Z", true}, {"a12", false}, {"12-", false}, {"1234", false},
    };
    for (const auto& [text, valid] : numbers)
        EXPECT_EQ(CTTYEdit::IsValidTerminalNumber(text), valid) << text;
}

TEST(MiscPage, ChangedWhileAValueDiffersAndOkRefusesABadNumber)
{
    CMiscPage::Values start;
    start.terminalNumber = "012";
    CMiscPage page(start);
    EXPECT_FALSE(page.IsModified());
    Control(page, CMiscPage::IdBell)->click();
    EXPECT_TRUE(page.IsModified());
    EXPECT_FALSE(page.values().bell);
    // The second click brings the bell back to its start value. IsModified must turn false again,
    // so it has to compare values and cannot just remember that something was clicked.
    Control(page, CMiscPage::IdBell)->click();
    EXPECT_FALSE(page.IsModified());
    Control(page, CMiscPage::IdBlockCursor)->click();
    EXPECT_EQ(page.values().cursor, 1);
    EXPECT_TRUE(page.IsModified());

    QStringList boxes;
    // Answers the page's message boxes with OK and keeps their texts, so the test runs without a
    // user and can count the boxes.
    MessageBox::setResponder([&](const MessageBox::Request& r) {
        boxes.append(r.text);
        return int(MessageBox::IdOk);
    });
    EXPECT_TRUE(page.Validate());
    // Text that reaches the field around its check is refused on OK.
    Control<QLineEdit>(page, CMiscPage::IdTerminalNumber)->setText(QStringLiteral("ab!"));
    EXPECT_FALSE(page.Validate());
    // The responder holds a reference to the local list, so it has to be removed before the test
    // returns.
    MessageBox::setResponder(nullptr);
    // Two validations ran but one box appeared: the good number "012" passes without a message.
    EXPECT_EQ(boxes.size(), 1);
}

TEST(FunctionPage, ImmediateWritesAndChangeDetection)
{
    QTemporaryDir dir;
    // The page writes to this file while it is being used, so it gets one in a temporary folder.
    IniFile ini(dir.filePath(QStringLiteral("halvane.ini")));
    CFunctionPage page({}, ini);
    bool materials = false;
    QObject::connect(&page, &CFunctionPage::materialsManagementChanged, [&](bool on) { materials = on; });

    // The reader box can be used once the time clock function is chosen, which happens further
    // down.
    EXPECT_FALSE(Control(page, CFunctionPage::IdRfReader)->isEnabled());
    Control(page, CFunctionPage::IdRemoteTimeClock)->click();
    EXPECT_TRUE(page.IsModified());
    Control(page, CFunctionPage::IdStandardPc)->click();
    EXPECT_FALSE(page.IsModified());
    // The default of -1 tells a stored 0 from a key that was never written. The value is there
    // right after the click, without any OK step.
    EXPECT_EQ(ini.readInt("Interface", "MM", -1), 0);

    Control(page, CFunctionPage::IdMaterials)->click();
    EXPECT_TRUE(materials);
    EXPECT_EQ(ini.readInt("Interface", "MM", -1), 1);
    // Of the two port lists, the one that belongs to the chosen function is enabled.
    EXPECT_TRUE(Control<QComboBox>(page, CFunctionPage::IdMaterialsPort)->isEnabled());
    EXPECT_FALSE(Control<QComboBox>(page, CFunctionPage::IdLabPort)->isEnabled());

    Control(page, CFunctionPage::IdTimeClock)->click();
    // Stops here on failure, because click() does nothing on a disabled button and the checks
    // below would then fail for a misleading reason.
    ASSERT_TRUE(Control(page, CFunctionPage::IdRfReader)->isEnabled());
    // Enabling goes in two steps: the time clock enables the reader box, and ticking that box
    // enables its port list.
    EXPECT_FALSE(Control<QComboBox>(page, CFunctionPage::IdRfPort)->isEnabled());
    Control(page, CFunctionPage::IdRfReader)->click();
    EXPECT_TRUE(Control<QComboBox>(page, CFunctionPage::IdRfPort)->isEnabled());
    Control<QComboBox>(page, CFunctionPage::IdRfPort)->setCurrentText(QStringLiteral("USB"));
    // Both the tick and the port choice have reached the file as soon as the controls changed.
    EXPECT_EQ(ini.readInt("TimeClock", "RFReader", -1), 1);
    EXPECT_EQ(ini.readString("TimeClock", "ComPort"), QByteArray("USB"));
    EXPECT_EQ(page.values().function, CFunctionPage::TimeClock);
}

TEST(ProgramsPage, ReaderOptionsFollowTheReaderAndExcelItsFileType)
{
    CWPPage::Values start;
    // Starting without the reader means its dependent options begin disabled, so the click below
    // shows them being enabled.
    start.useAcrobat = false;
    CWPPage page(start, false);
    EXPECT_FALSE(page.IsModified());
    EXPECT_FALSE(Control(page, CWPPage::IdAcrobatLarge)->isEnabled());
    EXPECT_FALSE(Control(page, CWPPage::IdUseExcel)->isEnabled());
    Control(page, CWPPage::IdUseAcrobat)->click();
    EXPECT_TRUE(Control(page, CWPPage::IdAcrobatLarge)->isEnabled());
    EXPECT_TRUE(Control(page, CWPPage::IdWaitOnAcrobat)->isEnabled());
    EXPECT_TRUE(page.IsModified());
    Control(page, CWPPage::IdWord)->click();
    EXPECT_EQ(page.values().wordProcessor, 1);
    // Undoes both changes, the reader first and then the word processor, so the values equal the
    // start values again and the page counts as unmodified.
    Control(page, CWPPage::IdUseAcrobat)->click();
    Control(page, CWPPage::IdNone)->click();
    EXPECT_FALSE(page.IsModified());
}

TEST(SoundsPage, EachEventKeepsItsSoundAndPreviewPlaysIt)
{
    CSoundEvents events;
    events.set(CSoundEvents::Bell, CSoundEvents::FileSound, "bell.wav");
    QList<std::pair<int, QByteArray>> played;
    // The player is passed in, so a preview is recorded as type and name and no sound is needed.
    CSoundsPage page(events, [&](int type, const QByteArray& name) { played.append({type, name}); });
    auto* combo = Control<QComboBox>(page, CSoundsPage::IdEvent);
    // The event's position in the list is also its index in the events, and index 5 is used below,
    // so a different count ends the test here.
    ASSERT_EQ(combo->count(), 6);
    EXPECT_EQ(combo->itemText(5), QStringLiteral("Bell"));
    // The first event has no sound yet, so there is nothing to preview.
    EXPECT_FALSE(Control(page, CSoundsPage::IdPreview)->isEnabled());

    Control(page, CSoundsPage::IdSystemSound)->click();
    Control<QListWidget>(page, CSoundsPage::IdSystemList)->setCurrentRow(1);
    EXPECT_TRUE(Control(page, CSoundsPage::IdPreview)->isEnabled());
    Control(page, CSoundsPage::IdPreview)->click();
    // Switching the event loads the controls from the other entry. The choice made for the first
    // event must survive this, which result.at(0) checks below.
    combo->setCurrentIndex(5);
    EXPECT_TRUE(Control<QRadioButton>(page, CSoundsPage::IdFileSound)->isChecked());
    EXPECT_EQ(Control<QLineEdit>(page, CSoundsPage::IdFile)->text(), QStringLiteral("bell.wav"));
    EXPECT_FALSE(Control<QListWidget>(page, CSoundsPage::IdSystemList)->isEnabled());

    const CSoundEvents result = page.events();
    EXPECT_EQ(result.at(0).soundType, CSoundEvents::SystemSound);
    EXPECT_EQ(result.at(0).soundName, QByteArray("SystemExclamation"));
    EXPECT_EQ(result.at(5).soundName, QByteArray("bell.wav"));
    // Must hold before played[0] is read. It also shows that selecting a sound or changing the
    // event does not play anything by itself.
    ASSERT_EQ(played.size(), 1);
    EXPECT_EQ(played[0], std::make_pair(int(CSoundEvents::SystemSound), QByteArray("SystemExclamation")));
    EXPECT_TRUE(page.IsModified());
}

TEST(MapPage, ChangedWhileAValueDiffersAndDefaultScalesToTheScreen)
{
    MapPageValues start;
    start.server = "maps.example";
    start.port = 2010;
    start.resolution = QSize(1024, 768);
    CMapPage page(start);
    // The start values must pass through the controls and back without loss, otherwise the page
    // would look modified as soon as it opens.
    EXPECT_EQ(page.Values(), start);
    EXPECT_FALSE(page.IsModified());
    auto* resolution = Control<QComboBox>(page, CMapPage::IdResolution);
    resolution->setCurrentText(QStringLiteral("default"));
    EXPECT_TRUE(page.IsModified());
    // The "default" entry is reported as a default-constructed QSize, which is not a valid size.
    EXPECT_EQ(page.Values().resolution, QSize());
    // The text is turned back into 1024 by 768, which equals the start value, so the change is
    // undone.
    resolution->setCurrentText(QStringLiteral("1024x768"));
    EXPECT_FALSE(page.IsModified());
    Control<QAbstractButton>(page, CMapPage::IdGraphics)->click();
    EXPECT_FALSE(page.Values().graphicsEnabled);
    EXPECT_TRUE(page.IsModified());
}
