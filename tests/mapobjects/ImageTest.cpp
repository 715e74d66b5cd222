/*
 * Checks how CLvImage reads and writes its record, when it asks the map for a picture, and how it
 * paints and rescales that picture. Records are built field by field with imageRecord, so the
 * expected layout does not depend on the class's own writer. A picture travels from the fake
 * document's items through GetNextImageRequest, FetchItem and OnImageData, and requestToken on the
 * object decides whether that first request is made. SetText is the later way in: it names a
 * picture and loads it at once, or in a host session asks the host first.
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include "ArchiveHelpers.h"
#include "ItemNames.h"
#include "LvImage.h"
#include "MapFakes.h"
#include "MapFixtures.h"
#include "ObjectXmlGolden.h"
#include "PaintHelpers.h"
#include "SystemColors.h"

namespace {

// Each version appends its fields after those of the versions before it, so a version 3 record
// holds the name, the transparency pair and delayload, and then ends. The order of the blocks is
// the layout under test and must not change.
QByteArray imageRecord(int version, int delayload = 0, CommonFields c = {})
{
    ByteBuilder b;
    BeginRecord(b, c);
    RectPart(b, 0, 0x00FFFFFF);
    b.Open().Int(version);
    if (version >= 1)
        b.Int(1).Str("pics/ward&1.png");
    if (version >= 2)
        b.Ints({1, 0x0000FF00});
    if (version >= 3)
        b.Int(delayload);
    if (version >= 4)
        b.Int(0);
    // The 0 and 1 are read back as scalelarger 0 and fillonexpand 1, both the opposite of what an
    // older record leaves in the object.
    if (version >= 5)
        b.Ints({0, 1, 0x00112233});
    if (version >= 6)
        b.Int(1);
    return b.Close().Close().bytes;
}

// The corner pixel is set only for a valid colour. A default QColor is invalid, so a call with two
// arguments gives a picture of one colour.
QByteArray png(QSize size, QColor colour, QColor corner = {})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    if (corner.isValid())
        image.setPixelColor(0, 0, corner);
    QByteArray bytes;
    // The buffer writes straight into bytes, so the encoded picture is complete there once save
    // returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The map's first round of picture requests.
void fetch(CLvObject& object, FakeMapDocument& doc)
{
    QByteArray name;
    int type = 0, option = 0;
    // A null result means that the object has nothing to ask for, and the document is left alone.
    // Otherwise the document fills the buffer that the object handed out, and the move gives it
    // back to the object.
    if (std::unique_ptr<QBuffer> file = object.GetNextImageRequest(&name, &type, &option)) {
        doc.FetchItem(name, *file, type, option);
        object.OnImageData(std::move(file));
    }
}

} // namespace

TEST(Image, RecordsOfEachVersion)
{
    // A record that lacks a field leaves the default, such as scalelarger 1 before version 5. The
    // builder is given delayload 1 throughout, but it is stored from version 3 on, which is where
    // requestToken drops from 1 to 0.
    const struct
    {
        int version, transparency, delayload, scalelarger, fillonexpand, usehighres, requestToken;
    } cases[] = {
        {0, 0, 0, 1, 0, 0, 1}, {1, 0, 0, 1, 0, 0, 1}, {2, 1, 0, 1, 0, 0, 1},
        {3, 1, 1, 1, 0, 0, 0}, {5, 1, 1, 0, 1, 0, 0}, {6, 1, 1, 0, 1, 1, 0},
    };
    for (const auto& t : cases) {
        const QByteArray bytes = imageRecord(t.version, 1);
        CLvImage i;
        EXPECT_EQ(ReadRecord(bytes, i), bytes.size()) << t.version;
        EXPECT_EQ(i.imagename, t.version >= 1 ? "pics/ward&1.png" : "") << t.version;
        EXPECT_EQ(i.transparency, t.transparency) << t.version;
        EXPECT_EQ(i.delayload, t.delayload) << t.version;
        EXPECT_EQ(i.scalelarger, t.scalelarger) << t.version;
        EXPECT_EQ(i.fillonexpand, t.fillonexpand) << t.version;
        EXPECT_EQ(i.usehighres, t.usehighres) << t.version;
        EXPECT_EQ(i.requestToken, t.requestToken) << t.version;
        EXPECT_EQ(i.securityexempt, 0) << t.version; // the common part of the record decides
        // The writer produces version 6, so only that record can come back byte for byte.
        if (t.version == 6)
            EXPECT_EQ(WriteRecord(i).toHex(), bytes.toHex());
    }
}

TEST(Image, XmlMatchesItsGoldenText)
{
    CommonFields c;
    c.description = "";
    CLvImage i;
    ReadRecord(imageRecord(6, 0, c), i);
    ExpectGolden("image.xml", ObjectXmlElement(i));
}

TEST(Image, PicturesAreRequestedOnceUnlessDelayed)
{
    FakeMapView view;
    view.display = {800, 600};
    view.document.items["pics/red.png"] = png({40, 20}, Qt::red);
    CLvImage shown;
    shown.imagename = "pics/red.png";
    shown.rect = {0, 0, 40, 20};
    shown.view = &view;
    shown.requestToken = 1; // as a loaded picture that is not delayed
    fetch(shown, view.document);
    EXPECT_EQ(view.document.fetches.size(), 1);
    EXPECT_FALSE(shown.Picture().isNull());
    QByteArray name;
    int type, option;
    EXPECT_EQ(shown.GetNextImageRequest(&name, &type, &option), nullptr); // once only

    CLvImage delayed;
    // Delayload 1 leaves requestToken at 0, so the fetch below gets no request and the document's
    // count stays at 1.
    ReadRecord(imageRecord(3, 1), delayed);
    delayed.view = &view;
    fetch(delayed, view.document);
    EXPECT_EQ(view.document.fetches.size(), 1); // not requested after loading
    EXPECT_EQ(delayed.SetText("pics/red.png", 0), 1); // named later: loaded and scaled
    EXPECT_FALSE(delayed.Picture().isNull());
    EXPECT_EQ(delayed.SetText("pics/red.png", 0), 0); // the same picture again

    CLvImage outside;
    // A name that climbs out of its folder or starts at the root is dropped by the object. The
    // count of 2 at the end is one fetch for shown and one for the first SetText of delayed.
    outside.imagename = "../../etc/passwd";
    outside.view = &view;
    outside.requestToken = 1;
    fetch(outside, view.document);
    EXPECT_EQ(outside.SetText("/etc/hosts", 0), 0);
    EXPECT_EQ(view.document.fetches.size(), 2); // neither name reached the map
}

TEST(Image, HostSessionAsksTheHost)
{
    FakeMapView view;
    view.document.hostTransfer = true;
    CLvImage i;
    i.ID = 77;
    i.view = &view;
    EXPECT_EQ(i.SetText("scan.png", 0), 1);
    // The message is the ID in five digits, 00077, the code 00135, the name and a carriage return.
    EXPECT_EQ(view.sent, QByteArrayList{"0007700135scan.png\r"});
    // The first call only sends the request and marks the transfer as pending, so the object has
    // no picture name yet.
    EXPECT_EQ(i.imagename, "");
    EXPECT_EQ(view.document.transferPending, QList<bool>{true});
    view.document.items["scan.png"] = png({10, 10}, Qt::blue);
    EXPECT_EQ(i.SetText("scan.png", 0), 1); // the second call completes the exchange
    EXPECT_EQ(view.document.transferPending, (QList<bool>{true, false}));
    EXPECT_FALSE(i.Picture().isNull());
}

TEST(Image, TransparencyAndScaling)
{
    CLvImage i;
    i.rect = {0, 0, 20, 20};
    auto file = std::make_unique<QBuffer>();
    file->open(QIODevice::ReadWrite);
    file->write(png({20, 20}, Qt::white, Qt::black));
    i.transparency = 0;
    ASSERT_EQ(i.OnImageData(std::move(file)), 1);
    // The result tells whether the call changed anything, here and in the calls below.
    EXPECT_EQ(i.SetColors(kNoColor, 0, 0, 0), 0); // already off
    EXPECT_EQ(i.SetColors(0xFFFFFF, 0, 0, 0), 1); // white is the default transparent colour: now on
    EXPECT_EQ(i.transparency, 1);
    QImage canvas(20, 20, QImage::Format_RGB32);
    canvas.fill(Qt::gray);
    {
        // The inner scope ends the painter before the pixels of the canvas are read.
        QPainter p(&canvas);
        MapDC dc{p, false};
        i.Draw(dc);
    }
    EXPECT_EQ(canvas.pixel(0, 0) & 0xFFFFFF, 0u);                   // the black corner is painted
    EXPECT_EQ(CountPixels(canvas, QColor(Qt::gray).rgb()), 20 * 20 - 1); // the white ones let the map show
    EXPECT_EQ(i.SetColors(kNoColor, 0, 0, 0), 1);
    EXPECT_EQ(i.transparency, 0);

    i.origresX = 800;
    i.origresY = 600;
    // The width doubles while the height grows by 1.5. Both sides take the factor 2 and become 40;
    // scaling each side on its own would give 40 by 30.
    i.Rescale(800, 600, 1600, 900); // another aspect ratio: the square stays square
    EXPECT_EQ(i.rect.Width(), 40);
    EXPECT_EQ(i.rect.Height(), 40);
    EXPECT_EQ(i.scaledSize, QSize(40, 40));
    // The rect is left as it is. Scaling from 800 to 1024 would have made 51 of the 40.
    i.origresX = i.origresY = 0;
    i.Rescale(800, 600, 1024, 768); // a zero resolution never divides
    EXPECT_EQ(i.rect.Width(), 40);
}

TEST(ItemNames, TheLargeScreenVariantIsInOneFolderOnly)
{
    // The folder is put in front unless the name already starts with it, slash included:
    // 1024x/ward.bmp begins with the same four digits but is in another folder, so it still gets
    // the prefix.
    const struct
    {
        QByteArray stored, requested;
    } cases[] = {
        {"pics/ward.bmp", "1024/pics/ward.bmp"},
        {"1024/pics/ward.bmp", "1024/pics/ward.bmp"}, // saved by an editor that added it
        {"1024x/ward.bmp", "1024/1024x/ward.bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HighResItemName(c.stored), c.requested) << c.stored.constData();
}
