/*
 * Builds a screen from host bytes, saves it, opens the file in a second editor and expects the
 * same description from both. Each case names a line the first screen must show, since two screens
 * that both ignored the bytes would also match. Record and Block frame the command records that a
 * screen file uses for whatever plain text and escape sequences do not carry.
 */
#include "LocalEditFixture.h"

#include <gtest/gtest.h>

namespace {

QByteArray Record(unsigned char code, const QByteArray& argument = {})
{
    // The same byte opens and closes a record, so an argument without length fields must not
    // contain it.
    return char(code) + argument + char(code);
}

QByteArray Block(const QByteArray& records)
{
    // One block can hold several records, set one after another between the two 0xEB bytes.
    return '\xEB' + records + '\xEB';
}

struct RoundTripCase
{
    const char* name;
    QByteArray hostBytes;
    // A line the screen built from the host bytes must show, so that each
    // case proves it built what it is about.
    const char* expected;
};

// Positions are two-digit rows and three-digit columns, row first: 02 001 03 020 is the rectangle
// 1,2,20,3 in the description. A minus sign takes one digit's place, as in -1-01. Texts in the
// counted control records follow a three-digit length, so 001Y 001N 001X are three texts of one
// byte. The 0xFC record has no such length, which lets its text hold 0xFA or run to 1200 bytes.
const RoundTripCase Cases[] = {
    {"text and runs of spaces",
     At(2, 1) + "Name:" + At(20, 1) + "Smith    Jones     x" + At(75, 2) + "ABCDEFGH" + At(0, 23)
         + "bottom row",
     "Name:             Smith    Jones     x"},
    {"attributes",
     At(0, 4) + Esc + "G4" + "Reverse" + Esc + "G0" + "plain " + Esc + "Gp" + "dim" + At(70, 4)
         + Esc + "G8" + "underline",
     "r04 attr 04444444"},
    {"graphics characters",
     At(0, 6) + Esc + "H0" + Esc + "H:" + Esc + "H?" + Esc + "H2" + Esc + "H\xFF" + "x",
     "r06 \\xC2\\xC4\\xB0\\xDA\\xFFx"},
    {"hot spots and labels",
     At(1, 2) + "[Save]" + At(1, 8) + "[Go]"
         + Block(Record(0xFF, "0200103020" "05001" "Save\r")
                 + Record(0xFB, "02001" "Saves the chart")
                 + Record(0xFF, "0800010900" "-1-01" "Go\xFBThere")
                 + Record(0xFB, "08000" "Label \xFF")),
     "hot 1,2,20,3 id 1,5 cmd=Save\\x0D label=Saves the chart enabled 1"},
    {"text-size zones",
     Block(Record(0xEF, "1000512040" "F0000000018")) + At(5, 10) + "BIG" + At(0, 14) + "small",
     "zone 5,10,39,12 F18"},
    {"controls",
     Block(Record(0xFA, "1200113030" "12001" "0000000000" "003abc" "002x\r" "C" "A4")
           + Record(0xF4, "1300114030" "13001" "0000000004" "000" "001y" "A0")
           + Record(0xF8, "1400115005" "14001" "0000000009" "001Y" "001N" "001X" "A0")
           + Record(0xF7, "1500116010" "15001" "0000000000" "002c\r" "005a\nb\nc" "A8")
           + Record(0xF5, "1600120010" "16001" "0000000000" "0015" "A0" "L2")),
     "control 2 1,14,5,15 value 1,14 enter=Y unchecked=N checked=X style 9 chained 0 attr 0 width 1"},
    {"an edit text holding the edit record's code byte",
     Block(Record(0xFC, "1800119030" "18001" "0000000000" "simple\xFAtext")),
     "control 1 1,18,30,19 value 1,18 enter=simple\\xFAtext"},
    {"an edit text longer than a length field holds",
     Block(Record(0xFC, "1800119030" "18001" "0000000000" + QByteArray(1200, 'L'))),
     "enter=LLLLLLLLLL"},
    {"background, help, pictures and format rectangles",
     Block(Record(0xFE, "back.bmp") + Record(0xD5, "0000000006" "help/page")
           + Record(0xFD, "2000121005" "T00255000" "N" "pic.bmp")
           + Record(0xFD, "2100522010" "Y" "cover.bmp")
           + Record(0xD9, "0200103020" "9")),
     "format 1,2,20,3 9"},
    {"132 columns", Esc + "`;" + Esc + "a3R101C" + "wide text" + At(3, 3) + "narrow",
     "cols 132"},
    {"cursor off", Esc + "`0" + At(0, 0) + "x", "cursorMode 1"},
    {"no proportional text", Block(Record(0xDA)) + "plain", "prop 0"},
};

class ScreenMapRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

// A screen built by host data, saved, and read back through the host-data
// processor is the screen it was.
TEST_P(ScreenMapRoundTrip, ReplaysToTheSameScreen)
{
    const RoundTripCase& c = GetParam();
    EditorUnderTest source;
    source.feed(c.hostBytes);
    const std::string built = DescribeScreen(source);
    // Stops a case whose bytes were not understood before it can pass by comparing two blank
    // screens.
    ASSERT_NE(built.find(c.expected), std::string::npos) << built;
    const QByteArray file = source.saveAs("WKMAP");
    ASSERT_FALSE(file.isEmpty()) << source.boxes.join('\n').toStdString();

    // From here message boxes go to this editor, so its list, expected to stay empty, holds only
    // what loading raised.
    EditorUnderTest replay;
    replay.writeFile("WKMAP", file);
    replay.session->Open(replay.path("WKMAP"));
    EXPECT_EQ(DescribeScreen(replay), built) << Shown(file);
    EXPECT_TRUE(replay.boxes.isEmpty()) << replay.boxes.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenMapRoundTrip, ::testing::ValuesIn(Cases),
                         [](const auto& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores: "132
                             // columns" becomes 132_columns. Case names that differ only in
                             // punctuation would clash.
                             for (const char ch : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

} // namespace
