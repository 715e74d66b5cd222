/*
 * Checks the browser pane object: its defaults, its stored record and its XML. Records are
 * assembled by hand, read into a pane and written back, which shows that extra data from a newer
 * class version is skipped and that writing uses version 1.
 */
#include <gtest/gtest.h>

#include "ArchiveHelpers.h"
#include "LvBrowser.h"
#include "MapFixtures.h"
#include "ObjectXmlGolden.h"

namespace {

// The ampersand and the quotes need escaping in XML, so the golden text covers that too.
const QByteArray kAddress = "http://ward/chart?bed=4&name=\"A\"";

// A browser record: the common part, the rectangle's part, then the
// browser's part of the given class version (the address, then what a
// newer writer added).
QByteArray browserRecord(int classVersion, const QByteArray& address, const QByteArray& newerTail = {})
{
    CommonFields c;
    c.description = "";
    c.securityexempt = 1;
    ByteBuilder b;
    BeginRecord(b, c);
    RectPart(b, 0, 0x00FFFFFF);
    b.Open().Int(classVersion).Str(address).Raw(newerTail);
    return b.Close().Close().bytes;
}

} // namespace

TEST(Browser, NewPaneDefaults)
{
    CLvBrowser b;
    EXPECT_EQ(b.kindText, "browser");
    EXPECT_EQ(b.focusable, 1);
    EXPECT_EQ(b.transparent, 0);
    EXPECT_EQ(b.weight, 1);
    EXPECT_EQ(b.securityexempt, 1);
    EXPECT_EQ(b.GetTypeName(), "Browser");
    EXPECT_TRUE(b.URLCaption.isEmpty());
    b.rect = {10, 10, 110, 110};
    EXPECT_EQ(b.HitTest(60, 60), 0); // the whole face is hit, not only the frame
    // The result is a distance: x = 0 lies 10 left of the pane's edge, and 0 means a hit.
    EXPECT_EQ(b.HitTest(0, 60), 10);
}

TEST(Browser, RecordsRoundTripAndTheXmlNamesTheAddress)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
        QByteArray address;
        // False where the input differs from what the writer produces; the output is then compared
        // with a version 1 record of the same address.
        bool writtenBackAsRead;
    } cases[] = {
        {"class version 1", browserRecord(1, kAddress), kAddress, true},
        {"an empty address", browserRecord(1, ""), "", true},
        {"a newer writer's tail is skipped", browserRecord(2, "http://x/", QByteArray::fromHex("0102030405")),
         "http://x/", false},
        {"the version is not looked at", browserRecord(0, "file.htm"), "file.htm", false},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        CLvBrowser b;
        EXPECT_EQ(ReadRecord(t.bytes, b), t.bytes.size());
        EXPECT_EQ(b.URLCaption, t.address);
        EXPECT_EQ(b.ID, 42);
        EXPECT_EQ(b.rect, (MapRect{10, 20, 110, 70}));
        const QByteArray written = WriteRecord(b);
        if (t.writtenBackAsRead)
            EXPECT_EQ(written.toHex(), t.bytes.toHex());
        else
            EXPECT_EQ(written.toHex(), browserRecord(1, t.address).toHex()); // written as version 1
    }
    CLvBrowser b;
    ReadRecord(browserRecord(1, kAddress), b);
    ExpectGolden("browser.xml", ObjectXmlElement(b));
}

