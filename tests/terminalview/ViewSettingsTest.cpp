/*
 * Checks what view settings keep in memory against what they write to the profile. A case builds a
 * fresh fixture, changes settings through their public calls, then reads both the getters and the
 * ini file behind them. The in-memory value has to change even where nothing may be written, so
 * the two are checked apart.
 */
#include "ViewSettings.h"

#include "AttributeTables.h"
#include "IniFile.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QByteArray Options = "Options Section";

// Settings over a halvane.ini of their own.
struct SettingsFixture
{
    // Without a profile the settings get a null pointer, but ini still exists, so a test can look
    // there and see that nothing was written.
    explicit SettingsFixture(bool primary = true, bool withProfile = true)
        : ini(dir.filePath(QStringLiteral("halvane.ini"))),
          settings(withProfile ? &ini : nullptr, primary, tables, view)
    {
    }
    // Declared first because ini takes its path from it; the folder is also the last to be
    // destroyed.
    QTemporaryDir dir;
    IniFile ini;
    AttributeTables tables;
    QWidget view;
    // Declared last: its constructor is passed the members above, and it is destroyed before them.
    ViewSettings settings;
};

} // namespace

TEST(ViewSettings, OnlyThePrimaryViewWithAProfileWrites)
{
    struct Case
    {
        const char* name;
        bool primary;
        bool withProfile;
        bool written;
    };
    const Case cases[] = {
        {"primary view", true, true, true},
        {"secondary view", false, true, false},
        {"no profile", true, false, false},
    };
    for (const Case& c : cases) {
        SettingsFixture f(c.primary, c.withProfile);
        f.settings.SetShowPrintDialog(false);
        f.settings.SetDecreasePrintWidth(true);
        // Takes no value: one call on fresh settings has to leave auto update off.
        f.settings.OnAutoUpdate();
        // Every view keeps its own copy.
        EXPECT_FALSE(f.settings.GetShowPrintDialog()) << c.name;
        EXPECT_TRUE(f.settings.GetDecreasePrintWidth()) << c.name;
        EXPECT_FALSE(f.settings.GetAutoUpdate()) << c.name;
        EXPECT_EQ(f.ini.hasKey(Options, "ShowPrintDialog"), c.written) << c.name;
        EXPECT_EQ(f.ini.hasKey(Options, "DecreasePrintWidth"), c.written) << c.name;
        EXPECT_EQ(f.ini.hasKey(Options, "AutoUpdate"), c.written) << c.name;
    }
}

TEST(ViewSettings, BlackOnWhitePrintingRebuildsThePrintColours)
{
    SettingsFixture f;
    f.settings.TogglePrintBlackOnWhite();
    EXPECT_FALSE(f.settings.GetPrintBlackOnWhite());
    EXPECT_FALSE(f.tables.printBlackOnWhite);
    // The default of -1 tells a missing key from a written 0.
    EXPECT_EQ(f.ini.readInt(Options, "PrtScrBlackOnWhite", -1), 0);
}

TEST(ViewSettings, FontSizesKeepWhatIsNotGiven)
{
    struct Case
    {
        const char* name;
        bool wide;
        // Both -1 and 0 mean "not given", and the cases mix them.
        int width, height, weight;
        // The one field the call may change; the other five must keep their values.
        int ViewOptions::*changed;
        int value;
        const char* key;
    };
    const Case cases[] = {
        {"80 columns width", false, 11, -1, 0, &ViewOptions::width80, 11, "80 Col Width"},
        {"132 columns height", true, -1, 19, -1, &ViewOptions::height132, 19, "132 Col Height"},
        {"80 columns weight", false, 0, 0, 700, &ViewOptions::weight80, 700, "80 Col Weight"},
    };
    for (const Case& c : cases) {
        SettingsFixture f;
        // A copy, so that StoreFontSize cannot change it along with the settings.
        const ViewOptions before = f.settings.options();
        f.settings.StoreFontSize(c.wide, c.width, c.height, c.weight);
        ViewOptions expected = before;
        // In the first case only width80 becomes 11; a height of -1 and a weight of 0 leave the
        // rest as it was.
        expected.*c.changed = c.value;
        const ViewOptions& now = f.settings.options();
        EXPECT_EQ(now.width80, expected.width80) << c.name;
        EXPECT_EQ(now.width132, expected.width132) << c.name;
        EXPECT_EQ(now.height80, expected.height80) << c.name;
        EXPECT_EQ(now.height132, expected.height132) << c.name;
        EXPECT_EQ(now.weight80, expected.weight80) << c.name;
        EXPECT_EQ(now.weight132, expected.weight132) << c.name;
        EXPECT_EQ(f.ini.readInt("Font Size", c.key, -1), c.value) << c.name;
    }
    // Nothing given: nothing written.
    SettingsFixture f;
    f.settings.StoreFontSize(false, -1, 0, -1);
    EXPECT_FALSE(f.ini.hasSection("Font Size"));
}

TEST(ViewSettings, BackgroundModeIsWrittenWhenItChangesAndTheFileWhenAsked)
{
    SettingsFixture f;
    // A new file name with the mode unchanged writes neither key; the name waits for
    // WriteBackgroundFile.
    f.settings.SetBackgroundChoice("other.map", false);
    EXPECT_FALSE(f.ini.hasKey(Options, "Background"));
    EXPECT_FALSE(f.ini.hasKey(Options, "BackFileName"));
    f.settings.SetBackgroundChoice("other.map", true);
    EXPECT_EQ(f.ini.readInt(Options, "Background", -1), 1);
    f.settings.WriteBackgroundFile();
    EXPECT_EQ(f.ini.readString(Options, "BackFileName", {}), QByteArray("other.map"));
}
