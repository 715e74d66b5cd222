// The command line of lumagrab: which options set what, which are ignored.
#include <ScanCmdInfo.h>

#include <gtest/gtest.h>

namespace {

// One row of the table: the arguments as given, without the program name, and the whole result
// expected from them.
struct OptionCase
{
    const char* name;
    QStringList arguments;
    ScanCmdInfo expected;
};

// Starts from the default result and lets the row change it. A row therefore names just the fields
// that its option sets, and the comparison checks that the others keep their defaults.
ScanCmdInfo with(std::function<void(ScanCmdInfo&)> set)
{
    ScanCmdInfo info;
    set(info);
    return info;
}

// Compares field by field, so a failure names the field. A field added to ScanCmdInfo has to be
// added here as well, or the table will not notice when it changes.
void expectSame(const ScanCmdInfo& actual, const ScanCmdInfo& expected)
{
    EXPECT_EQ(actual.install, expected.install);
    EXPECT_EQ(actual.colourMode, expected.colourMode);
    EXPECT_EQ(actual.resolution, expected.resolution);
    EXPECT_EQ(actual.sizeIndex, expected.sizeIndex);
    EXPECT_EQ(actual.feeder, expected.feeder);
    EXPECT_EQ(actual.stampText, expected.stampText);
    EXPECT_EQ(actual.stampTransparent, expected.stampTransparent);
    EXPECT_EQ(actual.printerName, expected.printerName);
    EXPECT_EQ(actual.printFile, expected.printFile);
    EXPECT_EQ(actual.deleteOpenedFile, expected.deleteOpenedFile);
    EXPECT_EQ(actual.fileName, expected.fileName);
    EXPECT_EQ(actual.bareOption, expected.bareOption);
}

// Covers three kinds of argument. A switch starts with a slash or a dash and sets its field. A
// known option name with an equals sign but no slash or dash in front is kept as bareOption and
// has no other effect. What remains is the document's file name. For the last two the first one
// given wins: "a.csd" stays when "b.csd" follows.
TEST(ScanCmdInfo, OptionsTable)
{
    // A value outside the list leaves the default, as /c=3, /d=180 and /d=0100 do; the leading
    // zero shows that the resolution is compared as text and not as a number. Letter case matters
    // for the stamp alone. An unknown switch is ignored, but /x/y, with a second slash, is taken
    // as an absolute path, while -x/y is not. A print file also sets deleteOpenedFile, except when
    // /PF comes without an equals sign.
    const OptionCase cases[] = {
        {"nothing", {}, ScanCmdInfo()},
        {"install", {"/install"}, with([](auto& i) { i.install = true; })},
        {"install any case", {"-INSTALL"}, with([](auto& i) { i.install = true; })},
        {"colour", {"/c=2"}, with([](auto& i) { i.colourMode = 2; })},
        {"colour upper case", {"/C=1"}, with([](auto& i) { i.colourMode = 1; })},
        {"colour out of range", {"/c=3"}, ScanCmdInfo()},
        {"resolution", {"-d=175"}, with([](auto& i) { i.resolution = 175; })},
        {"resolution not listed", {"/d=180"}, ScanCmdInfo()},
        {"resolution with leading zero", {"/d=0100"}, ScanCmdInfo()},
        {"size", {"/s=4"}, with([](auto& i) { i.sizeIndex = 4; })},
        {"size out of range", {"/s=5"}, ScanCmdInfo()},
        {"feeder on", {"/f=1"}, with([](auto& i) { i.feeder = 1; })},
        {"feeder off", {"/f=0"}, with([](auto& i) { i.feeder = 0; })},
        {"transparent stamp", {"/t=Ward 4"}, with([](auto& i) { i.stampText = "Ward 4"; i.stampTransparent = true; })},
        {"opaque stamp", {"/T=Ward 4"}, with([](auto& i) { i.stampText = "Ward 4"; })},
        {"printer any case", {"/PP=Ward Laser"}, with([](auto& i) { i.printerName = "Ward Laser"; })},
        {"print file", {"/pf=/tmp/out.prn"},
         with([](auto& i) { i.printFile = "/tmp/out.prn"; i.deleteOpenedFile = true; })},
        {"print file upper case", {"-PF=out"}, with([](auto& i) { i.printFile = "out"; i.deleteOpenedFile = true; })},
        {"print file without equals", {"/PF"}, ScanCmdInfo()},
        {"unknown switch", {"/embedding"}, ScanCmdInfo()},
        {"document", {"letter.csd"}, with([](auto& i) { i.fileName = "letter.csd"; })},
        {"first document wins", {"a.csd", "b.csd"}, with([](auto& i) { i.fileName = "a.csd"; })},
        {"absolute path", {"/home/clerk/letter.csd"}, with([](auto& i) { i.fileName = "/home/clerk/letter.csd"; })},
        {"print file holding a path", {"/pf=/tmp/o.prn", "/srv/a.csd"},
         with([](auto& i) { i.printFile = "/tmp/o.prn"; i.deleteOpenedFile = true; i.fileName = "/srv/a.csd"; })},
        {"unknown switch with a slash is a path", {"/x/y"}, with([](auto& i) { i.fileName = "/x/y"; })},
        {"dash switch with a slash is ignored", {"-x/y"}, ScanCmdInfo()},
        {"bare printer is not the document", {"pp=Ward", "pf=/tmp/o.prn", "letter.csd"},
         with([](auto& i) { i.bareOption = "pp=Ward"; i.fileName = "letter.csd"; })},
        {"bare print file", {"PF=/tmp/o.prn"}, with([](auto& i) { i.bareOption = "PF=/tmp/o.prn"; })},
        {"bare colour", {"c=2"}, with([](auto& i) { i.bareOption = "c=2"; })},
        {"bare resolution", {"D=300"}, with([](auto& i) { i.bareOption = "D=300"; })},
        {"bare size", {"s=1"}, with([](auto& i) { i.bareOption = "s=1"; })},
        {"bare feeder", {"f=1"}, with([](auto& i) { i.bareOption = "f=1"; })},
        {"bare stamps", {"t=Ward", "T=Ward"}, with([](auto& i) { i.bareOption = "t=Ward"; })},
        {"a name that merely holds an equals sign", {"notes=old.csd"},
         with([](auto& i) { i.fileName = "notes=old.csd"; })},
        {"all together",
         {"/c=1", "/d=300", "/s=2", "/f=1", "/T=x", "/pp=p", "/pf=f", "doc.csd"},
         with([](auto& i) {
             // With all options given at once, none may disturb another; /T is the opaque stamp,
             // so stampTransparent stays at its default.
             i.colourMode = 1; i.resolution = 300; i.sizeIndex = 2; i.feeder = 1; i.stampText = "x";
             i.printerName = "p"; i.printFile = "f"; i.deleteOpenedFile = true; i.fileName = "doc.csd";
         })},
    };
    for (const OptionCase& c : cases) {
        // Names the row in a failure, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        expectSame(parseScanCommandLine(c.arguments), c.expected);
    }
}

TEST(ScanCmdInfo, LaterStampReplacesEarlierAndOnlyLowerCaseIsTransparent)
{
    // Both orders use the same text, so the flag alone tells which of the two stamps won.
    const ScanCmdInfo lowerLast = parseScanCommandLine({"/T=Clinic", "/t=Clinic"});
    EXPECT_EQ(lowerLast.stampText, QStringLiteral("Clinic"));
    EXPECT_TRUE(lowerLast.stampTransparent);
    // A later /T has to clear the flag that /t set; setting it for /t alone would pass the first
    // half and fail here.
    const ScanCmdInfo upperLast = parseScanCommandLine({"/t=Clinic", "/T=Clinic"});
    EXPECT_EQ(upperLast.stampText, QStringLiteral("Clinic"));
    EXPECT_FALSE(upperLast.stampTransparent);
}

} // namespace
