/*
 * Builds map objects, some by hand and some from record bytes, and checks the XML text they yield.
 * The golden cases read bytes back through the normal loading code, so loading and XML output are
 * tested together. The later tests set fields directly to see which attributes come and go with
 * them, and the last one feeds a font element to xmllint.
 */
#include <gtest/gtest.h>


#include "ArchiveHelpers.h"
#include "LvLine.h"
#include "LvObList.h"
#include "LvRect.h"
#include "LvText.h"
#include "MapFixtures.h"
#include "MapObjectFactory.h"
#include "ObjectXml.h"
#include "ObjectXmlGolden.h"

namespace {

template <class T>
QByteArray xmlOfRecord(const QByteArray& record)
{
    T object;
    ReadRecord(record, object);
    return ObjectXmlElement(object);
}

} // namespace

TEST(ObjectXml, EscapingOrder)
{
    EXPECT_EQ(EscapeXml("a&b\"c<d>e'f"), "a&amp;b&quot;c&lt;d&gt;e&apos;f");
    // The ampersand is escaped whatever follows it, so escaped text is escaped a second time. It
    // has to be replaced first: done last, it would turn a fresh &lt; into &amp;lt;.
    EXPECT_EQ(EscapeXml("&amp;"), "&amp;amp;");
    EXPECT_EQ(EscapeXml(""), "");
}

TEST(ObjectXml, EachClassMatchesItsGoldenText)
{
    CommonFields rectFields;
    rectFields.helptext = "Tom & \"Jerry\" <b> 'x' &amp;";
    rectFields.description = "";
    ByteBuilder rect;
    BeginRecord(rect, rectFields);
    RectPart(rect).Close();

    TextFields textFields;
    textFields.text = "A&B <1>";
    ByteBuilder text;
    BeginRecord(text, CommonFields{});
    RectPart(text, 1);
    TextPart13(text, textFields).Close();

    ByteBuilder line;
    BeginRecord(line, CommonFields{});
    LinePart(line).Close();

    // The class is known here by its name in the bytes alone, so xmlOfRecord has no type to use.
    // CreateMapObject makes the object while the list loads.
    ByteBuilder unknown;
    unknown.Word(1).NewClass("CLvFuture");
    BeginRecord(unknown, CommonFields{});
    unknown.Open().Int(1).Close().Close();
    CLvObList list;
    WithLoadArchive(unknown.bytes, [&](Archive& ar) { list.Load(ar); }, CreateMapObject);
    ASSERT_EQ(list.GetCount(), 1);

    const struct
    {
        const char* file;
        QByteArray xml;
    } cases[] = {
        {"rectangle.xml", xmlOfRecord<CLvRect>(rect.bytes)},
        {"textarea.xml", xmlOfRecord<CLvText>(text.bytes)},
        {"line.xml", xmlOfRecord<CLvLine>(line.bytes)},
        {"unknown.xml", ObjectXmlElement(*list.GetAt(0))},
    };
    for (const auto& c : cases)
        ExpectGolden(c.file, c.xml);
}

TEST(ObjectXml, OptionalAttributes)
{
    CLvRect transparent;
    transparent.transparent = 1;
    EXPECT_FALSE(transparent.GetXmlAttributes().contains("bgcolor"));
    EXPECT_TRUE(transparent.GetXmlAttributes().contains(
        "tabctrlid=\"0\" tabctrlindex=\"0\" "));
    EXPECT_TRUE(transparent.GetXmlAttributes().contains(
        "neighbortop=\"-1\" neighborbottom=\"-1\" neighborleft=\"-1\" neighborright=\"-1\" "));

    CLvText plain;
    // The leading space matters: a bare text= would also match the end of a longer attribute name
    // such as helptext=.
    EXPECT_FALSE(plain.GetXmlAttributes().contains(" text="));
    EXPECT_FALSE(plain.GetXmlAttributes().contains("motextcolor"));
    EXPECT_TRUE(plain.GetXmlElements().isEmpty());
    plain.changecolormouse = 1;
    plain.changemobg = 0;
    EXPECT_TRUE(plain.GetXmlAttributes().contains("motextcolor=\"255\" defmobd=\"-1\" mobdcolor=\"0\" "));
    EXPECT_FALSE(plain.GetXmlAttributes().contains("mobgcolor"));
}

TEST(ObjectXml, FaceNamesAreEscaped)
{
    LogFont f;
    std::strcpy(f.faceName, "Q&A \"Sans\"");
    f.quality = 1;
    f.pitchAndFamily = 34;
    const QByteArray element = FontXmlElement(f);
    EXPECT_TRUE(element.contains("facename=\"Q&amp;A &quot;Sans&quot;\">\n</font>\n"));
    EXPECT_TRUE(element.contains("quality=\"1\" pitchandfamily=\"34\" "));
    // The m element serves as the root of a small document. An unescaped quote would end facename
    // early and make xmllint complain.
    EXPECT_EQ(XmllintErrors("<m>\n" + element + "</m>\n"), QString());
}
