// The per-user settings: where they are kept, and the print-selection
// option that every start switches off.
#include <ScanSettings.h>

#include <Registry.h>

#include <gtest/gtest.h>

namespace {

TEST(ScanSettings, SectionsLiveUnderTheProgramsKey)
{
    ScanSettings::writeInt("Scan Properties", "Resolution", 225);
    // Read straight from the registry, so the test pins the full key path and the storage as
    // decimal text, not merely that writeInt and readInt agree.
    EXPECT_EQ(Registry::user().value(
                  "HKEY_CURRENT_USER\\Software\\Local AppWizard-Generated Applications\\LumaGrab\\Scan Properties",
                  "Resolution"),
              QByteArray("225"));
    EXPECT_EQ(ScanSettings::readInt("Scan Properties", "Resolution", 100), 225);
    EXPECT_EQ(ScanSettings::readInt("Scan Properties", "Missing", 7), 7);
    ScanSettings::writeString("Settings", "Source", QStringLiteral("test:1"));
    EXPECT_EQ(ScanSettings::readString("Settings", "Source"), QStringLiteral("test:1"));
}

TEST(ScanSettings, PrintSelectionIsSwitchedOffWhenTheViewKeyExists)
{
    const QByteArray view = ScanSettings::sectionKey("View");
    Registry::user().deleteKey(view);
    ScanSettings::resetPrintSelection();
    // The reset must not create a missing key: View was deleted just before, and it has to stay
    // absent.
    EXPECT_FALSE(Registry::user().keyExists(view));
    ScanSettings::writeInt("View", "Print Selection", 1);
    ScanSettings::resetPrintSelection();
    // The default of -1 tells a stored 0 apart from a value that was removed.
    EXPECT_EQ(ScanSettings::readInt("View", "Print Selection", -1), 0);
}

} // namespace
