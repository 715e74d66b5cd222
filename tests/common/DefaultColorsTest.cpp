/*
 * Runs the default colour and font tables against a temporary settings file.
 * InitDefaultColorsAndFonts takes the colours from the file or, when the section is empty, fills
 * in the built-in ones and writes them back. The results land in the global lists theDefaultColors
 * and theDefaultFonts, which outlive a test, so each test that reads them loads them first. The
 * value tests need no file and check the text form of one colour.
 */
#include "DefaultColors.h"
#include "DefaultFonts.h"
#include "IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The order of the members matters: path is made from dir and ini from path, and members are
// initialised as declared. The file does not exist until write() or the code under test makes it.
class DefaultColorsTest : public ::testing::Test
{
protected:
    void write(const QByteArray& text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QTemporaryDir dir;
    QString path = dir.filePath("halvane.ini");
    IniFile ini{path};
};

TEST_F(DefaultColorsTest, EmptySectionGivesBuiltInsAndWritesThem)
{
    InitDefaultColorsAndFonts(ini);
    ASSERT_EQ(theDefaultColors.size(), 13);
    EXPECT_EQ(theDefaultColors[0].GetName(), "Map Background");
    EXPECT_EQ(theDefaultColors[12].GetName(), "Selected Nav Link Font");
    EXPECT_EQ(theDefaultColors[11].GetColor(), 0x0000FFu);
    EXPECT_EQ(ini.keys("Default Colors").size(), 13);
    // The name is padded to 25 characters and the colour follows in decimal: 0xE6E6E6 is 15132390.
    EXPECT_EQ(ini.readString("Default Colors", "00000"), "Map Background           15132390");
    EXPECT_EQ(ini.readString("Default Colors", "00012"), "Selected Nav Link Font   0");
    EXPECT_FALSE(ini.hasKey("Default Colors", "00013"));
}

TEST_F(DefaultColorsTest, PaddedValueReadsBackWithBlanks)
{
    write("[Default Colors]\n00000=Map Background           15132390\n");
    ASSERT_TRUE(LoadDefaultColors(ini));
    ASSERT_EQ(theDefaultColors.size(), 1);
    // A name read from the file keeps its padding, here 14 letters and blanks plus 11 blanks,
    // while a built-in name has none. Comparisons of names have to allow for both.
    EXPECT_EQ(theDefaultColors[0].GetName(), "Map Background           ");
    EXPECT_EQ(theDefaultColors[0].GetColor(), 0xE6E6E6u);
    EXPECT_EQ(theDefaultColors[0].GetIndex(), 0);
}

TEST_F(DefaultColorsTest, GapStopsReading)
{
    // Keys are read in sequence from 00000. 00002 is missing, so 00003 is never reached.
    write("[Default Colors]\n00000=A                        1\n00001=B                        2\n"
          "00003=D                        4\n");
    ASSERT_TRUE(LoadDefaultColors(ini));
    EXPECT_EQ(theDefaultColors.size(), 2);
}

TEST_F(DefaultColorsTest, SiteColoursAreKept)
{
    // One entry is enough to keep the built-in colours out: the list has one colour afterwards,
    // not thirteen.
    write("[Default Colors]\n00000=Map Background           255\n");
    InitDefaultColorsAndFonts(ini);
    ASSERT_EQ(theDefaultColors.size(), 1);
    EXPECT_EQ(theDefaultColors[0].GetColor(), 255u);
}

TEST(DefaultColorsValue, NamesOfEveryLengthReadBackAsWritten)
{
    // The hard cases are names that end in a digit and leave no blank before the number. The
    // fourth gives "Exactly twenty-five char91193046", where the digits alone do not tell that the
    // name ends after the 9.
    const QByteArray names[] = {
        "Black",
        "Name ending in 7",
        "Exactly twenty-five chars",
        "Exactly twenty-five char9",
        "A colour name that is longer than the field",
        "Long name that ends in a digit 42",
    };
    for (const QByteArray& name : names) {
        const CDefaultColors written(3, name, 0x123456);
        const CDefaultColors read = CDefaultColors::FromIniValue(3, written.ToIniValue());
        EXPECT_EQ(read.GetName().trimmed(), name) << written.ToIniValue().constData();
        EXPECT_EQ(read.GetColor(), 0x123456u) << written.ToIniValue().constData();
    }
}

TEST(DefaultColorsValue, NamesInTheFieldAreWrittenInTwentyFiveCharacters)
{
    // The second name already carries its padding, as one read from the file does; writing it
    // again must not make the field longer.
    const QByteArray names[] = {"Black", "Black                    ", "Exactly twenty-five char9"};
    for (const QByteArray& name : names) {
        const QByteArray value = CDefaultColors(3, name, 0x123456).ToIniValue();
        EXPECT_EQ(value, name.trimmed().leftJustified(25, ' ') + "1193046") << value.constData();
    }
}

TEST_F(DefaultColorsTest, FontsAreBuiltInWithTheirColours)
{
    InitDefaultColorsAndFonts(ini);
    ASSERT_EQ(theDefaultFonts.size(), 5);
    // The third and fourth fonts have ids 3 and 2, so a position in the list is not a font id.
    const int ids[] = {0, 1, 3, 2, 4};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(theDefaultFonts[i].GetFontId(), ids[i]);
    const CDefaultFonts& required = theDefaultFonts[2];
    EXPECT_STREQ(required.GetName(), "Required Field Font");
    // The font already exists when the colour changes, so it must refer to the colour entry and
    // not hold a copy.
    theDefaultColors[11].SetColor(0x00AB00);
    EXPECT_EQ(required.GetColor(), 0x00AB00u);
    LogFont lf;
    theDefaultFonts[4].GetLogFont(lf);
    EXPECT_STREQ(lf.faceName, "Courier New");
    EXPECT_EQ(lf.height, -11);
    EXPECT_EQ(lf.weight, 400);
    EXPECT_EQ(lf.pitchAndFamily, 0x22);
}

} // namespace
