/*
 * Checks how application options load from an INI file and how their setters write back to it. The
 * fixture gives a test its own temporary folder, so it starts with nothing stored and finds just
 * what it wrote itself. Read fills the options first; the setters then take the same IniFile,
 * which lets the checks look at the stored text directly. Two field splitters and a
 * folder-creating function are tested without the fixture.
 */
#include "AppOptions.h"
#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AppOptionsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    IniFile ini{dir.filePath("halvane.ini")};
};

} // namespace

TEST_F(AppOptionsTest, DefaultsWithoutFile)
{
    CAppOptions o;
    o.Read(ini);
    EXPECT_EQ(o.stationFunction, 0);
    EXPECT_TRUE(o.showSplash);
    EXPECT_EQ(o.searchPath, ".\\");
    EXPECT_EQ(o.terminalNumber, "000");
    EXPECT_EQ(o.timeClockPort, "COM1");
    EXPECT_TRUE(o.useLoginDialog);
    EXPECT_TRUE(o.scaleNewMaps);
    EXPECT_FALSE(o.disableAutoSignOff);
    EXPECT_EQ(o.mapHistoryDepth, 0);
    EXPECT_FALSE(o.helpServer.isEmpty());
}

TEST_F(AppOptionsTest, ValuesFromFile)
{
    ini.writeInt("Options Section", "Function", 5);
    ini.writeString("TTY Configuration", "TTYREAL", "12345");
    // Stores 1 so that the false seen after the second Read must come from its argument and not
    // from the file.
    ini.writeInt("Options Section", "Use Login Dialog", 1);
    ini.writeString("Options Section", "Help server", "help.ward");
    ini.writeInt("Options Section", "Map History Depth", 7);
    CAppOptions o;
    o.Read(ini);
    EXPECT_EQ(o.stationFunction, 5);
    // Five characters are stored and three are kept: "12345" is read as "123".
    EXPECT_EQ(o.terminalNumber, "123");
    EXPECT_EQ(o.helpServer, "help.ward");
    EXPECT_EQ(o.mapHistoryDepth, 7);
    o.Read(ini, true); // the old operating system never uses the login dialog
    EXPECT_FALSE(o.useLoginDialog);
}

TEST_F(AppOptionsTest, SettersWriteBack)
{
    CAppOptions o;
    o.Read(ini);
    o.SetStationFunction(ini, 3);
    o.SetHelpServer(ini, "h2", true);
    o.SetScaleResolution(ini, QSize(1024, 768));
    EXPECT_EQ(ini.readInt("Options Section", "Function", 0), 3);
    EXPECT_EQ(ini.readString("Options Section", "Help server"), "h2");
    EXPECT_EQ(ini.readString("Options Section", "Scale New Maps Resolution"), "1024x768");
    EXPECT_EQ(o.GetScaleResolution(ini, QSize(1920, 1080)), QSize(1024, 768));
    // An invalid size is stored as "default", and reading it then gives the fallback passed in,
    // here 1920x1080.
    o.SetScaleResolution(ini, QSize());
    EXPECT_EQ(ini.readString("Options Section", "Scale New Maps Resolution"), "default");
    EXPECT_EQ(o.GetScaleResolution(ini, QSize(1920, 1080)), QSize(1920, 1080));
    o.SetScaleNewMaps(ini, false);
    o.SetScaleResolution(ini, QSize(800, 600)); // ignored while maps are not scaled
    EXPECT_EQ(ini.readString("Options Section", "Scale New Maps Resolution"), "default");
}

TEST(AppFields, SecurityGroupsAndTimeClockPorts)
{
    // The result fits fields of six characters counted after the outer blanks are dropped: "NURSE
    // ", "ADMIN " and "PH ARM", with the blanks inside a field removed.
    EXPECT_EQ(SplitSecurityGroups("  NURSE ADMIN PH ARM  "),
              QByteArrayList({"NURSE", "ADMIN", "PHARM"}));
    EXPECT_EQ(SplitSecurityGroups(""), QByteArrayList());
    EXPECT_EQ(SplitTimeClockPorts("COM1  COM12 tty"), QByteArrayList({"COM1", "COM12", "tty"}));
}

TEST(AppFields, CreateDirectoryPathMakesEveryLevel)
{
    QTemporaryDir dir;
    const QByteArray path = dir.path().toLocal8Bit() + "\\a/b\\c";
    EXPECT_TRUE(CreateDirectoryPath(path));
    EXPECT_TRUE(QDir(dir.filePath("a/b/c")).exists());
}
